#pragma once
#include <vector>

#include "rules/BuildingManager/BuildingLevelSettings.h"

namespace Game::Managers::BuildingManager {

// The upgradable buildings' states of one level.
struct BuildingsAsset {
  int Level = 0;
  std::vector<BuildingLevelSettings> Settings;
  // Authored fields: "Level", "Settings" (an array of BuildingLevelSettings records).
  static const Engine::FieldTable<BuildingsAsset>& Fields();
};

}  // namespace Game::Managers::BuildingManager
