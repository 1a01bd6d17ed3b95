#pragma once
#include <nlohmann/json_fwd.hpp>

#include <filesystem>

namespace ContentBuilder {

// The decorations and animation followers of a scene: a reviving plant keeps at least three stages
// (its active objects below it without particles), a portal zone opens over a Timer above 0, and a
// follower of a state's skeletal animation names only animations its skeleton (from
// `skeletonFolder`) has. A skeleton missing from the folder is left to the game, which reports it.
// Throws std::runtime_error naming `file`, the object's path and the field.
void CheckDecorations(const nlohmann::json& scene, const std::filesystem::path& file,
                      const std::filesystem::path& skeletonFolder);

}  // namespace ContentBuilder
