#pragma once
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace ContentBuilder {

class ExpandedContent;

// One authored level: content/levels/pack<n>/level_<L>.json and level_<L>.settings.json.
struct LevelSource {
  int Level = 0;
  std::filesystem::path Scene;
  std::filesystem::path Settings;
};

// Pack number -> its levels in level order. Throws std::runtime_error for a stray file, a level
// without its settings, or a level outside its pack's range of `lengthPack` levels.
std::map<int, std::vector<LevelSource>> ScanLevelPacks(const std::filesystem::path& levelsFolder, int lengthPack);

// Adds the levels of `extra` to `packs`, each pack kept in level order. Throws std::runtime_error,
// naming both files, for a level that both hold.
void MergeLevelPacks(std::map<int, std::vector<LevelSource>>& packs,
                     const std::map<int, std::vector<LevelSource>>& extra);

// Writes <folder>/levelpack<n> (the scenes under "Assets/Levels/<L>/level_<L>.json") and
// <folder>/levelpack<n>_settings (the LevelSettings records under
// "Assets/Levels/<L>/Resources/LevelSettings/Level<L>Settings.asset"). The levels are checked
// against the templates and balance assets of the content folder of `content`. Throws on broken content.
void BuildLevelPack(int pack, const std::vector<LevelSource>& levels, const std::string& version,
                    const std::filesystem::path& folder, ExpandedContent& content);

// <checksumFolder>/levelpack<n>_checksum: one line per bundle of the pack, its name, ":" and the
// MD5 of its file in <bundleFolder> as 32 upper-case hexadecimal digits.
void WriteChecksumFile(int pack, const std::filesystem::path& bundleFolder, const std::filesystem::path& checksumFolder);

}  // namespace ContentBuilder
