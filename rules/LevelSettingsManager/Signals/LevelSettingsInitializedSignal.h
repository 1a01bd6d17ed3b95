#pragma once

namespace Game::Managers::LevelSettingsManager::Signals {

// The current level's settings were loaded and patched; every level system starts from here.
struct LevelSettingsInitializedSignal {};

}  // namespace Game::Managers::LevelSettingsManager::Signals
