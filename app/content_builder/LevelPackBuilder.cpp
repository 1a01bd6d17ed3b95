/*
 * Turns folders of authored level files into bundles and a checksum text. ScanLevelPacks pairs the
 * scene and settings of a level by number, MergeLevelPacks folds a second such map into the first,
 * and BuildLevelPack checks the levels of one pack and writes its two bundles. WriteChecksumFile
 * reads those bundles back from disk, so it must run after BuildLevelPack, with the same folder.
 * Both build the bundle names from the pack number and have to stay in step. Problems are reported
 * as exceptions.
 */
#include "app/content_builder/LevelPackBuilder.h"
#include "app/content_builder/WayPointGraphCheck.h"
#include "app/content_builder/BuildingComponentsCheck.h"
#include "app/content_builder/ObstacleContentCheck.h"
#include "app/content_builder/ProducerContentCheck.h"
#include "app/content_builder/DecorationContentCheck.h"
#include "app/content_builder/InteractableObjectsCheck.h"
#include "app/content_builder/WindowTemplateCheck.h"
#include "app/content_builder/WorkerTemplateCheck.h"

#include "app/content_builder/ContentChecks.h"
#include "app/content_builder/ContentFiles.h"
#include "app/content_builder/SceneExpansion.h"

#include <optional>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <regex>
#include <stdexcept>

#include "platform/bundle/AssetBundle.h"
#include "platform/bundle/BundleWriter.h"
#include "platform/codec/Md5.h"

namespace fs = std::filesystem;

