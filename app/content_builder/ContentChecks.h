#pragma once
#include <nlohmann/json_fwd.hpp>

#include <filesystem>
#include <string>

namespace ContentBuilder {

// A LevelSettings record of `level` as the game reads it, with the authoring rules the game
// assumes: every field present, Level naming its level, SilverTime <= GoldTime < FullTime, no
// negative count, enumerations and goal resources the game knows. Throws std::runtime_error naming
// `file`, the field and the fault.
void CheckLevelSettings(const nlohmann::json& record, int level, const std::filesystem::path& file);

// The "resource" of a goal text (an INI text "type=count\nresource=Food\n..."): none, or the name
// of a resource type, case ignored. Throws naming `file` and the goal.
void CheckGoalDefinition(const std::string& text, const std::string& where, const std::filesystem::path& file);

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
