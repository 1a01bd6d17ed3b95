#pragma once
#include <nlohmann/json_fwd.hpp>

#include <filesystem>

namespace ContentBuilder {

// The comics screens of a scene: a ComicsSwitcher's ComicsKey is "comics_" followed by the comics'
// number (the n of a scene file "comics_<n>.json"), every entry of its Comics list is an object with
// a Comics panel, and every panel refers to its Animator and to an AudioSource with a clip. Throws
// std::runtime_error naming `file`, the object's path and the field.
void CheckComicsScreens(const nlohmann::json& scene, const std::filesystem::path& file);

}  // namespace ContentBuilder
