#pragma once
#include <optional>
#include <vector>

#include "services/PackManager/LevelPack.h"
#include "services/SaveManager/SaveValue.h"

namespace Game::Managers::PackManager {

// The collector's saved record as the profile storage keeps it: LevelPacksCollector+Settings with
// "IsLoadingAllLevelPack" and "PackSettings" (an array of LevelPack+Settings).
struct PackCollectorRecord {
  static constexpr const char* PackSettingsClass = "Game.Managers.PackManager.LevelPack+Settings";

  bool IsLoadingAllLevelPack = false;
  std::vector<LevelPack::Settings> PackSettings;

  SaveManager::SaveRecord ToRecord() const;
  // None for null or a record that is not this class; malformed entries are skipped.
  static std::optional<PackCollectorRecord> FromRecord(const SaveManager::SaveRecord& record);
};

}  // namespace Game::Managers::PackManager
