#pragma once

namespace Game::Managers::GameManager::Signals {

// The active profile's difficulty changed or was reloaded.
struct GameDifficultyChangedSignal {};

}  // namespace Game::Managers::GameManager::Signals
