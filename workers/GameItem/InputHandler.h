#pragma once
#include "platform/context/IInjectable.h"
#include "platform/core/Component.h"
#include "platform/di/Subscription.h"

namespace DI {
class SignalBus;
}
namespace Game::Managers::GameManager {
class IGameManager;
class GamePauseManager;
}  // namespace Game::Managers::GameManager
namespace Game::Managers::InputManager::Signals {
struct InputDownSignal;
}
namespace Game::UI::Windows {
class IOpenedWindows;
}

namespace Game::Entities::GameItem::Interfaces {
class IGameItem;
}

namespace Game::Entities::GameItem::Handler {

// Collects its game item when the player taps the item's own object, while taps count: in the
// briefing and the play with the game not paused, or whenever the tutorial window is showing.
class InputHandler final : public Engine::Component, public Context::IInjectable {
 public:
  // Takes the item (required), the signal bus (required), the game state, the pause flag and the
  // windows (each optional: without them taps count only under a showing tutorial, or never), and
  // starts listening to taps.
  void Construct(DI::Resolver& resolver) override;
  void OnDestroyed() override;

 private:
  void OnInputDown(const Managers::InputManager::Signals::InputDownSignal& signal);
  bool IsInputAllowed() const;

  Managers::GameManager::IGameManager* _gameManager = nullptr;
  Managers::GameManager::GamePauseManager* _gamePauseManager = nullptr;
  Interfaces::IGameItem* _gameItem = nullptr;
  DI::SignalBus* _signalBus = nullptr;
  UI::Windows::IOpenedWindows* _windowManager = nullptr;
  DI::Subscription _inputDown;
};

}  // namespace Game::Entities::GameItem::Handler
