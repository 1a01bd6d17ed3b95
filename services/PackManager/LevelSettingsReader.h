#pragma once
#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <string>
#include <vector>

#include "kernel/LevelSettingsManager/LevelSettings.h"

namespace Game::Managers::PackManager {

// Reads the LevelSettings records of the settings bundles: JSON objects of "type" "LevelSettings"
// with the record's fields, enumerations written by name, through one field table. The game and the
// content builder read records through this one reader, so the builder refuses what the game could
// not read.
class LevelSettingsReader {
 public:
  // The record of `level`. A field left out keeps the record's default, with a warning in
  // `warnings` naming the level and the field. None, with `error` naming the level, the field and
  // what is wrong with it, for a record that is not a LevelSettings record, a field of the wrong
  // kind, an enumeration name the game does not know, a negative count, times that do not keep
  // 0 <= SilverTime <= GoldTime < FullTime, a Level other than `level`, or a goal definition
  // that GoalManager::GoalDefinition refuses.
  static std::optional<LevelSettingsManager::LevelSettings> Read(const nlohmann::json& record, int level,
                                                                 std::string& error,
                                                                 std::vector<std::string>* warnings = nullptr);
};

}  // namespace Game::Managers::PackManager
