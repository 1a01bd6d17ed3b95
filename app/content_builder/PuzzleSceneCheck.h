#pragma once
#include <nlohmann/json_fwd.hpp>

#include <filesystem>

namespace ContentBuilder {

// The puzzle screens: a scene "puzzle_<c>.json" holds exactly the pieces (JigsawPart) "c_0" ...
// "c_14" of its chapter c, every slot marker (JigsawPartSlot) names a piece of the scene as its
// slotObject, and the finished picture (JigsawFullImage) is named for the chapter ("c_..."). Pieces
// and pictures belong to puzzle screens only. Throws std::runtime_error naming `file`, the object's
// path and the field.
void CheckPuzzleScreens(const nlohmann::json& scene, const std::filesystem::path& file);

}  // namespace ContentBuilder
