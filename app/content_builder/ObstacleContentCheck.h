#pragma once
#include <nlohmann/json_fwd.hpp>

#include <filesystem>

namespace ContentBuilder {

// The obstacles and timed sources of a scene: a countdown, tap-count or restorable stage names a
// balance asset whose FloatParam0 is above 0; mole-hills carry at least two tap stages and are
// attached to at least two waypoints; a meteor's Trigger names a controller; a map trigger's zones
// and objects are objects of the scene; a time restorable names its easy asset, which exists.
// Throws std::runtime_error naming `file`, the object's path and the field.
void CheckObstacles(const nlohmann::json& scene, const std::filesystem::path& file,
                    const std::filesystem::path& balanceFolder);

}  // namespace ContentBuilder
