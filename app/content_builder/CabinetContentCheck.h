#pragma once
#include <nlohmann/json_fwd.hpp>

#include <filesystem>

namespace ContentBuilder {

// The cabinet items of a scene: every UiCabinetIntemController names at least two target objects,
// every sprite at or below them carries a CabinetComponent, and the item's object name is an Id of
// the scene's cabinet settings (its CabinetManagerInstaller's ItemSettings). Throws
// std::runtime_error naming `file`, the object's path and the field.
void CheckCabinetItems(const nlohmann::json& scene, const std::filesystem::path& file);

}  // namespace ContentBuilder
