#pragma once

namespace Game::Managers::TimeManager::Signals {

// The remaining time fell below the gold threshold: the third star is lost.
struct GoldTimeoutSignal {};

}  // namespace Game::Managers::TimeManager::Signals
