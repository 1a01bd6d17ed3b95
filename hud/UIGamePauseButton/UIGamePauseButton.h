#pragma once
#include <vector>

#include "platform/context/IInjectable.h"
#include "platform/core/Component.h"
#include "platform/core/ListenerList.h"
#include "platform/di/Subscription.h"

namespace DI {
class Resolver;
class SignalBus;
}  // namespace DI
namespace UI {
class Button;
}
namespace Game::Localization {
class LocalizationSystem;
}
namespace Game::Managers::GameManager {
class IGameManager;
}
namespace Game::Managers::InputManager::Signals {
struct InputKeyDownSignal;
}
namespace Game::UI::Windows {
class IWindowManager;
}

namespace Game::UI {

class GamepadIcon;
namespace Signals {
struct UIGamePauseButtonToggleSignal;
}

// The level HUD's pause button: a tap or the pad's Options key opens the pause window while the
// level is being played and the tutorial allows it. Every tap clicks, also when nothing opens.
class UIGamePauseButton final : public Engine::Component, public Context::IInjectable {
 public:
  void Construct(DI::Resolver& resolver) override;
  void Construct(Localization::LocalizationSystem& localization, ::UI::Button& button,
                 Windows::IWindowManager& windowManager, Managers::GameManager::IGameManager& gameManager,
                 DI::SignalBus& signalBus, GamepadIcon* gamepadIcon);

  void OnButtonClick();
  void OnInputDown(const Managers::InputManager::Signals::InputKeyDownSignal& signal);
  void OnGamePauseButtonToggle(const Signals::UIGamePauseButtonToggleSignal& signal);
  bool IsEnabled() const { return _enabled; }
  void OnDestroyed() override;

 private:
  void ClickSound();

  Windows::IWindowManager* _windowManager = nullptr;
  Managers::GameManager::IGameManager* _gameManager = nullptr;
  DI::SignalBus* _signalBus = nullptr;
  bool _enabled = true;
  std::vector<Engine::Subscription> _clicks;
  std::vector<DI::Subscription> _subscriptions;
};

}  // namespace Game::UI
