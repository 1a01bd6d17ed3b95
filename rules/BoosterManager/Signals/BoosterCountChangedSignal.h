#pragma once

namespace Game::Managers::BoosterManager::Signals {

// The owned count of some booster changed (added, removed, or spent at a level start).
struct BoosterCountChangedSignal {
};

}  // namespace Game::Managers::BoosterManager::Signals
