#pragma once
#include <nlohmann/json_fwd.hpp>

#include <filesystem>

namespace ContentBuilder {

// Every MapPortal of a scene names its three states in "StateList": three references to objects of
// the scene (closed, opening, open). Throws std::runtime_error naming `file`, the object's path and
// the field.
void CheckMapPortals(const nlohmann::json& scene, const std::filesystem::path& file);

}  // namespace ContentBuilder
