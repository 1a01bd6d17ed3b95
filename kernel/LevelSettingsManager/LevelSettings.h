#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "kernel/Interfaces/ResourceStack.h"
#include "kernel/SpellManager/SpellLevelSettings.h"

namespace Game::Managers::LevelSettingsManager {

// The authored settings record of one level, kept in the settings bundle of the level's pack. The
// record the provider hands over is the one the level rules patch (times from the remote patches,
// the fail counters) and read for the whole level.
struct LevelSettings {
  // Filled at load from the profile's fail counter of the level; no rule reads it.
  int32_t FailCount = 0;
  // Seconds.
  int32_t FullTime = 0;
  // One INI text per goal.
  std::vector<std::string> GoalDefinitions;
  // Remaining seconds below which the third star, and the second, are lost.
  int32_t GoldTime = 0;
  int32_t SilverTime = 0;
  // The level's number, from 0.
  int32_t Level = 0;
  // Replaced at load by the remote value; no rule reads it.
  int32_t PredictedFailCount = 0;
  std::vector<Entities::ResourceStack> ResourcesOnStart;
  // What the HUD's resource display shows.
  std::vector<Entities::Enums::EResourceType> VisibleResourceTypes;
  std::vector<SpellManager::SpellLevelSettings> SpellsOnLevel;

  friend bool operator==(const LevelSettings&, const LevelSettings&) = default;
};

}  // namespace Game::Managers::LevelSettingsManager
