#pragma once
#include <vector>

#include "platform/context/IInjectable.h"
#include "platform/core/Component.h"
#include "platform/core/ListenerList.h"
#include "platform/di/Subscription.h"

namespace DI {
class SignalBus;
}
namespace UI {
class Button;
}
namespace Game::Managers::GameManager {
class IGameManager;
}
namespace Game::Managers::InputManager::Signals {
struct InputKeyDownSignal;
}

namespace Game::UI::MainMenu {

// The way back to the main menu from the screens around it (a tap, or the pad's Reject key while no
// window is open). The menu reached this way skips its opening. It sits on the button's own object.
class UIMenuButton : public Engine::Component, public Context::IInjectable {
 public:
  void Construct(DI::Resolver& resolver) override;
  void OnDestroyed() override;

  void OnInputDown(const Managers::InputManager::Signals::InputKeyDownSignal& signal);
  virtual void OnButtonClick();

 private:
  ::UI::Button* _button = nullptr;
  Managers::GameManager::IGameManager* _gameManager = nullptr;
  DI::SignalBus* _signalBus = nullptr;
  std::vector<Engine::Subscription> _clicks;
  std::vector<DI::Subscription> _subscriptions;
};

}  // namespace Game::UI::MainMenu
