#pragma once

namespace Game::Managers::BonusManager::Signals {

// The count of some bonus changed.
struct BonusCountChangedSignal {};

}  // namespace Game::Managers::BonusManager::Signals
