#include "app/content_builder/ObstacleContentCheck.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include <array>
#include <fstream>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>

namespace fs = std::filesystem;

namespace ContentBuilder {

namespace {

// Stages whose FloatParam0 is a count or a time that must be above 0.
constexpr std::array<std::string_view, 8> CountedStages = {
    "CooldownState",    "ManyTapState",          "MeteorState",          "ManyInteractState",
    "RestoreableState", "SpellRestoreableState", "TimeRestoreableState", "SwitchRestoreableState"};
// Stages a tap finishes: the mole-hills keep only these.
constexpr std::array<std::string_view, 5> TapStages = {"TapableState", "ManyTapState", "MeteorState", "MoleState",
                                                       "ResourceTapState"};

template <size_t N>
bool IsOneOf(const std::string& type, const std::array<std::string_view, N>& types) {
  for (std::string_view one : types)
    if (type == one) return true;
  return false;
}

bool IsController(const std::string& type) {
  return type.size() > 10 && (type.ends_with("StateController") || type.ends_with("Controller") ||
                              type == "Molehills" || type == "PiranhaHole");
}

struct Entry {
  const nlohmann::json* Object = nullptr;
  std::string Path;
};

// Every object and component of the scene by its id.
struct SceneIndex {
  std::map<long long, Entry> Objects;
  std::map<long long, std::pair<Entry, std::string>> Components;  // the owner and the type
  std::vector<Entry> All;
};

void Index(const nlohmann::json& object, const std::string& parentPath, SceneIndex& index) {
  if (!object.is_object()) return;
  const std::string name = object.value("name", std::string());
  const Entry entry{&object, parentPath.empty() ? name : parentPath + "/" + name};
  index.All.push_back(entry);
  if (auto id = object.find("id"); id != object.end() && id->is_number_integer()) index.Objects[id->get<long long>()] = entry;
  if (auto components = object.find("components"); components != object.end() && components->is_array())
    for (const auto& component : *components)
      if (component.is_object())
        if (auto id = component.find("id"); id != component.end() && id->is_number_integer())
          index.Components[id->get<long long>()] = {entry, component.value("type", std::string())};
  if (auto children = object.find("children"); children != object.end() && children->is_array())
    for (const auto& child : *children) Index(child, entry.Path, index);
}

const nlohmann::json& Fields(const nlohmann::json& component) {
  static const nlohmann::json none = nlohmann::json::object();
  auto fields = component.find("fields");
  return fields != component.end() && fields->is_object() ? *fields : none;
}

// The id a reference field {"ref": n} names; -1 for none.
long long RefId(const nlohmann::json& value) {
  if (!value.is_object()) return -1;
  auto ref = value.find("ref");
  return ref != value.end() && ref->is_number_integer() ? ref->get<long long>() : -1;
}

[[noreturn]] void Refuse(const fs::path& file, const Entry& at, const std::string& type, const std::string& field,
                         const std::string& why) {
  throw std::runtime_error(file.string() + ": object \"" + at.Path + "\" (" + type + ") field \"" + field + "\": " + why);
}

void CountTapStages(const nlohmann::json& object, int& count) {
  if (auto components = object.find("components"); components != object.end() && components->is_array())
    for (const auto& component : *components)
      if (component.is_object() && IsOneOf(component.value("type", std::string()), TapStages)) ++count;
  if (auto children = object.find("children"); children != object.end() && children->is_array())
    for (const auto& child : *children) CountTapStages(child, count);
}

// The waypoints whose ConnectedSceneObjects name the object `id`.
int AttachedWayPoints(long long id, const SceneIndex& index) {
  int count = 0;
  for (const auto& [componentId, owned] : index.Components) {
    if (owned.second != "WayPoint") continue;
    for (const auto& component : (*owned.first.Object)["components"]) {
      if (!component.is_object() || component.value("id", -1LL) != componentId) continue;
      const auto& fields = Fields(component);
      if (auto list = fields.find("ConnectedSceneObjects"); list != fields.end() && list->is_array())
        for (const auto& ref : *list)
          if (RefId(ref) == id) {
            ++count;
            break;
          }
    }
  }
  return count;
}

// The ids the waypoints' ConnectedSceneObjects and ConnectedNotifySceneObjects name, per waypoint.
std::vector<std::vector<long long>> WayPointConnections(const SceneIndex& index) {
  std::vector<std::vector<long long>> all;
  for (const auto& [componentId, owned] : index.Components) {
    if (owned.second != "WayPoint") continue;
    for (const auto& component : (*owned.first.Object)["components"]) {
      if (!component.is_object() || component.value("id", -1LL) != componentId) continue;
      std::vector<long long> ids;
      const auto& fields = Fields(component);
      for (const char* key : {"ConnectedSceneObjects", "ConnectedNotifySceneObjects"})
        if (auto list = fields.find(key); list != fields.end() && list->is_array())
          for (const auto& ref : *list) ids.push_back(RefId(ref));
      all.push_back(std::move(ids));
    }
  }
  return all;
}

bool HasComponent(const nlohmann::json& object, const std::string& type) {
  if (auto components = object.find("components"); components != object.end() && components->is_array())
    for (const auto& component : *components)
      if (component.is_object() && component.value("type", std::string()) == type) return true;
  return false;
}

// A hidden drop spot (the state's parent object) shares a waypoint with a select object.
bool HasSelectSourceBeside(const Entry& state, const SceneIndex& index) {
  const auto slash = state.Path.rfind('/');
  if (slash == std::string::npos) return false;
  const std::string facadePath = state.Path.substr(0, slash);
  long long spot = -1;
  for (const Entry& entry : index.All)
    if (entry.Path == facadePath) spot = entry.Object->value("id", -1LL);
  if (spot < 0) return false;
  for (const auto& ids : WayPointConnections(index)) {
    if (std::find(ids.begin(), ids.end(), spot) == ids.end()) continue;
    for (long long id : ids)
      if (auto other = index.Objects.find(id); other != index.Objects.end())
        if (HasComponent(*other->second.Object, "SelectStateController")) return true;
  }
  return false;
}

int BalanceWorkerCount(const nlohmann::json& fields, const fs::path& balanceFolder) {
  auto balance = fields.find("BalanceSettings");
  if (balance == fields.end() || !balance->is_string()) return 0;
  std::ifstream in(balanceFolder / (balance->get<std::string>() + ".json"));
  if (!in) return 0;
  const nlohmann::json record = nlohmann::json::parse(in, nullptr, false);
  return record.is_object() ? record.value("WorkerCount", 0) : 0;
}

size_t StandCount(const nlohmann::json& fields) {
  auto stands = fields.find("InteractPositionSettings");
  if (stands == fields.end() || !stands->is_object()) return 0;
  auto positions = stands->find("Positions");
  return positions != stands->end() && positions->is_array() ? positions->size() : 0;
}

void CheckComponent(const nlohmann::json& component, const Entry& at, const SceneIndex& index, const fs::path& file,
                    const fs::path& balanceFolder) {
  const std::string type = component.value("type", std::string());
  const auto& fields = Fields(component);
  if (IsOneOf(type, CountedStages)) {
    auto balance = fields.find("BalanceSettings");
    if (balance != fields.end() && balance->is_string()) {
      std::ifstream in(balanceFolder / (balance->get<std::string>() + ".json"));
      if (in) {
        const nlohmann::json record = nlohmann::json::parse(in, nullptr, false);
        auto param = record.is_object() ? record.find("FloatParam0") : record.end();
        const double value = param != record.end() && param->is_number() ? param->get<double>() : 0.0;
        if (!(value > 0))
          Refuse(file, at, type, "BalanceSettings",
                 "FloatParam0 of " + balance->get<std::string>() + " (a count or a time) must be above 0");
      }
    }
  }
  if (type == "TimeRestoreableState") {
    auto easy = fields.find("EasyDifficultBalanceSettings");
    if (easy == fields.end() || !easy->is_string() || easy->get<std::string>().empty())
      Refuse(file, at, type, "EasyDifficultBalanceSettings", "a time restorable needs its easy balance asset");
    if (!fs::exists(balanceFolder / (easy->get<std::string>() + ".json")))
      Refuse(file, at, type, "EasyDifficultBalanceSettings",
             "the balance asset \"" + easy->get<std::string>() + "\" does not exist");
  }
  if (type == "Molehills") {
    int taps = 0;
    CountTapStages(*at.Object, taps);
    if (taps < 2) Refuse(file, at, type, "States", "mole-hills need at least two TapableState stages");
    const long long id = at.Object->value("id", -1LL);
    if (id < 0 || AttachedWayPoints(id, index) < 2)
      Refuse(file, at, type, "ConnectedSceneObjects", "mole-hills must be attached to at least two waypoints");
  }
  if (type == "MeteorStateController") {
    auto trigger = fields.find("Trigger");
    if (trigger != fields.end() && !trigger->is_null()) {
      auto named = index.Components.find(RefId(*trigger));
      if (named == index.Components.end() || !IsController(named->second.second))
        Refuse(file, at, type, "Trigger", "the trigger must name a StateController");
    }
  }
  if (type == "SeveralWorkerState") {
    const int workers = BalanceWorkerCount(fields, balanceFolder);
    if (StandCount(fields) < static_cast<size_t>(workers) + 1)
      Refuse(file, at, type, "InteractPositionSettings.Positions",
             "a several-worker stage needs one stand per worker and one more (" + std::to_string(workers + 1) + ")");
  }
  if (type == "BigObjectState" && StandCount(fields) < 2)
    Refuse(file, at, type, "InteractPositionSettings.Positions", "a big object needs two stands");
  if (type == "DroppableProducingProviderState") {
    auto children = at.Object->find("children");
    if (children == at.Object->end() || !children->is_array() || children->empty())
      Refuse(file, at, type, "children", "a droppable producer shows its worker count by one child per count");
    if (!fields.contains("DroppableSettings") || !fields["DroppableSettings"].is_object())
      Refuse(file, at, type, "DroppableSettings", "a droppable producer needs its spawn and exit places");
  }
  if (type == "ResourceDroppableProviderState") {
    auto drop = fields.find("ResourceDropSettings");
    const bool named = drop != fields.end() && drop->is_object() && drop->contains("ResourceTemplate") &&
                       !(*drop)["ResourceTemplate"].is_null();
    if (!named) Refuse(file, at, type, "ResourceDropSettings.ResourceTemplate", "a timed dropper needs what it drops");
  }
  if (type == "HiddenDroppableProviderState" && !HasSelectSourceBeside(at, index))
    Refuse(file, at, type, "WayPoint", "Need attach to point with fruit's flower or etc.");
  if (type == "MapTriggerState") {
    for (const char* list : {"HiddenZones", "ObjectsInHiddenZone"}) {
      auto refs = fields.find(list);
      if (refs == fields.end() || !refs->is_array()) continue;
      for (const auto& ref : *refs)
        if (!index.Objects.contains(RefId(ref)))
          Refuse(file, at, type, list, "names an object the scene does not have (" + ref.dump() + ")");
    }
  }
}

}  // namespace

void CheckObstacles(const nlohmann::json& scene, const fs::path& file, const fs::path& balanceFolder) {
  if (!scene.is_object()) return;
  SceneIndex index;
  if (auto objects = scene.find("objects"); objects != scene.end() && objects->is_array())
    for (const auto& object : *objects) Index(object, "", index);
  for (const Entry& entry : index.All)
    if (auto components = entry.Object->find("components"); components != entry.Object->end() && components->is_array())
      for (const auto& component : *components)
        if (component.is_object()) CheckComponent(component, entry, index, file, balanceFolder);
}

}  // namespace ContentBuilder
