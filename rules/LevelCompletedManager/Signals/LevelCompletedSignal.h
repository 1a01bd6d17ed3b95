#pragma once
#include <cstdint>

namespace Game::Managers::LevelCompletedManager::Signals {

// A level was recorded as finished; `Stars` are this result's, not the best ever.
struct LevelCompletedSignal {
  int32_t Level = 0;
  int32_t Stars = 0;
  friend bool operator==(const LevelCompletedSignal&, const LevelCompletedSignal&) = default;
};

}  // namespace Game::Managers::LevelCompletedManager::Signals
