#pragma once
#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <string>

#include "kernel/LevelSettingsManager/LevelSettings.h"

namespace Game::Managers::PackManager {

// Reads the LevelSettings records of the settings bundles: JSON objects of "type" "LevelSettings"
// with the record's fields, enumerations written by name. A field left out keeps the record's
// default. The game and the content builder read records through this one reader, so the builder
// refuses what the game could not read.
class LevelSettingsReader {
 public:
  // None, with `error` naming the field and what is wrong with it, when the JSON is not a
  // LevelSettings record.
  static std::optional<LevelSettingsManager::LevelSettings> Read(const nlohmann::json& record, std::string& error);
};

}  // namespace Game::Managers::PackManager
