#pragma once
#include <nlohmann/json_fwd.hpp>

#include <filesystem>

namespace ContentBuilder {

class ExpandedContent;

// The buildings of one level scene, against what they cannot play without:
// - a switching building has exactly two states that are switchable positions, and exactly two
//   waypoints have it among their attached objects;
// - an upgradeable building with a goal tag has an entry of that tag in the level's buildings asset
//   (the building registry's records for level `level`);
// - a producing building has a foundation in its scene to drop its product onto;
// - a worker house has a start position for every worker it makes: those it starts with and one
//   per upgrade up to its cap (the level's record for its tag, when there is one, counting).
// Throws std::runtime_error naming `file`, the object's path and the field.
void CheckBuildings(const nlohmann::json& scene, const std::filesystem::path& file, int level);

// CheckBuildings for every level of the packs under `levelsFolder` ("pack<n>/level_<m>.json").
// Templates the levels place come from the content folder of `content`.
void CheckBuildingsIn(const std::filesystem::path& levelsFolder, ExpandedContent& content);

}  // namespace ContentBuilder
