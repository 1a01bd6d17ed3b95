#pragma once
#include <vector>

#include "platform/context/IInjectable.h"
#include "platform/core/Component.h"
#include "platform/core/ListenerList.h"
#include "platform/di/Subscription.h"

namespace DI {
class SignalBus;
}
namespace Game::Managers::GameManager {
class IGameManager;
}
namespace Game::Managers::SaveManager {
class ISaveManager;
}
namespace Game::UI {
class GamepadIcon;
}

namespace Game::UI::Buttons {

// The map's way to the puzzle screen of its chapter: a click on the button on this object, or
// RightTrigger with no window open.
class UIPuzzleButton final : public Engine::Component, public Context::IInjectable {
 public:
  void Construct(DI::Resolver& resolver) override;
  void Construct(Managers::GameManager::IGameManager& gameManager, Managers::SaveManager::ISaveManager& saveManager,
                 DI::SignalBus& signalBus, GamepadIcon* gamepadIconProvider);
  void OnDestroyed() override;

  void OnClickPuzzleButton();

 private:
  Managers::GameManager::IGameManager* _gameManager = nullptr;
  Managers::SaveManager::ISaveManager* _saveManager = nullptr;
  DI::SignalBus* _signalBus = nullptr;
  std::vector<Engine::Subscription> _clicks;
  std::vector<DI::Subscription> _subscriptions;
};

}  // namespace Game::UI::Buttons
