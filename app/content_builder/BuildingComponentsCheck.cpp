/*
 * Checks that the counters and icons in a scene have the parts they need. CheckBuildingComponents
 * starts a depth-first walk at each root object, and Check applies a rule wherever an object's
 * context lists the matching installer. The walk keeps the chain of objects from the root down,
 * which supplies both the path for messages and the nearest worker building, whose start positions
 * are the slots to be filled. The first broken rule throws through Refuse.
 */
#include "app/content_builder/BuildingComponentsCheck.h"

#include <nlohmann/json.hpp>

#include <stdexcept>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace ContentBuilder {

namespace {

// One step of the chain from the root. `Object` points into the scene's JSON, which must stay
// alive and unchanged during the walk; `Path` is the full path down to that object.
struct At {
  const nlohmann::json* Object = nullptr;
  std::string Path;
};

[[noreturn]] void Refuse(const fs::path& file, const std::string& path, const std::string& installer,
                         const std::string& field, const std::string& why) {
  throw std::runtime_error(file.string() + ": object \"" + path + "\" (" + installer + ") field \"" + field +
                           "\": " + why);
}

// An installer is listed either as a plain string or as an object with a "type"; both forms match.
// A missing or misshapen context counts as no installer.
bool HasInstaller(const nlohmann::json& object, const std::string& name) {
  auto context = object.find("context");
  if (context == object.end() || !context->is_object()) return false;
  auto installers = context->find("installers");
  if (installers == context->end() || !installers->is_array()) return false;
  for (const auto& installer : *installers) {
    if (installer.is_string() && installer == name) return true;
    if (installer.is_object() && installer.value("type", std::string()) == name) return true;
  }
  return false;
}

// Looks at the object's own components only and returns the first of the type, as a pointer into
// the scene's JSON.
const nlohmann::json* Component(const nlohmann::json& object, const std::string& type) {
  auto components = object.find("components");
  if (components == object.end() || !components->is_array()) return nullptr;
  for (const auto& component : *components)
    if (component.is_object() && component.value("type", std::string()) == type) return &component;
  return nullptr;
}

// Components of `type` on the object and under it; `activeOnly` skips objects authored inactive.
int Count(const nlohmann::json& object, const std::string& type, bool activeOnly) {
  if (!object.is_object()) return 0;
  // An inactive object takes its whole subtree out of the count, even children marked active. An
  // object without "active" counts as active.
  if (activeOnly && object.contains("active") && object["active"] == false) return 0;
  int count = 0;
  if (auto components = object.find("components"); components != object.end() && components->is_array())
    for (const auto& component : *components)
      if (component.is_object() && component.value("type", std::string()) == type) ++count;
  if (auto children = object.find("children"); children != object.end() && children->is_array())
    for (const auto& child : *children) count += Count(child, type, activeOnly);
  return count;
}

// The worker slots of the nearest worker building on the object or above it; -1 without one.
int Slots(const std::vector<At>& chain) {
  // Runs from the object itself up to the root, so an inner worker building hides an outer one.
  for (auto it = chain.rbegin(); it != chain.rend(); ++it)
    for (const char* type : {"WorkerBuilding", "HeroBuilding", "DinosaurHungryBuilding"})
      if (const nlohmann::json* building = Component(*it->Object, type)) {
        const auto fields = building->value("fields", nlohmann::json::object());
        const auto settings = fields.value("WorkerBuildingSettings", nlohmann::json::object());
        const auto starts = settings.value("WorkerStartPositions", nlohmann::json::array());
        // A building without start positions gives 0, which differs from the -1 for no building: a
        // worker counter passes with 0 and is refused with -1.
        return starts.is_array() ? static_cast<int>(starts.size()) : 0;
      }
  return -1;
}

// Every push onto `chain` is matched by the pop at the end, and the early return comes before the
// push, so siblings see the same chain.
void Check(const nlohmann::json& object, std::vector<At>& chain, const fs::path& file) {
  if (!object.is_object()) return;
  const std::string name = object.value("name", std::string());
  chain.push_back({&object, chain.empty() ? name : chain.back().Path + "/" + name});
  // Refers into the chain's storage, which may move when a child is pushed; use it only before the
  // children are walked.
  const std::string& path = chain.back().Path;
  const int slots = Slots(chain);
  // Needs both the installer and the component. Inactive icons count, and without a worker
  // building above there is nothing to compare with. For 3 slots, 2 icons are refused and 4 pass.
  if (HasInstaller(object, "WorkerIconControllerInstaller") && Component(object, "WorkerIconController")) {
    const int icons = Count(object, "WorkerIcon", false);
    if (slots >= 0 && icons < slots)
      Refuse(file, path, "WorkerIconControllerInstaller", "WorkerIcon",
             std::to_string(icons) + " worker icons for the " + std::to_string(slots) + " worker slots of its building");
  }
  if (HasInstaller(object, "WorkerCounterInstaller")) {
    const int figures = Count(object, "SkeletalView", false);
    // Has to come before the comparison below: no count is less than -1, so a counter outside a
    // building would otherwise pass.
    if (slots < 0) Refuse(file, path, "WorkerCounterInstaller", "WorkerCounter", "is under no worker building");
    if (figures < slots)
      Refuse(file, path, "WorkerCounterInstaller", "SkeletalView",
             std::to_string(figures) + " figures for the " + std::to_string(slots) + " worker slots of its building");
  }
  if (HasInstaller(object, "TradeCounterInstaller")) {
    // Counts active renderers on the object and under it, so a sign authored inactive does not
    // help to reach two.
    const int signs = Count(object, "SpriteRenderer", true);
    if (signs < 2)
      Refuse(file, path, "TradeCounterInstaller", "SpriteRenderer",
             std::to_string(signs) + " signs; a trade counter needs two");
  }
  if (HasInstaller(object, "BuildingStateIconInstaller")) {
    // Each picture must be a direct child with exactly this name and a SpriteRenderer of its own;
    // one nested deeper is not found.
    for (const char* picture : {"PossibleUpdate", "UnpossibleUpdate", "PossibleBuild", "UnpossibleBuild"}) {
      bool found = false;
      if (auto children = object.find("children"); children != object.end() && children->is_array())
        for (const auto& child : *children)
          if (child.is_object() && child.value("name", std::string()) == picture && Component(child, "SpriteRenderer"))
            found = true;
      if (!found) Refuse(file, path, "BuildingStateIconInstaller", picture, "the building icon has no such picture");
    }
  }
  if (auto children = object.find("children"); children != object.end() && children->is_array())
    for (const auto& child : *children) Check(child, chain, file);
  chain.pop_back();
}

}  // namespace

void CheckBuildingComponents(const nlohmann::json& scene, const fs::path& file) {
  if (!scene.is_object()) return;
  // One chain serves all roots, as each call to Check leaves it empty again.
  std::vector<At> chain;
  if (auto objects = scene.find("objects"); objects != scene.end() && objects->is_array())
    for (const auto& object : *objects) Check(object, chain, file);
}

}  // namespace ContentBuilder
