#pragma once

namespace Game::Managers::GameManager::Signals {

// The application went to the background (true; all storages are saved right after) or came back.
struct ApplicationPauseSignal {
  bool Flag = false;
};

}  // namespace Game::Managers::GameManager::Signals
