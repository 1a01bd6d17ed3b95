#pragma once
#include "objects/Buttons/SteeringStateController.h"
#include "platform/di/Subscription.h"

namespace Game::Managers::GameManager::Signals {
struct GameStateChangedSignal;
}

namespace Game::Entities::Interactable {

// A mechanism that follows a held-down button: in state 1 while a worker holds it, back in state 0
// when it is let go, and in state 1 for good once the level is won.
class ReturnSteeringStateController : public SteeringStateController {
 public:
  // The steering's set-up, a release listener on each held-down button, and the game state.
  void Initialize() override;
  void Click(Interfaces::IButton& button) override;
  void Cancel(Interfaces::IButton& button);
  void OnGameStateChanged(const Managers::GameManager::Signals::GameStateChangedSignal& signal);
  void OnDestroyed() override;

 private:
  DI::Subscription _gameStateChanged;
};

}  // namespace Game::Entities::Interactable
