#pragma once
#include "kernel/GameManager/GameState.h"

namespace Game::Managers::GameManager {

// The game-state machine as the rest of the game sees it: the current state, and a request to
// change it (the splash and titles players, the level rules, the network and space checks ask).
class IGameManager {
 public:
  virtual ~IGameManager() = default;
  virtual GameState GetCurrentState() const = 0;
  virtual void ChangeState(GameState gameState) = 0;
};

}  // namespace Game::Managers::GameManager
