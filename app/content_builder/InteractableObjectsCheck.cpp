/*
 * Checks the interactable objects of scenes and the templates they are made from, throwing at the
 * first fault. For scenes, component types are classified through the game's own registrations;
 * each controller's states are then gathered from its subtree and its start index and balance
 * names are checked, along with the graph name of every state machine component. The asset names
 * must be collected from the content folder beforehand. Templates take another path: their
 * installer and root controller are matched by name against a fixed table, without the registry.
 */
#include "app/content_builder/InteractableObjectsCheck.h"

#include <nlohmann/json.hpp>

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "kernel/Interactable/IState.h"
#include "objects/Interactable/StateController.h"
#include "objects/ObjectsRegistration.h"
#include "platform/context/InstallerRegistry.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/tween/TweenSystem.h"
#include "states/ProducersRegistration.h"
#include "states/StatesRegistration.h"

namespace ContentBuilder {

namespace {

constexpr const char* ControllerName = "StateController";
constexpr const char* StateMachineName = "Fsm";

// The object and state types as the game registers them (on an engine of their own, which no
// scene ever runs on), so that what a component type is comes from its C++ class, not its name: a
// controller is a StateController or derives from one, a state is an IState.
class ComponentKinds {
 public:
  // Registration has to finish before the first lookup, since a type missing from the registry is
  // cached as unregistered. The tween system takes the engine's log, so the engine must be built
  // first.
  ComponentKinds() : _tweens(_engine.Log()) {
    Game::RegisterObjectTypes(_engine.Registry(), _installers, _tweens);
    Game::RegisterStates(_engine.Registry());
    Game::RegisterProducerStates(_engine.Registry(), _installers, _engine.Time(), _engine.Builder());
  }

  bool IsController(const std::string& type) { return KindOf(type).Controller; }
  // A type the game does not register is a state when its name says so, as the authors name them
  // ("BaseState", "TapableState"); the scene reader has its own word on unknown types.
  bool IsState(const std::string& type) {
    const Kind kind = KindOf(type);
    // For a registered type the class decides and the name is ignored. The size test keeps size()
    // - 5 from wrapping round on short names; "BaseState" has 9 characters and is compared from
    // position 4.
    return kind.Registered ? kind.State : type.size() >= 5 && type.compare(type.size() - 5, 5, "State") == 0;
  }

 private:
  struct Kind {
    bool Registered = false;
    bool Controller = false;
    bool State = false;
  };
  // Each type is looked up and constructed once, then answered from the map. An unregistered type
  // keeps the default Kind, with all flags false.
  Kind KindOf(const std::string& type) {
    auto [at, isNew] = _kinds.try_emplace(type);
    if (isNew)
      if (const auto* entry = _engine.Registry().Find(type)) {
        // One made and dropped: the registry's factories are the one place that knows the class.
        const std::unique_ptr<Engine::Component> made = entry->Create();
        at->second = {true, dynamic_cast<Game::Entities::Interactable::StateController*>(made.get()) != nullptr,
                      dynamic_cast<Game::Entities::Interactable::IState*>(made.get()) != nullptr};
      }
    return at->second;
  }

