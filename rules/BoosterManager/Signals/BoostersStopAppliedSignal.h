#pragma once

namespace Game::Managers::BoosterManager::Signals {

// The level's boosters are applied: the level start goes on.
struct BoostersStopAppliedSignal {
};

}  // namespace Game::Managers::BoosterManager::Signals
