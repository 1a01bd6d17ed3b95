/*
 * Works out the level to play from the stored level type, and only reads the storage.
 */
#include "rules/LevelSettingsManager/PlayedLevel.h"

#include <algorithm>

#include "kernel/LevelSettingsManager/ELevelType.h"
#include "services/SaveManager/ISaveStorage.h"

namespace Game::Managers::LevelSettingsManager {

int32_t PlayedLevel(const SaveManager::ISaveStorage& storage) {
  switch (storage.GetTypeLevel()) {
    // With 5 stored this gives 4; with 0 stored, -1 is raised to 0.
    case ELevelType::Previous: return std::max(0, storage.GetCurrentLevel() - 1);
    case ELevelType::Random: return storage.GetRandomLevel();
    case ELevelType::Current: break;
  }
  // Also reached by a stored type that matches no case.
  return storage.GetCurrentLevel();
}

}  // namespace Game::Managers::LevelSettingsManager
