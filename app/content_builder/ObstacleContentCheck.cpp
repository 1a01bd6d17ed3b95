/*
 * Refuses a scene whose obstacles, mechanisms or timed sources break the rules of their component
 * types. CheckObstacles first walks the object tree to build a SceneIndex, then runs
 * CheckComponent on the components of each indexed object. The index must be complete before that,
 * because waypoints, buttons and triggers are named by id and may stand anywhere in the scene.
 * CheckComponent picks its rules by type name, reads balance records from disk where a number
 * decides, and leaves steering, buttons and teleporters to CheckMechanism. The first breach ends
 * the check through Refuse.
 */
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

// N is deduced from the table, so tables of different lengths share this function. Names must
// match in full.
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

// Object points into the scene's JSON, so the scene must outlive the Entry and stay unchanged
// meanwhile. Path joins the names from the root down with "/", and serves the messages as well as
// the search for a parent object.
struct Entry {
  const nlohmann::json* Object = nullptr;
  std::string Path;
  // The authored positions of the object and its parents summed (rotation and scale left aside).
  std::array<double, 3> Position{};
};

// Every object and component of the scene by its id.
struct SceneIndex {
  // Holds only objects with an integer id. If two share an id, the later one in the walk replaces
  // the earlier.
  std::map<long long, Entry> Objects;
  std::map<long long, std::pair<Entry, std::string>> Components;  // the owner and the type
  // In walk order, a parent before its children, and including objects without an id.
  std::vector<Entry> All;
};

// Works depth first: the object is entered, then its components, then its children, which receive
// its path and summed position. With a parent at (1, 0, 0) and a child authored at (2, 3, 0), the
// child is stored at (3, 3, 0).
void Index(const nlohmann::json& object, const std::string& parentPath, SceneIndex& index,
           std::array<double, 3> parentPosition = {}) {
  if (!object.is_object()) return;
  const std::string name = object.value("name", std::string());
  Entry entry{&object, parentPath.empty() ? name : parentPath + "/" + name, parentPosition};
  // A missing or non-numeric coordinate adds nothing, and values past the third are ignored.
  if (auto position = object.find("position"); position != object.end() && position->is_array())
    for (size_t i = 0; i < 3 && i < position->size(); ++i)
      if ((*position)[i].is_number()) entry.Position[i] += (*position)[i].get<double>();
  index.All.push_back(entry);
  if (auto id = object.find("id"); id != object.end() && id->is_number_integer()) index.Objects[id->get<long long>()] = entry;
  if (auto components = object.find("components"); components != object.end() && components->is_array())
    for (const auto& component : *components)
      if (component.is_object())
        if (auto id = component.find("id"); id != component.end() && id->is_number_integer())
          index.Components[id->get<long long>()] = {entry, component.value("type", std::string())};
  if (auto children = object.find("children"); children != object.end() && children->is_array())
    for (const auto& child : *children) Index(child, entry.Path, index, entry.Position);
}

// Gives an empty object when "fields" is missing or is no object, so callers can search the result
// at once. The empty object is static because the function returns a reference, which must stay
// valid after the call.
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

// It never returns, and callers depend on that: CheckComponent reads the easy balance name right
// after the guard that refuses a missing one.
[[noreturn]] void Refuse(const fs::path& file, const Entry& at, const std::string& type, const std::string& field,
                         const std::string& why) {
  throw std::runtime_error(file.string() + ": object \"" + at.Path + "\" (" + type + ") field \"" + field + "\": " + why);
}

// Adds to `count`, which the caller must start at 0, for the object and the whole tree below it.
// It counts components, so two tap stages on one object make 2.
void CountTapStages(const nlohmann::json& object, int& count) {
  if (auto components = object.find("components"); components != object.end() && components->is_array())
    for (const auto& component : *components)
      if (component.is_object() && IsOneOf(component.value("type", std::string()), TapStages)) ++count;
  if (auto children = object.find("children"); children != object.end() && children->is_array())
    for (const auto& child : *children) CountTapStages(child, count);
}

// Declared ahead because AttachedWayPoints calls it before its definition further down.
std::vector<std::pair<Entry, const nlohmann::json*>> PadWayPoints(long long id, const SceneIndex& index);

// The waypoints whose ConnectedSceneObjects name the object `id`.
int AttachedWayPoints(long long id, const SceneIndex& index) { return static_cast<int>(PadWayPoints(id, index).size()); }

// The types of the buttons a steering object may name.
constexpr std::array<std::string_view, 3> ButtonTypes = {"ButtonController", "ButtonControllerForReverse",
                                                         "ClampedButtonController"};
// Types whose Buttons list CheckMechanism resolves entry by entry against ButtonTypes.
constexpr std::array<std::string_view, 3> SteeringTypes = {"SteeringStateController", "ReturnSteeringStateController",
                                                           "RuneStonesController"};

