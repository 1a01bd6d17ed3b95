/*
 * Refuses level scenes whose buildings lack something they need to play. CheckBuildingsIn finds
 * the level files and takes each level's number from its file name; CheckBuildings then walks the
 * scene twice. The first walk, Gather, fills SceneFacts with waypoint attachments, the presence of
 * a foundation and the level's building records. The second, CheckObject, judges each building
 * against those facts. Two walks are needed because a fact may stand later in the scene than the
 * building that depends on it. The first broken rule throws.
 */
#include "app/content_builder/BuildingContentCheck.h"
#include "app/content_builder/SceneExpansion.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <fstream>
#include <regex>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace fs = std::filesystem;

namespace ContentBuilder {

namespace {

// The controllers the building registry hands a level's caps and starts to.
constexpr std::array<std::string_view, 7> UpgradeableBuildings = {
    "ResourceBuilding", "ProducingBuilding", "ResourceBuildingWithWorker", "ProducingBuildingStateController",
    "WorkerBuilding", "HeroBuilding", "DinosaurHungryBuilding"};

// The worker houses whose new workers take a start position each: one per starting worker and one
// per upgrade. (The hero's house reads no start position.)
constexpr std::array<std::string_view, 2> HousesWithStartPositions = {"WorkerBuilding", "DinosaurHungryBuilding"};

bool HasStartPositions(const std::string& type) {
  for (std::string_view house : HousesWithStartPositions)
    if (type == house) return true;
  return false;
}

bool IsUpgradeable(const std::string& type) {
  for (std::string_view upgradeable : UpgradeableBuildings)
    if (type == upgradeable) return true;
  return false;
}

// Null when the component has no "fields" or they are not an object; callers have to test for
// that. The result points into the component.
const nlohmann::json* Fields(const nlohmann::json& component) {
  auto fields = component.find("fields");
  return fields != component.end() && fields->is_object() ? &*fields : nullptr;
}

// Accepts any JSON value as `object` and gives null unless it is an object with an array under
// `key`, so callers may pass unchecked children or settings.
const nlohmann::json* Array(const nlohmann::json& object, const char* key) {
  if (!object.is_object()) return nullptr;
  auto found = object.find(key);
  return found != object.end() && found->is_array() ? &*found : nullptr;
}

bool HasComponent(const nlohmann::json& object, std::string_view type) {
  if (const auto* components = Array(object, "components"))
    for (const auto& component : *components)
      if (component.is_object() && component.value("type", std::string()) == type) return true;
  return false;
}

// What the walk over the scene gathers before the buildings are judged.
struct SceneFacts {
  // Per object id: how many waypoints have it among their ConnectedSceneObjects.
  std::vector<std::pair<long long, int>> Attachments;
  // Set by a Foundation component on any object of the scene, however deep and whether active or
  // not.
  bool HasFoundation = false;
  // The tags of the buildings asset for the level; none when the scene has no asset for it.
  bool HasAsset = false;
  // Filled side by side with Records, one entry per record, with repeated tags kept.
  std::vector<std::string> Tags;
  // The asset's records by tag: StartState and MaximumState (the first record of a tag counts).
  struct Record {
    std::string Tag;
    int StartState = 0;
    int MaximumState = 0;
  };
  std::vector<Record> Records;
  // The pointer stays good only while Records does not grow. That holds in the second walk, which
  // only reads the facts.
  const Record* Find(const std::string& tag) const {
    for (const Record& record : Records)
      if (record.Tag == tag) return &record;
    return nullptr;
  }
};

// Keeps one entry per id: the first reference adds it with 1 and later ones raise the count, so an
// id referenced from two waypoints ends as {id, 2}.
void CountAttachment(SceneFacts& facts, long long id) {
  for (auto& [known, count] : facts.Attachments)
    if (known == id) {
      ++count;
      return;
    }
  facts.Attachments.push_back({id, 1});
}

// `holder` is either the scene itself or one of its objects, as both may carry a context with
// installers.
void ReadInstallers(const nlohmann::json& holder, int level, SceneFacts& facts) {
  // A holder that is not an object is treated like one without a context.
  const auto context = holder.is_object() ? holder.find("context") : holder.end();
  if (context == holder.end() || !context->is_object()) return;
  const auto* installers = Array(*context, "installers");
  if (!installers) return;
  for (const auto& installer : *installers) {
    // Only the object form of an installer is of interest, since a plain string can carry no
    // settings.
    if (!installer.is_object() || installer.value("type", std::string()) != "BuildingManagerInstaller") continue;
    const auto settings = installer.find("settings");
    if (settings == installer.end()) continue;
    const auto* assets = Array(*settings, "buildingsAssets");
    if (!assets) continue;
    for (const auto& asset : *assets) {
      // An asset without a Level reads as -1, which matches no level taken from a file name, as
      // those are never negative.
      if (!asset.is_object() || asset.value("Level", -1) != level) continue;
      if (facts.HasAsset) continue;  // the registry takes the first asset of the level
      facts.HasAsset = true;
      // HasAsset is already set here, so an asset with no usable Settings still shuts out later
      // ones of the same level and leaves the tag list empty.
      if (const auto* records = Array(asset, "Settings"))
        for (const auto& record : *records)
          if (record.is_object() && record.contains("Tag") && record["Tag"].is_string()) {
            facts.Tags.push_back(record["Tag"].get<std::string>());
            // A missing or non-integer number reads as 0. For MaximumState, CheckObject takes 0 to
            // mean that no cap is given.
            const auto number = [&record](const char* key) {
              return record.contains(key) && record[key].is_number_integer() ? record[key].get<int>() : 0;
            };
            facts.Records.push_back({record["Tag"].get<std::string>(), number("StartState"), number("MaximumState")});
          }
    }
  }
}

// Visits an object before its children, in file order. That order matters for the buildings
// assets, where the first one for the level wins.
void Gather(const nlohmann::json& object, int level, SceneFacts& facts) {
  if (!object.is_object()) return;
  ReadInstallers(object, level, facts);
  if (const auto* components = Array(object, "components")) {
    for (const auto& component : *components) {
      if (!component.is_object()) continue;
      const std::string type = component.value("type", std::string());
      if (type == "Foundation") facts.HasFoundation = true;
      if (type != "WayPoint") continue;
      const auto* fields = Fields(component);
      // Only entries with an integer "ref" count as attachments; others are passed over without an
      // error.
      if (const auto* attached = fields ? Array(*fields, "ConnectedSceneObjects") : nullptr)
        for (const auto& ref : *attached)
          if (ref.is_object() && ref.contains("ref") && ref["ref"].is_number_integer())
            CountAttachment(facts, ref["ref"].get<long long>());
    }
  }
  if (const auto* children = Array(object, "children"))
    for (const auto& child : *children) Gather(child, level, facts);
}

// Accepts null `fields`, and gives 0 for a missing or non-integer value.
int IntField(const nlohmann::json* fields, const char* key) {
  return fields && fields->contains(key) && (*fields)[key].is_number_integer() ? (*fields)[key].get<int>() : 0;
}

// The stages of a building: its children that carry a state.
int CountStates(const nlohmann::json& object) {
  int states = 0;
  if (const auto* children = Array(object, "children"))
    for (const auto& child : *children) {
      // A child counts once, however many of its components match. Only direct children are looked
      // at.
      bool isState = false;
      if (const auto* components = Array(child, "components"))
        for (const auto& component : *components) {
          const std::string type = component.is_object() ? component.value("type", std::string()) : std::string();
          // Matches by the end of the type name: "SwitchableState" counts, "StateIcon" does not.
          // The size test keeps the subtraction from wrapping round on shorter names.
          isState = isState || (type.size() >= 5 && type.compare(type.size() - 5, 5, "State") == 0);
        }
      states += isState ? 1 : 0;
    }
  return states;
}

[[noreturn]] void Refuse(const fs::path& file, const std::string& path, const std::string& type, const char* field,
                         const std::string& reason) {
  throw std::runtime_error(file.string() + ": object \"" + path + "\" (" + type + ") field \"" + field + "\": " + reason);
}

// Judges every component in turn, and one component may fall under several rules: a WorkerBuilding
// is checked both for its goal tag and for its start positions.
void CheckObject(const nlohmann::json& object, const std::string& parentPath, const fs::path& file,
                 const SceneFacts& facts) {
  if (!object.is_object()) return;
  const std::string name = object.value("name", std::string());
  const std::string path = parentPath.empty() ? name : parentPath + "/" + name;
  if (const auto* components = Array(object, "components")) {
    for (const auto& component : *components) {
      if (!component.is_object()) continue;
      const std::string type = component.value("type", std::string());
      if (type == "SwitchingBuilding") {
        // Counts direct children that carry the component; positions nested deeper are not seen.
        int positions = 0;
        if (const auto* children = Array(object, "children"))
          for (const auto& child : *children) positions += HasComponent(child, "SwitchableState") ? 1 : 0;
        if (positions != 2)
          Refuse(file, path, type, "SwitchableState",
                 "a switching building needs exactly two SwitchableState states, it has " + std::to_string(positions));
        // Stays 0 for an object without an integer id, which no attachment can match, so such a
        // building is refused.
        int wayPoints = 0;
        if (object.contains("id") && object["id"].is_number_integer())
          for (const auto& [id, count] : facts.Attachments)
            if (id == object["id"].get<long long>()) wayPoints = count;
        if (wayPoints != 2)
          Refuse(file, path, type, "ConnectedSceneObjects",
                 "a switching building must be attached to exactly two waypoints, it is attached to " +
                     std::to_string(wayPoints));
      }
      if (IsUpgradeable(type)) {
        const auto* fields = Fields(component);
        const std::string tag = fields && fields->contains("GoalTag") && (*fields)["GoalTag"].is_string()
                                    ? (*fields)["GoalTag"].get<std::string>()
                                    : std::string();
        // A building without a goal tag passes. If the level has no buildings asset the tag list
        // is empty, and any goal tag is refused.
        bool known = false;
        for (const std::string& entry : facts.Tags) known = known || entry == tag;
        if (!tag.empty() && !known)
          Refuse(file, path, type, "GoalTag",
                 "the level's buildings asset has no entry for the goal tag \"" + tag + "\"");
      }
      if (HasStartPositions(type)) {
        // The house shows its authored StartState; the level's record may change how many workers
        // it starts with and how far it goes.
        const auto* fields = Fields(component);
        const int shown = IntField(fields, "StartState");
        // The authored values stand unless the level has a record for the tag. `shown` keeps the
        // authored state even then, as upgrades are counted from the stage the house shows.
        int starting = shown;
        int cap = IntField(fields, "MaximumState");
        const std::string tag = fields && fields->contains("GoalTag") && (*fields)["GoalTag"].is_string()
                                    ? (*fields)["GoalTag"].get<std::string>()
                                    : std::string();
        // An empty tag is never looked up, so a record with an empty Tag cannot apply to an
        // untagged house.
        if (const auto* record = tag.empty() ? nullptr : facts.Find(tag)) {
          starting = record->StartState;
          cap = record->MaximumState;
        }
        // States are numbered from 0, so a house with 5 stages ends at 4. A house without stages
        // gives 0 instead of -1.
        const int last = std::max(CountStates(object) - 1, 0);
        // A cap of 0 means no limit but the stages, and a cap beyond the last stage is cut back to
        // it.
        if (cap == 0 || cap > last) cap = last;
        // Starting workers plus one per upgrade, neither part below zero. With an authored state
        // of 1, a record that starts with 2 workers, no cap and 5 stages, cap becomes 4 and needed
        // is 2 + 3 = 5, so 4 start positions are refused.
        const int needed = std::max(starting, 0) + std::max(cap - shown, 0);
        const nlohmann::json* settings = fields && fields->contains("WorkerBuildingSettings")
                                             ? &(*fields)["WorkerBuildingSettings"]
                                             : nullptr;
        const auto* starts = settings ? Array(*settings, "WorkerStartPositions") : nullptr;
        // Missing settings or positions count as 0, which is refused only when at least one
        // position is needed.
        const int authored = starts ? static_cast<int>(starts->size()) : 0;
        if (authored < needed)
          Refuse(file, path, type, "WorkerStartPositions",
                 "the house starts with " + std::to_string(starting) + " workers and is upgraded up to " +
                     std::to_string(std::max(cap - shown, 0)) + " times, which needs " + std::to_string(needed) +
                     " start positions; it has " + std::to_string(authored));
      }
      // Any foundation in the level will do; it need not be near the building or belong to it.
      if (type == "ProducingBuildingStateController" && !facts.HasFoundation)
        Refuse(file, path, type, "Foundation", "a producing building needs a Foundation in its level");
    }
  }
  if (const auto* children = Array(object, "children"))
    for (const auto& child : *children) CheckObject(child, path, file, facts);
}

}  // namespace

void CheckBuildings(const nlohmann::json& scene, const fs::path& file, int level) {
  if (!scene.is_object()) return;
  SceneFacts facts;
  // The scene's own context is read before any object's, so its asset for the level takes
  // precedence.
  ReadInstallers(scene, level, facts);
  const auto* objects = Array(scene, "objects");
  // A scene without an object list has no buildings to judge and passes.
  if (!objects) return;
  for (const auto& object : *objects) Gather(object, level, facts);
  for (const auto& object : *objects) CheckObject(object, "", file, facts);
}

void CheckBuildingsIn(const fs::path& levelsFolder, ExpandedContent& content) {
  // A missing levels folder is no error; there is nothing to check.
  if (!fs::is_directory(levelsFolder)) return;
  static const std::regex levelName("level_([0-9]+)\\.json");
  for (const auto& pack : fs::directory_iterator(levelsFolder)) {
    if (!pack.is_directory()) continue;
    // Levels are looked for exactly one folder down, inside a pack. Directory order is not fixed,
    // so with several broken levels the one reported may differ between machines.
    for (const auto& entry : fs::directory_iterator(pack.path())) {
      std::smatch match;
      // Kept in a variable because `match` holds iterators into this string and is still read in
      // the lambda below.
      const std::string fileName = entry.path().filename().string();
      // The whole name has to match: level_12.json gives level 12, while level_12.settings.json is
      // passed over.
      if (!entry.is_regular_file() || !std::regex_match(fileName, match, levelName)) continue;
      const ExpandedScene& scene = content.Scene(entry.path());
      scene.Checked([&] { CheckBuildings(scene.Json, entry.path(), std::stoi(match[1].str())); });
    }
  }
}

}  // namespace ContentBuilder
