#pragma once
#include <filesystem>
#include <map>
#include <set>
#include <vector>

#include "app/content_builder/LevelPackBuilder.h"

namespace ContentBuilder {

class ExpandedContent;

// The scenes of `content` that install the PackManagerInstaller (the boot scenes) must cut the packs
// as the build does (their "LengthPack" is the build settings' `lengthPack`) and count every pack of
// `shipped` (each pack number at most their "CountPack"). Throws std::runtime_error naming the scene,
// the installer and the field (and the pack folder).
//
// The packs of `extra` that `shipped` lacks belong to the tests' data alone: they are returned, and
// each boot scene already written to `outScenes` counts them too, its "CountPack" raised to the
// highest of them.
std::set<int> CheckPackSettings(ExpandedContent& content, const std::filesystem::path& outScenes, int lengthPack,
                                const std::map<int, std::vector<LevelSource>>& shipped,
                                const std::map<int, std::vector<LevelSource>>& extra);

}  // namespace ContentBuilder