// The ids the waypoints' ConnectedSceneObjects and ConnectedNotifySceneObjects name, per waypoint.
std::vector<std::vector<long long>> WayPointConnections(const SceneIndex& index) {
  std::vector<std::vector<long long>> all;
  for (const auto& [componentId, owned] : index.Components) {
    if (owned.second != "WayPoint") continue;
    // The index keeps a component's owner and type but not its JSON, so the owner's list is
    // searched again for the id. The key is sure to exist, since Index records only components it
    // found in such a list.
    for (const auto& component : (*owned.first.Object)["components"]) {
      if (!component.is_object() || component.value("id", -1LL) != componentId) continue;
      std::vector<long long> ids;
      const auto& fields = Fields(component);
      // Both lists go into one vector, so an object named in the first and one named in the second
      // count as sharing the waypoint. A reference that names nothing adds -1.
      for (const char* key : {"ConnectedSceneObjects", "ConnectedNotifySceneObjects"})
        if (auto list = fields.find(key); list != fields.end() && list->is_array())
          for (const auto& ref : *list) ids.push_back(RefId(ref));
      all.push_back(std::move(ids));
    }
  }
  return all;
}

// Looks at the object's own components, not at those of its children.
bool HasComponent(const nlohmann::json& object, std::string_view type) {
  if (auto components = object.find("components"); components != object.end() && components->is_array())
    for (const auto& component : *components)
      if (component.is_object() && component.value("type", std::string()) == type) return true;
  return false;
}

// The object a reference names: an object, or the owner of a component.
const Entry* Referenced(const nlohmann::json& ref, const SceneIndex& index) {
  // Objects are searched first, so an id held by both an object and a component yields the object.
  // An id found in neither gives null. The pointer leads into the index and is valid as long as
  // the index is.
  const long long id = RefId(ref);
  if (auto object = index.Objects.find(id); object != index.Objects.end()) return &object->second;
  if (auto component = index.Components.find(id); component != index.Components.end()) return &component->second.first;
  return nullptr;
}

// A state component: its type names a state, and it is none of the controllers.
bool IsStateType(const std::string& type) { return type.ends_with("State") && !IsController(type); }

// The states on the object and below it, with the entries that carry them.
void CollectStates(const nlohmann::json& object, const std::string& path, std::array<double, 3> position,
                   std::vector<std::pair<Entry, std::string>>& states) {
  // `position` must already include the object's own, as Entry::Position does; only the children's
  // offsets are added on the way down. An object with two state components is listed twice, at the
  // same place.
  if (!object.is_object()) return;
  if (auto components = object.find("components"); components != object.end() && components->is_array())
    for (const auto& component : *components)
      if (component.is_object() && IsStateType(component.value("type", std::string())))
        states.push_back({Entry{&object, path, position}, component.value("type", std::string())});
  if (auto children = object.find("children"); children != object.end() && children->is_array())
    for (const auto& child : *children) {
      // A fresh copy for each child keeps the offset of one sibling out of the sum of the next.
      std::array<double, 3> at = position;
      if (auto p = child.find("position"); p != child.end() && p->is_array())
        for (size_t i = 0; i < 3 && i < p->size(); ++i)
          if ((*p)[i].is_number()) at[i] += (*p)[i].get<double>();
      CollectStates(child, path + "/" + child.value("name", std::string()), at, states);
    }
}

// The waypoint components whose ConnectedSceneObjects name the object `id`, with their owners.
std::vector<std::pair<Entry, const nlohmann::json*>> PadWayPoints(long long id, const SceneIndex& index) {
  std::vector<std::pair<Entry, const nlohmann::json*>> pads;
  // The map is sorted by component id, so the pads come out in that order and not in scene order.
  for (const auto& [componentId, owned] : index.Components) {
    if (owned.second != "WayPoint") continue;
    for (const auto& component : (*owned.first.Object)["components"]) {
      if (!component.is_object() || component.value("id", -1LL) != componentId) continue;
      const auto& fields = Fields(component);
      if (auto list = fields.find("ConnectedSceneObjects"); list != fields.end() && list->is_array())
        for (const auto& ref : *list)
          if (RefId(ref) == id) {
            // The break gives one entry per waypoint, even if it lists the object twice. The
            // callers ask for at least two waypoints, and a repeated reference must not pass for a
            // second one.
            pads.push_back({owned.first, &component});
            break;
          }
    }
  }
  return pads;
}

