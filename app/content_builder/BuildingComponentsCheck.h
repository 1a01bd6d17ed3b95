#pragma once
#include <nlohmann/json_fwd.hpp>

#include <filesystem>

namespace ContentBuilder {

// The counters and icons of a scene's buildings: a worker building's row of worker icons and its
// figures inside are at least as many as its worker slots; a trade counter has its two signs; a
// building icon has its four pictures. Throws std::runtime_error naming `file`, the object's path
// and the field.
void CheckBuildingComponents(const nlohmann::json& scene, const std::filesystem::path& file);

}  // namespace ContentBuilder
