#pragma once

namespace Game::Managers::TimeManager::Signals {

// Added time lifted the remaining time above the hidden reserve again.
struct BronzeTimeRestoreSignal {};

}  // namespace Game::Managers::TimeManager::Signals