// Runs for each component before CheckComponent's own rules and lets types without a rule here
// pass. A ButtonControllerForReverse meets two blocks: as a button type it needs two states, then
// its cooldown reference is checked.
void CheckMechanism(const std::string& type, const nlohmann::json& fields, const Entry& at, const SceneIndex& index,
                    const fs::path& file) {
  if (IsOneOf(type, SteeringTypes)) {
    auto buttons = fields.find("Buttons");
    if (buttons != fields.end() && buttons->is_array())
      for (size_t i = 0; i < buttons->size(); ++i) {
        // The reference may name the button object or a component on it, as Referenced leads both
        // to the object. A scene without a Buttons list passes, but an entry that resolves to
        // nothing is refused.
        const Entry* named = Referenced((*buttons)[i], index);
        bool isButton = false;
        for (std::string_view button : ButtonTypes) isButton = isButton || (named && HasComponent(*named->Object, button));
        if (!isButton)
          Refuse(file, at, type, "Buttons[" + std::to_string(i) + "]", "names no ButtonController");
      }
  }
  if (IsOneOf(type, ButtonTypes)) {
    std::vector<std::pair<Entry, std::string>> states;
    CollectStates(*at.Object, at.Path, at.Position, states);
    // The states may sit on the button object itself or at any depth below it.
    if (states.size() < 2) Refuse(file, at, type, "States", "a button needs its up and its pressed state");
  }
  if (type == "ButtonControllerForReverse") {
    auto cooldown = fields.find("_cooldownState");
    const Entry* named = cooldown != fields.end() ? Referenced(*cooldown, index) : nullptr;
    if (!named || !HasComponent(*named->Object, "CooldownState"))
      Refuse(file, at, type, "_cooldownState", "a cooldown button needs the CooldownState of its pressed position");
  }
  if (type == "TeleporterMapEntity") {
    const long long id = at.Object->value("id", -1LL);
    // RefId gives -1 for an empty reference, so a search for -1 would match waypoints with empty
    // entries. A teleporter without an id therefore gets no pads and is refused by the next test.
    const auto pads = id < 0 ? std::vector<std::pair<Entry, const nlohmann::json*>>{} : PadWayPoints(id, index);
    if (pads.size() < 2)
      Refuse(file, at, type, "ConnectedSceneObjects", "a teleporter must be attached to at least two waypoints");
    std::vector<std::pair<Entry, std::string>> states;
    CollectStates(*at.Object, at.Path, at.Position, states);
    for (const auto& [pad, wayPoint] : pads) {
      const auto& links = Fields(*wayPoint);
      auto connected = links.find("ConnectedWayPoints");
      if (connected == links.end() || !connected->is_array() || connected->size() < 2)
        Refuse(file, pad, "WayPoint", "ConnectedWayPoints",
               "the pad of teleporter \"" + at.Path + "\" needs links inside and outside it");
      // Finds the state nearest to this pad by squared distance, which orders states as the
      // distance itself would. With the pad at (3, 0, 0), a state at (0, 0, 0) scores 9 and one at
      // (3, 4, 0) scores 16, so the first wins. On a tie the state collected first stays.
      const std::pair<Entry, std::string>* nearest = nullptr;
      double best = 0;
      for (const auto& state : states) {
        double d = 0;
        for (int i = 0; i < 3; ++i) d += (state.first.Position[i] - pad.Position[i]) * (state.first.Position[i] - pad.Position[i]);
        if (!nearest || d < best) {
          nearest = &state;
          best = d;
        }
      }
      // States of other types compete too, so one that lies closer to the pad than the
      // TeleportState causes a refusal. `nearest` is null when the teleporter carries no state at
      // all.
      if (!nearest || nearest->second != "TeleportState")
        Refuse(file, at, type, "States", "the state nearest to its pad \"" + pad.Path + "\" is not a TeleportState");
    }
  }
}

// A hidden drop spot (the state's parent object) shares a waypoint with a select object.
bool HasSelectSourceBeside(const Entry& state, const SceneIndex& index) {
  // An Entry has no link to its parent, so the parent is found by path: "Tree/Facade/Spot" gives
  // "Tree/Facade". A root object has no slash, hence no parent to share a waypoint.
  const auto slash = state.Path.rfind('/');
  if (slash == std::string::npos) return false;
  const std::string facadePath = state.Path.substr(0, slash);
  long long spot = -1;
  // If several objects have this path, the last one in the walk is taken.
  for (const Entry& entry : index.All)
    if (entry.Path == facadePath) spot = entry.Object->value("id", -1LL);
  // Must stop here, because -1 also stands for empty references in the waypoint lists and would
  // match them.
  if (spot < 0) return false;
  for (const auto& ids : WayPointConnections(index)) {
    if (std::find(ids.begin(), ids.end(), spot) == ids.end()) continue;
    // Only object ids lead anywhere here; a reference to a component is passed over, even if its
    // owner is a select object.
    for (long long id : ids)
      if (auto other = index.Objects.find(id); other != index.Objects.end())
        if (HasComponent(*other->second.Object, "SelectStateController")) return true;
  }
  return false;
}

