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
  // Starts the running state again: ChangeState ignores a change to the state already running, so
  // the map moving to another chapter's map asks for this instead.
  virtual void RestartCurrentState() {}
  // Whether the menu has finished its opening (or was reached by the map's menu button) in this run.
  virtual bool IsFirstMenuLaunch() const { return false; }
};

}  // namespace Game::Managers::GameManager
