#pragma once

namespace Game::Managers::TimeManager::Signals {

// Added time lifted the remaining time above the silver threshold again.
struct ThirtySecondTimeRestoreSignal {};

}  // namespace Game::Managers::TimeManager::Signals
