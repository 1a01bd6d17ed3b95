#pragma once
#include <nlohmann/json_fwd.hpp>

#include <filesystem>

namespace ContentBuilder {

// The chapters the menu's covers must stand for: chapters 0 to 4, as many as the largest edition has.
inline constexpr int CoveredChapters = 5;

// The chapter covers below each ChapterContainer of a scene: taken in the order of their objects'
// names, as the game takes them, the n-th stands for chapter n (its "Number"), for every chapter from
// 0 to CoveredChapters - 1, and each plays the three cover clips ("LeftUploadChapters",
// "RightDownloadChapters", "FloatChapter") on a ClipPlayer of its own object. A scene without a
// container passes. Throws std::runtime_error naming `file`, the object's path and the field.
void CheckChapterCovers(const nlohmann::json& scene, const std::filesystem::path& file);

}  // namespace ContentBuilder
