#include "app/content_builder/WayPointGraphCheck.h"

#include <nlohmann/json.hpp>

#include <unordered_map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "kernel/Path/WayPointGraphCheck.h"
#include "platform/core/Math.h"

namespace ContentBuilder {

namespace {

using Game::Managers::PathService::CheckWayPointGraph;
using Game::Managers::PathService::WayPointGraphOutline;

constexpr const char* InstallerName = "PathServiceInstaller";
constexpr const char* ComponentName = "WayPoint";
constexpr const char* LinksField = "ConnectedWayPoints";

// One object's own place under its parent, as the scene reader takes it (a malformed entry is the
// reader's to refuse; it counts as none here).
struct Place {
  Engine::Vec3 Position;
  Engine::Quat Rotation;
  Engine::Vec3 LocalScale{1, 1, 1};
  const Place* Parent = nullptr;

  // Where a point of this object's own space stands in the scene, as the game's objects work it out.
  Engine::Vec3 InScene(Engine::Vec3 p) const {
    for (const Place* o = this; o; o = o->Parent) p = o->Rotation.Rotate(Scale(p, o->LocalScale)) + o->Position;
    return p;
  }
};

bool ReadVec3(const nlohmann::json& object, const char* key, Engine::Vec3& into) {
  auto found = object.find(key);
  if (found == object.end() || !found->is_array() || found->size() != 3) return false;
  for (const auto& c : *found)
    if (!c.is_number()) return false;
  into = {(*found)[0].get<float>(), (*found)[1].get<float>(), (*found)[2].get<float>()};
  return true;
}

Place PlaceOf(const nlohmann::json& object, const Place* parent) {
  Place place;
  place.Parent = parent;
  ReadVec3(object, "position", place.Position);
  ReadVec3(object, "scale", place.LocalScale);
  if (auto rotation = object.find("rotation"); rotation != object.end()) {
    Engine::Vec3 euler;
    if (rotation->is_number())
      place.Rotation = Engine::Quat::FromZDegrees(rotation->get<float>());
    else if (ReadVec3(object, "rotation", euler))
      place.Rotation = Engine::Quat::FromEulerDegrees(euler);
  }
  return place;
}

// What the check needs to know of one WayPoint component of the scene.
struct WayPointEntry {
  std::string Path;  // its object's path from the scene root, as the game names objects
  bool Active = true;  // the object and all its ancestors are active
  const nlohmann::json* Fields = nullptr;
  const nlohmann::json* Graph = nullptr;  // the scene root object it lies under
  Engine::Vec3 Position;  // where its object stands in the scene
};

// The places of the objects walked so far: each object's place outlives the walk below it.
using Places = std::vector<std::unique_ptr<Place>>;

void Collect(const nlohmann::json& object, const std::string& parentPath, bool parentActive, const Place* parent,
             const nlohmann::json* graph, std::vector<WayPointEntry>& wayPoints, std::unordered_map<int, size_t>& at,
             Places& places) {
  if (!object.is_object()) return;
  std::string name = object.value("name", std::string("GameObject"));
  std::string path = parentPath.empty() ? name : parentPath + "/" + name;
  bool active = parentActive && object.value("active", true);
  const Place* place = places.emplace_back(std::make_unique<Place>(PlaceOf(object, parent))).get();
  const int objectId = object.contains("id") && object["id"].is_number_integer() ? object["id"].get<int>() : 0;
  if (auto components = object.find("components"); components != object.end() && components->is_array()) {
    for (const auto& component : *components) {
      bool isWayPoint = component.is_object() && component.value("type", "") == ComponentName;
      int id = component.is_object() && component.contains("id") && component["id"].is_number_integer()
                   ? component["id"].get<int>()
                   : 0;
      if (isWayPoint) {
        static const nlohmann::json noFields = nlohmann::json::object();
        const nlohmann::json* fields = component.contains("fields") ? &component["fields"] : &noFields;
        wayPoints.push_back({path, active, fields, graph, place->InScene({})});
        if (id != 0) at[id] = wayPoints.size() - 1;
        // The scene reader hands a link to an object over to that object's first WayPoint.
        if (objectId != 0 && !at.contains(objectId)) at[objectId] = wayPoints.size() - 1;
      }
    }
  }
  if (auto children = object.find("children"); children != object.end() && children->is_array())
    for (const auto& child : *children) Collect(child, path, active, place, graph, wayPoints, at, places);
}

int RefId(const nlohmann::json& entry) {
  if (entry.is_object() && entry.contains("ref") && entry["ref"].is_number_integer()) return entry["ref"].get<int>();
  return 0;
}

}  // namespace

void CheckWayPointGraphs(const nlohmann::json& scene, const std::filesystem::path& file) {
  auto fail = [&file](const std::string& what) { throw std::runtime_error(file.string() + ": " + what); };
  if (!scene.contains("context") || !scene["context"].is_object()) return;
  const auto& installers = scene["context"].value("installers", nlohmann::json::array());
  if (!installers.is_array() || !scene.contains("objects") || !scene["objects"].is_array()) return;

  std::vector<std::string> roots;
  for (const auto& installer : installers) {
    if (installer == InstallerName) {
      roots.emplace_back("WayPoints");
    } else if (installer.is_object() && installer.value("type", "") == InstallerName) {
      const auto& settings = installer.value("settings", nlohmann::json::object());
      roots.push_back(settings.is_object() ? settings.value("Root", std::string("WayPoints")) : "WayPoints");
    }
  }
  if (roots.empty()) return;

  std::vector<WayPointEntry> wayPoints;
  std::unordered_map<int, size_t> wayPointAt;
  Places places;
  for (const auto& object : scene["objects"]) Collect(object, "", true, nullptr, &object, wayPoints, wayPointAt, places);

  for (const std::string& rootName : roots) {
    const nlohmann::json* root = nullptr;
    for (const auto& object : scene["objects"])
      if (object.is_object() && object.value("name", "") == rootName) {
        root = &object;
        break;
      }
    if (!root) fail(std::string(InstallerName) + ": the scene has no root object \"" + rootName + "\"");

    // The graph's nodes are the active waypoints under the root, in scene order, as the game takes them.
    std::vector<int> nodeOf(wayPoints.size(), -1);
    WayPointGraphOutline outline;
    for (size_t i = 0; i < wayPoints.size(); ++i)
      if (wayPoints[i].Graph == root && wayPoints[i].Active) {
        nodeOf[i] = static_cast<int>(outline.Nodes.size());
        outline.Nodes.push_back({wayPoints[i].Path, wayPoints[i].Position, {}});
      }
    for (size_t self = 0; self < wayPoints.size(); ++self) {
      // An inactive waypoint is no node; whoever links to it is reported instead.
      if (nodeOf[self] < 0) continue;
      const WayPointEntry& wayPoint = wayPoints[self];
      auto links = wayPoint.Fields->find(LinksField);
      if (links == wayPoint.Fields->end()) continue;
      const std::string where = wayPoint.Path + " field \"" + LinksField + "\"";
      if (!links->is_array()) fail(where + ": expected an array of references");
      auto& nodeLinks = outline.Nodes[static_cast<size_t>(nodeOf[self])].Links;
      nodeLinks.reserve(links->size());
      for (size_t i = 0; i < links->size(); ++i) {
        const std::string entry = where + "[" + std::to_string(i) + "]";
        int id = RefId((*links)[i]);
        auto found = wayPointAt.find(id);
        if (found == wayPointAt.end() || wayPoints[found->second].Graph != root)
          fail(entry + ": is not a reference to a WayPoint of the graph under \"" + rootName + "\"");
        const WayPointEntry& other = wayPoints[found->second];
        if (!other.Active) fail(entry + ": points to the inactive waypoint " + other.Path);
        nodeLinks.push_back(nodeOf[found->second]);
      }
    }
    // Links on both ends and costs a search can hold: the game refuses the level in the same words.
    if (std::string fault = CheckWayPointGraph(outline); !fault.empty()) fail(fault);
  }
}

}  // namespace ContentBuilder
