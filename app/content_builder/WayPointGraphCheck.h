#pragma once
#include <nlohmann/json_fwd.hpp>

#include <filesystem>

namespace ContentBuilder {

// Checks the waypoint graph of a level scene as it is packed: for every PathServiceInstaller the
// scene lists, its root object must exist, and every link of an active waypoint under it must refer
// to the WayPoint component of another active waypoint under the same root that links back. Throws
// std::runtime_error naming the file, the waypoint's object path and the field.
void CheckWayPointGraphs(const nlohmann::json& scene, const std::filesystem::path& file);

}  // namespace ContentBuilder
