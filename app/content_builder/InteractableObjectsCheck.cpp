#include "app/content_builder/InteractableObjectsCheck.h"

#include <nlohmann/json.hpp>

#include <stdexcept>
#include <string>
#include <vector>

namespace ContentBuilder {

namespace {

constexpr const char* ControllerName = "StateController";

// A state component is one whose type names a state ("BaseState", "TapableState", "ResourceProviderState").
bool IsState(const std::string& type) {
  return type.size() >= 5 && type.compare(type.size() - 5, 5, "State") == 0;
}

const nlohmann::json* ComponentsOf(const nlohmann::json& object) {
  auto components = object.find("components");
  return components != object.end() && components->is_array() ? &*components : nullptr;
}

std::string PathOf(const nlohmann::json& object, const std::string& parentPath) {
  std::string name = object.value("name", std::string("GameObject"));
  return parentPath.empty() ? name : parentPath + "/" + name;
}

struct StateEntry {
  std::string Path;
  const nlohmann::json* Fields = nullptr;
};

void CollectStates(const nlohmann::json& object, const std::string& path, std::vector<StateEntry>& states) {
  if (const auto* components = ComponentsOf(object))
    for (const auto& component : *components)
      if (component.is_object() && IsState(component.value("type", ""))) {
        static const nlohmann::json noFields = nlohmann::json::object();
        states.push_back({path, component.contains("fields") ? &component["fields"] : &noFields});
      }
  if (auto children = object.find("children"); children != object.end() && children->is_array())
    for (const auto& child : *children)
      if (child.is_object()) CollectStates(child, PathOf(child, path), states);
}

void CheckObject(const nlohmann::json& object, const std::string& parentPath, const std::string& file,
                 const std::set<std::string>& balanceAssets) {
  if (!object.is_object()) return;
  const std::string path = PathOf(object, parentPath);
  const nlohmann::json* controller = nullptr;
  if (const auto* components = ComponentsOf(object))
    for (const auto& component : *components)
      if (component.is_object() && component.value("type", "") == ControllerName) controller = &component;
  if (controller) {
    std::vector<StateEntry> states;
    CollectStates(object, path, states);
    if (states.empty())
      throw std::runtime_error(file + ": " + path + " field \"components\": the StateController has no states");
    const nlohmann::json fields = controller->value("fields", nlohmann::json::object());
    if (fields.contains("StartState")) {
      const auto& start = fields["StartState"];
      if (!start.is_number_integer() || start.get<long long>() < 0 ||
          start.get<long long>() >= static_cast<long long>(states.size()))
        throw std::runtime_error(file + ": " + path + " field \"StartState\": " + start.dump() +
                                 " is not the index of one of its " + std::to_string(states.size()) + " states");
    }
    for (const StateEntry& state : states) {
      if (!state.Fields->contains("BalanceSettings")) continue;
      const auto& name = (*state.Fields)["BalanceSettings"];
      if (!name.is_string() || !balanceAssets.contains(name.get<std::string>()))
        throw std::runtime_error(file + ": " + state.Path + " field \"BalanceSettings\": no balance asset " +
                                 name.dump() + " in content/balance");
    }
  }
  if (auto children = object.find("children"); children != object.end() && children->is_array())
    for (const auto& child : *children) CheckObject(child, path, file, balanceAssets);
}

// The installers of the objects' family, each with the controller components it can bind (the
// facade, or a controller derived from it).
struct ObjectInstaller {
  const char* Name;
  std::vector<std::string> Controllers;
};
const std::vector<ObjectInstaller>& ObjectInstallers() {
  // The facade's installer finds any controller derived from the facade on the root.
  static const std::vector<std::string> facade = {ControllerName,
                                                  "ResourceTap",
                                                  "StorageStateController",
                                                  "ProducingBuildingStateController",
                                                  "TraderStateController",
                                                  "SwitchingBuilding",
                                                  "ClampedButtonController",
                                                  "ForwardStateController",
                                                  "CooldownStateController",
                                                  "FinalAnimationStateController",
                                                  "ForwardStateControllerWithDelay",
                                                  "IceForwardStateController",
                                                  "ManyInteractController",
                                                  "MeteorStateController",
                                                  "PiranhaHole",
                                                  "Molehills",
                                                  "UpperStateController",
                                                  "RespawnedForwardStateController"};
  static const std::vector<ObjectInstaller> installers = {
      {"InteractableInstaller", facade},
      {"RuneStonesInstaller", facade},
      {"ToothyPlantInstaller", facade},
      {"CustomPipelineInstaller", facade},
      {"FishingTraderInstaller", {"TraderStateController"}},
      {"EnemyMovingInstaller", {"EnemyMovingController"}},
      {"SeveralWorkerInstaller", {"SeveralWorkerStateController"}},
      {"WorkerBuildingInstaller", {"WorkerBuilding", "HeroBuilding", "DinosaurHungryBuilding"}},
      {"BuildingInstaller",
       {ControllerName, "ResourceBuilding", "ProducingBuilding", "ResourceBuildingWithWorker",
        "ProducingBuildingStateController", "Geyser"}}};
  return installers;
}

}  // namespace

void CheckObjectTemplate(const nlohmann::json& prefab, const std::filesystem::path& file) {
  const std::string name = file.filename().string();
  if (!prefab.is_object() || !prefab.contains("root") || !prefab["root"].is_object())
    throw std::runtime_error(name + ": field \"root\": an object template needs its root object");
  const nlohmann::json& root = prefab["root"];
  const std::string path = PathOf(root, "");
  const nlohmann::json context = root.value("context", nlohmann::json::object());
  const nlohmann::json installers = context.is_object() ? context.value("installers", nlohmann::json::array())
                                                         : nlohmann::json::array();
  if (!installers.is_array() || installers.size() != 1)
    throw std::runtime_error(name + ": " + path + " field \"installers\": an object template names one installer");
  const auto& entry = installers[0];
  const std::string type = entry.is_string() ? entry.get<std::string>()
                                             : (entry.is_object() ? entry.value("type", std::string()) : std::string());
  const ObjectInstaller* installer = nullptr;
  for (const auto& known : ObjectInstallers())
    if (type == known.Name) installer = &known;
  if (!installer)
    throw std::runtime_error(name + ": " + path + " field \"installers\": \"" + type +
                             "\" is not an installer of interactable objects");
  bool hasController = false;
  if (const auto* components = ComponentsOf(root))
    for (const auto& component : *components)
      for (const auto& controller : installer->Controllers)
        hasController = hasController || (component.is_object() && component.value("type", "") == controller);
  if (!hasController)
    throw std::runtime_error(name + ": " + path + " field \"components\": the " + type + " needs a " +
                             ControllerName + " on the root");
}

std::set<std::string> BalanceAssetNames(const std::filesystem::path& balanceFolder) {
  std::set<std::string> names;
  if (!std::filesystem::is_directory(balanceFolder)) return names;
  for (const auto& entry : std::filesystem::directory_iterator(balanceFolder))
    if (entry.is_regular_file() && entry.path().extension() == ".json") names.insert(entry.path().stem().string());
  return names;
}

void CheckInteractableObjects(const nlohmann::json& scene, const std::filesystem::path& file,
                              const std::set<std::string>& balanceAssets) {
  auto objects = scene.find("objects");
  if (objects == scene.end() || !objects->is_array()) return;
  const std::string name = file.filename().string();
  for (const auto& object : *objects) CheckObject(object, "", name, balanceAssets);
}

}  // namespace ContentBuilder
