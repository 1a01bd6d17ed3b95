#pragma once
#include <filesystem>

#include <nlohmann/json_fwd.hpp>

namespace ContentBuilder {

// A chapter map ("map_<chapter>.json") holds the stands of its own chapter only: each level stand
// on a level of the chapter, the bonus stand on the chapter's bonus level, no level with two stands,
// and comics stands on comics 0 to 6. The chapter arithmetic comes from the game settings that a
// scene of `contentFolder` authors. Throws std::runtime_error naming the file, the object and the field.
void CheckMapStands(const nlohmann::json& scene, const std::filesystem::path& file,
                    const std::filesystem::path& contentFolder);

}  // namespace ContentBuilder