namespace ContentBuilder {

namespace {

[[noreturn]] void Bad(const fs::path& file, const std::string& what) {
  throw std::runtime_error(file.string() + ": " + what);
}

}  // namespace

// Directory iteration has no fixed order, so maps do the sorting and join the two files of a level
// whichever turns up first. A missing folder gives an empty map.
std::map<int, std::vector<LevelSource>> ScanLevelPacks(const fs::path& levelsFolder, int lengthPack) {
  if (lengthPack < 1) throw std::runtime_error("LengthPack must be at least 1");
  std::map<int, std::vector<LevelSource>> packs;
  if (!fs::is_directory(levelsFolder)) return packs;
  // The digit limits keep std::stoi within int. Leading zeros are refused, so a level has one
  // spelling: "level_07.json" cannot compete with "level_7.json" for the same entry.
  static const std::regex packName("pack([1-9][0-9]{0,3})");
  static const std::regex levelName("level_(0|[1-9][0-9]{0,5})(\\.settings)?\\.json");
  for (const auto& packEntry : fs::directory_iterator(levelsFolder)) {
    std::smatch m;
    std::string name = packEntry.path().filename().string();
    // Loose files beside the pack folders are ignored; inside a pack folder a stray entry is an
    // error.
    if (!packEntry.is_directory()) continue;
    if (!std::regex_match(name, m, packName)) Bad(packEntry.path(), "a pack folder is named pack<n>");
    int pack = std::stoi(m[1]);
    std::map<int, LevelSource> levels;
    for (const auto& file : fs::directory_iterator(packEntry.path())) {
      std::string fileName = file.path().filename().string();
      std::smatch lm;
      if (!file.is_regular_file() || !std::regex_match(fileName, lm, levelName))
        Bad(file.path(), "only level_<n>.json and level_<n>.settings.json belong here");
      int level = std::stoi(lm[1]);
      // With 20 levels a pack, pack 2 holds levels 20 to 39.
      if (level < (pack - 1) * lengthPack || level >= pack * lengthPack)
        Bad(file.path(), "level " + std::to_string(level) + " does not belong to pack " + std::to_string(pack) +
                             " (" + std::to_string(lengthPack) + " levels a pack)");
      // The first file of a level creates the entry and the second completes it; group 2 matches
      // only for the settings file.
      auto& source = levels[level];
      source.Level = level;
      (lm[2].matched ? source.Settings : source.Scene) = file.path();
    }
    // An entry exists because at least one file was found, so when one path is empty the other can
    // be named in the message.
    for (auto& [level, source] : levels) {
      if (source.Scene.empty()) Bad(source.Settings, "the level has no scene");
      if (source.Settings.empty()) Bad(source.Scene, "the level has no settings");
      // The inner map yields ascending levels, the order MergeLevelPacks depends on. A pack folder
      // without levels gets no entry.
      packs[pack].push_back(source);
    }
  }
  return packs;
}

void MergeLevelPacks(std::map<int, std::vector<LevelSource>>& packs,
                     const std::map<int, std::vector<LevelSource>>& extra) {
  for (const auto& [pack, levels] : extra) {
    auto& into = packs[pack];
    for (const auto& level : levels) {
      // The binary search needs `into` sorted by level: adding 21 to 20 and 22 finds 22 and
      // inserts before it. On a duplicate, levels merged earlier stay in `packs`, so do not use
      // the map after an exception.
      auto at = std::lower_bound(into.begin(), into.end(), level.Level,
                                 [](const LevelSource& source, int number) { return source.Level < number; });
      if (at != into.end() && at->Level == level.Level)
        Bad(level.Scene, "level " + std::to_string(level.Level) + " is already authored in " + at->Scene.string());
      into.insert(at, level);
    }
  }
}

void BuildLevelPack(int pack, const std::vector<LevelSource>& levels, const std::string& version,
                    const fs::path& folder, ExpandedContent& content) {
  const fs::path& contentFolder = content.Folder();
  std::string name = "levelpack" + std::to_string(pack);
  Bundle::BundleWriter scenes(name, version);
  Bundle::BundleWriter settings(name + "_settings", version);
  // Read once for the pack; without a value the briefing goals are not checked.
  const std::optional<int> briefingSlots = BriefingGoalSlots(contentFolder);
  for (const auto& level : levels) {
    std::string n = std::to_string(level.Level);
    std::string sceneName = "level_" + n;
    // The game reads the level with its placed templates expanded, so that is what is checked and packed.
    const ExpandedScene& scene = content.Scene(level.Scene);
    const nlohmann::json& json = scene.Json;
    if (!json.is_object()) Bad(level.Scene, "not a JSON object");
    // A scene may go without a name. A "name" that is not a string compares unequal and is refused
    // too.
    if (json.contains("name") && json["name"] != sceneName) Bad(level.Scene, "the scene must be named " + sceneName);
    scene.Checked([&] {
      CheckWayPointGraphs(json, level.Scene);
      CheckTimedProducers(json, level.Scene, contentFolder / "balance");
      CheckObstacles(json, level.Scene, contentFolder / "balance");
      CheckBuildingComponents(json, level.Scene);
      CheckInteractableObjects(json, level.Scene, ObjectAssetNames(contentFolder));
      CheckWorkerTemplateList(json, level.Scene, content);
      CheckDecorations(json, level.Scene, contentFolder / "skeletons");
    });
    // A scene without placements is packed as its authored bytes; only an expanded one is written
    // out anew from the JSON.
    scenes.AddScene("Assets/Levels/" + n + "/" + sceneName + std::string(Bundle::AssetBundle::SceneFileExtension),
                    scene.HadPlacements ? json.dump(1) : ReadFileBytes(level.Scene));

    // With exceptions off, broken text gives a discarded value, which CheckLevelSettings is the
    // first to see.
    auto record = nlohmann::json::parse(ReadFileBytes(level.Settings), nullptr, false);
    CheckLevelSettings(record, level.Level, level.Settings);
    if (briefingSlots) CheckBriefingGoals(record, level.Level, level.Settings, *briefingSlots);
    CheckLevelSpells(json, record, level.Settings);
    scene.Checked([&] { CheckChestSets(json, level.Scene); });
    settings.AddRecord("Assets/Levels/" + n + "/Resources/LevelSettings/Level" + n + "Settings.asset", record);
  }
  fs::create_directories(folder);
  std::string error;
  // Writing starts only after the whole loop has passed, so a rejected level leaves the bundle
  // files as they were. If the first write fails, the second is not tried.
  if (!scenes.WriteFile((folder / name).string(), &error) ||
      !settings.WriteFile((folder / (name + "_settings")).string(), &error))
    throw std::runtime_error(error);
}

void WriteChecksumFile(int pack, const fs::path& bundleFolder, const fs::path& checksumFolder) {
  std::string name = "levelpack" + std::to_string(pack);
  std::string text;
  // The text is complete before the checksum folder or file is touched, so an unreadable bundle
  // leaves an earlier checksum file alone.
  for (const std::string& file : {name, name + "_settings"}) {
    auto md5 = Codec::Md5::FileHexUpper((bundleFolder / file).string());
    if (!md5) throw std::runtime_error("cannot read " + (bundleFolder / file).string() + " for its checksum");
    text += file + ":" + *md5 + "\n";
  }
  fs::create_directories(checksumFolder);
  fs::path target = checksumFolder / (name + "_checksum");
  // Binary mode keeps the line ends as "\n" on Windows as well.
  std::ofstream out(target, std::ios::binary | std::ios::trunc);
  out << text;
  // A failed open also leaves the stream in a failed state, so this test reports it too.
  if (!out) throw std::runtime_error("cannot write " + target.string());
}

}  // namespace ContentBuilder