  // Declaration order matters: members are built from top to bottom and destroyed in reverse, so
  // the engine exists before the tween system that uses its log and outlives both it and the
  // installers.
  Engine::Engine _engine;
  Tween::TweenSystem _tweens;
  Context::InstallerRegistry _installers;
  std::map<std::string, Kind> _kinds;
};

const nlohmann::json* ComponentsOf(const nlohmann::json& object) {
  auto components = object.find("components");
  return components != object.end() && components->is_array() ? &*components : nullptr;
}

// An unnamed object appears as "GameObject" in messages, so the path never has an empty part.
std::string PathOf(const nlohmann::json& object, const std::string& parentPath) {
  std::string name = object.value("name", std::string("GameObject"));
  return parentPath.empty() ? name : parentPath + "/" + name;
}

// Fields points into the scene's JSON or at a static empty object and is not owned, so the scene
// must stay unchanged while entries are in use.
struct StateEntry {
  std::string Path;
  const nlohmann::json* Fields = nullptr;
};

// Lists the object's own states first, then those of its children in document order. Nothing stops
// the descent at a nested controller, so its states count for the outer controller as well.
void CollectStates(const nlohmann::json& object, const std::string& path, ComponentKinds& kinds,
                   std::vector<StateEntry>& states) {
  if (const auto* components = ComponentsOf(object))
    for (const auto& component : *components)
      if (component.is_object() && kinds.IsState(component.value("type", ""))) {
        // Static, because the entry keeps a pointer to it after this call returns.
        static const nlohmann::json noFields = nlohmann::json::object();
        states.push_back({path, component.contains("fields") ? &component["fields"] : &noFields});
      }
  if (auto children = object.find("children"); children != object.end() && children->is_array())
    for (const auto& child : *children)
      if (child.is_object()) CollectStates(child, PathOf(child, path), kinds, states);
}

// Checks the object itself, then recurses into its children, so every nested controller is checked
// against its own subtree. The kinds object is passed along to share its cache across the walk.
void CheckObject(const nlohmann::json& object, const std::string& parentPath, const std::string& file,
                 const ObjectAssets& assets, ComponentKinds& kinds) {
  if (!object.is_object()) return;
  const std::string path = PathOf(object, parentPath);
  const nlohmann::json* controller = nullptr;
  std::string controllerType;
  if (const auto* components = ComponentsOf(object))
    for (const auto& component : *components) {
      if (!component.is_object()) continue;
      const std::string type = component.value("type", "");
      // If an object carries several controllers, the last one is the one checked.
      if (kinds.IsController(type)) {
        controller = &component;
        controllerType = type;
      }
      if (type == StateMachineName) {
        // A missing graph becomes JSON null, which is not a string and is refused like an unknown
        // name. This check applies to objects without a controller too.
        const nlohmann::json fields = component.value("fields", nlohmann::json::object());
        const nlohmann::json graph = fields.is_object() ? fields.value("graph", nlohmann::json()) : nlohmann::json();
        if (!graph.is_string() || !assets.StateMachines.contains(graph.get<std::string>()))
          throw std::runtime_error(file + ": " + path + " field \"graph\": no state machine " + graph.dump() +
                                   " in content/fsm");
      }
    }
  if (controller) {
    std::vector<StateEntry> states;
    CollectStates(object, path, kinds, states);
    if (states.empty())
      throw std::runtime_error(file + ": " + path + " field \"components\": the " + controllerType + " has no states");
    const nlohmann::json fields = controller->value("fields", nlohmann::json::object());
    // Without a StartState there is nothing to check. With 3 states the valid values are 0, 1 and
    // 2; -1, 3 and the non-integer 1.0 are refused.
    if (fields.contains("StartState")) {
      const auto& start = fields["StartState"];
      if (!start.is_number_integer() || start.get<long long>() < 0 ||
          start.get<long long>() >= static_cast<long long>(states.size()))
        throw std::runtime_error(file + ": " + path + " field \"StartState\": " + start.dump() +
                                 " is not the index of one of its " + std::to_string(states.size()) + " states");
    }
    for (const StateEntry& state : states) {
      // The field is optional, but once present it must be a string naming a known asset. The
      // message uses the path of the state's own object, which may lie below the controller.
      if (!state.Fields->contains("BalanceSettings")) continue;
      const auto& name = (*state.Fields)["BalanceSettings"];
      if (!name.is_string() || !assets.Balance.contains(name.get<std::string>()))
        throw std::runtime_error(file + ": " + state.Path + " field \"BalanceSettings\": no balance asset " +
                                 name.dump() + " in content/balance");
    }
  }
  if (auto children = object.find("children"); children != object.end() && children->is_array())
    for (const auto& child : *children) CheckObject(child, path, file, assets, kinds);
}

// The installers of the objects' family, each with the controller components it can bind (the
// facade, or a controller derived from it).
struct ObjectInstaller {
  const char* Name;
  std::vector<std::string> Controllers;
};
// Built on the first call and kept for the whole run, so pointers to its entries stay valid. Names
// are compared exactly: a new installer or controller must be added here before a template using
// it passes, even if its class derives from a listed one.
const std::vector<ObjectInstaller>& ObjectInstallers() {
  // The facade's installer finds any controller derived from the facade on the root.
  static const std::vector<std::string> facade = {ControllerName,
                                                  "ResourceTap",
                                                  "StorageStateController",
                                                  "ProducingBuildingStateController",
                                                  "TraderStateController",
                                                  "SwitchingBuilding",
                                                  "ButtonController",
                                                  "ButtonControllerForReverse",
                                                  "SteeringStateController",
                                                  "ReturnSteeringStateController",
                                                  "RuneStonesController",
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
                                                  "RespawnedForwardStateController",
                                                  "DroppableResource"};
  static const std::vector<std::string> droppable = {"DroppableStateController", "DroppableProducingBuilding"};
  static const std::vector<ObjectInstaller> installers = {
      {"InteractableInstaller", facade},
      {"RuneStonesInstaller", facade},
      {"ToothyPlantInstaller", facade},
      {"CustomPipelineInstaller", facade},
      {"FishingTraderInstaller", {"TraderStateController"}},
      {"EnemyMovingInstaller", {"EnemyMovingController"}},
      {"SeveralWorkerInstaller", {"SeveralWorkerStateController"}},
      {"ClampedButtonInstaller", {"ClampedButtonController"}},
      {"TeleporterInstaller", {"TeleporterMapEntity"}},
      {"DroppableInstaller", droppable},
      {"DroppableHiddenInstaller", droppable},
      {"SelectInstaller", {"SelectStateController"}},
      {"WorkerBuildingInstaller", {"WorkerBuilding", "HeroBuilding", "DinosaurHungryBuilding"}},
      {"BuildingInstaller",
       {ControllerName, "ResourceBuilding", "ProducingBuilding", "ResourceBuildingWithWorker",
        "ProducingBuildingStateController", "Geyser"}}};
  return installers;
}

}  // namespace

// Narrows step by step: a root object, exactly one installer on it, an installer from the table,
// and a matching controller among the root's components. Each step relies on the one before, so
// the order must stay.
void CheckObjectTemplate(const nlohmann::json& prefab, const std::filesystem::path& file) {
  const std::string name = file.filename().string();
  if (!prefab.is_object() || !prefab.contains("root") || !prefab["root"].is_object())
    throw std::runtime_error(name + ": field \"root\": an object template needs its root object");
  const nlohmann::json& root = prefab["root"];
  const std::string path = PathOf(root, "");
  const nlohmann::json context = root.value("context", nlohmann::json::object());
  // A context that is missing or not an object gives an empty list, which the size test below then
  // refuses.
  const nlohmann::json installers = context.is_object() ? context.value("installers", nlohmann::json::array())
                                                         : nlohmann::json::array();
  if (!installers.is_array() || installers.size() != 1)
    throw std::runtime_error(name + ": " + path + " field \"installers\": an object template names one installer");
  const auto& entry = installers[0];
  // An installer may be written as a plain string or as an object with a "type". Anything else
  // becomes an empty name, which matches no table entry.
  const std::string type = entry.is_string() ? entry.get<std::string>()
                                             : (entry.is_object() ? entry.value("type", std::string()) : std::string());
  const ObjectInstaller* installer = nullptr;
  for (const auto& known : ObjectInstallers())
    if (type == known.Name) installer = &known;
  if (!installer)
    throw std::runtime_error(name + ": " + path + " field \"installers\": \"" + type +
                             "\" is not an installer of interactable objects");
  // Only the root's own components count; a controller on a child does not satisfy the installer.
  bool hasController = false;
  if (const auto* components = ComponentsOf(root))
    for (const auto& component : *components)
      for (const auto& controller : installer->Controllers)
        hasController = hasController || (component.is_object() && component.value("type", "") == controller);
  if (!hasController)
    throw std::runtime_error(name + ": " + path + " field \"components\": the " + type + " needs a " +
                             ControllerName + " on the root");
}

// The names are file stems, so "tree.json" gives "tree"; subfolders are not searched. A missing
// folder gives an empty set, with which every authored balance name is refused.
std::set<std::string> BalanceAssetNames(const std::filesystem::path& balanceFolder) {
  std::set<std::string> names;
  if (!std::filesystem::is_directory(balanceFolder)) return names;
  for (const auto& entry : std::filesystem::directory_iterator(balanceFolder))
    if (entry.is_regular_file() && entry.path().extension() == ".json") names.insert(entry.path().stem().string());
  return names;
}

// Only reads file names, never contents, so the result can be collected once and passed to the
// check of every scene.
ObjectAssets ObjectAssetNames(const std::filesystem::path& contentFolder) {
  ObjectAssets assets{BalanceAssetNames(contentFolder / "balance"), {}};
  const std::filesystem::path fsm = contentFolder / "fsm";
  if (std::filesystem::is_directory(fsm))
    for (const auto& entry : std::filesystem::directory_iterator(fsm))
      if (entry.is_regular_file() && entry.path().extension() == ".json")
        assets.StateMachines.insert(entry.path().stem().string());
  return assets;
}

// A scene without an objects array returns before the costly engine and registrations are set up.
// One ComponentKinds then serves all objects of the scene, so a type used many times is
// constructed once.
void CheckInteractableObjects(const nlohmann::json& scene, const std::filesystem::path& file,
                              const ObjectAssets& assets) {
  auto objects = scene.find("objects");
  if (objects == scene.end() || !objects->is_array()) return;
  const std::string name = file.filename().string();
  ComponentKinds kinds;
  for (const auto& object : *objects) CheckObject(object, "", name, assets, kinds);
}

}  // namespace ContentBuilder
