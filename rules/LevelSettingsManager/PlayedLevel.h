#pragma once
#include <cstdint>

namespace Game::Managers::SaveManager {
class ISaveStorage;
}

namespace Game::Managers::LevelSettingsManager {

// The level a launch plays, by how it was launched: the stored current level, the one before it for
// a replay of the previous level (never below 0), or the drawn level of a random launch. The stored
// current level itself stays where the player's progress is.
int32_t PlayedLevel(const SaveManager::ISaveStorage& storage);

}  // namespace Game::Managers::LevelSettingsManager
