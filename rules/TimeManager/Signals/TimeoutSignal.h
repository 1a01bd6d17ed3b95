#pragma once

namespace Game::Managers::TimeManager::Signals {

// The remaining time fell below the hidden reserve: the level is lost.
struct TimeoutSignal {};

}  // namespace Game::Managers::TimeManager::Signals
