#pragma once

namespace Game::Managers::GameManager::Signals {

// Follows every assignment of the pause flag, also one that does not change it.
struct GamePauseChangedSignal {
  bool Flag = false;  // true = paused
};

}  // namespace Game::Managers::GameManager::Signals
