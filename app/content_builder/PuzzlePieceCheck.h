#pragma once
#include <filesystem>
#include <map>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace ContentBuilder {

class ExpandedContent;
struct LevelSource;

// Every shipped level hides exactly one jigsaw piece: one object (its placed templates expanded)
// carries a PuzzlePartEntity. Throws std::runtime_error naming the level's file, the object and the
// field otherwise.
void CheckPuzzlePiece(const nlohmann::json& scene, const std::filesystem::path& file);
void CheckPuzzlePieces(const std::map<int, std::vector<LevelSource>>& packs, ExpandedContent& content);

}  // namespace ContentBuilder
