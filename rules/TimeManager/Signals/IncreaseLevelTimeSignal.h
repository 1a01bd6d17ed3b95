#pragma once

namespace Game::Managers::TimeManager::Signals {

// Extra time for the level (bought in the fail window), added over 100 frames.
struct IncreaseLevelTimeSignal {
  float Value = 0;  // seconds
};

}  // namespace Game::Managers::TimeManager::Signals
