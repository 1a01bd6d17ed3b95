#pragma once

namespace Game::Managers::TimeManager::Signals {

// Added time lifted the remaining time above the gold threshold again.
struct GoldTimeRestoreSignal {};

}  // namespace Game::Managers::TimeManager::Signals
