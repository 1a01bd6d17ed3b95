#pragma once
#include <nlohmann/json_fwd.hpp>

#include <filesystem>
#include <string>

namespace ContentBuilder {

// A LevelSettings record of `level` as the game reads it (PackManager::LevelSettingsReader, goal
// definitions included), with every field present. Throws std::runtime_error naming `file` and the
// game's own words for the fault.
void CheckLevelSettings(const nlohmann::json& record, int level, const std::filesystem::path& file);

// The GameSettings of a scene's GameManagerInstaller keep FirstBonusLevel <= LastBonusLevel <
// MaxLevel in every build type's record. A scene without that installer passes. Throws naming
// `file` and the field.
void CheckGameSettings(const nlohmann::json& scene, const std::filesystem::path& file);

// Every chest set authored on a scene's ChestManagerInstaller holds at least one item. Throws naming
// `file` and the set.
void CheckChestSets(const nlohmann::json& scene, const std::filesystem::path& file);

// Every spell a level offers ("SpellsOnLevel" of its settings `record`) has a balance record in the
// level scene's SpellManagerInstaller. Throws naming `file` (the settings) and the spell.
void CheckLevelSpells(const nlohmann::json& scene, const nlohmann::json& record, const std::filesystem::path& file);

}  // namespace ContentBuilder