// Gives 0 when no balance is named, the file does not open or its JSON is broken. The caller then
// asks for a single stand.
int BalanceWorkerCount(const nlohmann::json& fields, const fs::path& balanceFolder) {
  auto balance = fields.find("BalanceSettings");
  if (balance == fields.end() || !balance->is_string()) return 0;
  std::ifstream in(balanceFolder / (balance->get<std::string>() + ".json"));
  if (!in) return 0;
  // With exceptions turned off, broken JSON yields a discarded value, which is no object, instead
  // of a throw.
  const nlohmann::json record = nlohmann::json::parse(in, nullptr, false);
  return record.is_object() ? record.value("WorkerCount", 0) : 0;
}

// A missing or malformed list counts as 0 stands, so BigObjectState is refused by the same
// comparison that catches a list with one stand.
size_t StandCount(const nlohmann::json& fields) {
  auto stands = fields.find("InteractPositionSettings");
  if (stands == fields.end() || !stands->is_object()) return 0;
  auto positions = stands->find("Positions");
  return positions != stands->end() && positions->is_array() ? positions->size() : 0;
}

// The blocks are independent and one type can meet several: a TimeRestoreableState must pass the
// FloatParam0 rule and then name an easy balance asset.
void CheckComponent(const nlohmann::json& component, const Entry& at, const SceneIndex& index, const fs::path& file,
                    const fs::path& balanceFolder) {
  const std::string type = component.value("type", std::string());
  const auto& fields = Fields(component);
  CheckMechanism(type, fields, at, index, file);
  if (IsOneOf(type, CountedStages)) {
    auto balance = fields.find("BalanceSettings");
    if (balance != fields.end() && balance->is_string()) {
      std::ifstream in(balanceFolder / (balance->get<std::string>() + ".json"));
      // A file that does not open is passed over here. One that opens must hold a number above 0:
      // 3 and 0.5 pass, while 0, the text "3", a missing field and broken JSON end up refused.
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
    // Only the existence of the easy asset is tested; its content is not read here.
    if (!fs::exists(balanceFolder / (easy->get<std::string>() + ".json")))
      Refuse(file, at, type, "EasyDifficultBalanceSettings",
             "the balance asset \"" + easy->get<std::string>() + "\" does not exist");
  }
  if (type == "Molehills") {
    int taps = 0;
    // The stages may be of different tap types, so one ManyTapState and one MoleState below the
    // object reach the minimum of two.
    CountTapStages(*at.Object, taps);
    if (taps < 2) Refuse(file, at, type, "States", "mole-hills need at least two TapableState stages");
    const long long id = at.Object->value("id", -1LL);
    // The id is tested first, since a count for -1 would take in waypoints with empty references.
    if (id < 0 || AttachedWayPoints(id, index) < 2)
      Refuse(file, at, type, "ConnectedSceneObjects", "mole-hills must be attached to at least two waypoints");
  }
  if (type == "MeteorStateController") {
    auto trigger = fields.find("Trigger");
    if (trigger != fields.end() && !trigger->is_null()) {
      // The reference must name the controller component itself, as the ids of objects are not
      // searched. A missing or null Trigger passes.
      auto named = index.Components.find(RefId(*trigger));
      if (named == index.Components.end() || !IsController(named->second.second))
        Refuse(file, at, type, "Trigger", "the trigger must name a StateController");
    }
  }
  if (type == "SeveralWorkerState") {
    // A WorkerCount of 3 asks for 4 stands.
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
    // contains() must come first: `fields` is const, and [] on a missing key of a const value is
    // undefined behaviour.
    if (!fields.contains("DroppableSettings") || !fields["DroppableSettings"].is_object())
      Refuse(file, at, type, "DroppableSettings", "a droppable producer needs its spawn and exit places");
  }
  if (type == "ResourceDroppableProviderState") {
    auto drop = fields.find("ResourceDropSettings");
    // A template that is present but null counts as missing.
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
      // A null or malformed entry becomes the id -1, which this code takes as no id. The id of a
      // component does not do either, as only objects are looked up.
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
  // Roots start with an empty path and a parent position of zero, so their path is just their
  // name.
  if (auto objects = scene.find("objects"); objects != scene.end() && objects->is_array())
    for (const auto& object : *objects) Index(object, "", index);
  // All already holds the nested objects, so no recursion is needed here.
  for (const Entry& entry : index.All)
    if (auto components = entry.Object->find("components"); components != entry.Object->end() && components->is_array())
      for (const auto& component : *components)
        if (component.is_object()) CheckComponent(component, entry, index, file, balanceFolder);
}

}  // namespace ContentBuilder
