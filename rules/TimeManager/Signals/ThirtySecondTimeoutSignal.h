#pragma once

namespace Game::Managers::TimeManager::Signals {

// The remaining time fell below the silver threshold: the second star is lost.
struct ThirtySecondTimeoutSignal {};

}  // namespace Game::Managers::TimeManager::Signals
