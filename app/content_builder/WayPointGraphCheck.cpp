#include "app/content_builder/WayPointGraphCheck.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace ContentBuilder {

namespace {

constexpr const char* InstallerName = "PathServiceInstaller";
constexpr const char* ComponentName = "WayPoint";
constexpr const char* LinksField = "ConnectedWayPoints";

// What the check needs to know of one WayPoint component of the scene.
struct WayPointEntry {
  std::string Path;  // its object's path from the scene root, as the game names objects
  bool Active = true;  // the object and all its ancestors are active
  const nlohmann::json* Fields = nullptr;
  const nlohmann::json* Graph = nullptr;  // the scene root object it lies under
};

void Collect(const nlohmann::json& object, const std::string& parentPath, bool parentActive,
             const nlohmann::json* graph, std::vector<WayPointEntry>& wayPoints, std::map<int, size_t>& at) {
  if (!object.is_object()) return;
  std::string name = object.value("name", std::string("GameObject"));
  std::string path = parentPath.empty() ? name : parentPath + "/" + name;
  bool active = parentActive && object.value("active", true);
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
        wayPoints.push_back({path, active, fields, graph});
        if (id != 0) at[id] = wayPoints.size() - 1;
        // The scene reader hands a link to an object over to that object's first WayPoint.
        if (objectId != 0 && !at.contains(objectId)) at[objectId] = wayPoints.size() - 1;
      }
    }
  }
  if (auto children = object.find("children"); children != object.end() && children->is_array())
    for (const auto& child : *children) Collect(child, path, active, graph, wayPoints, at);
}

int RefId(const nlohmann::json& entry) {
  if (entry.is_object() && entry.contains("ref") && entry["ref"].is_number_integer()) return entry["ref"].get<int>();
  return 0;
}

// Whether the waypoint with `fields` links to the entry at `target`.
bool LinksTo(const nlohmann::json& fields, size_t target, const std::map<int, size_t>& at) {
  auto links = fields.find(LinksField);
  if (links == fields.end() || !links->is_array()) return false;
  return std::any_of(links->begin(), links->end(), [&](const nlohmann::json& e) {
    auto found = at.find(RefId(e));
    return found != at.end() && found->second == target;
  });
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
  std::map<int, size_t> wayPointAt;
  for (const auto& object : scene["objects"]) Collect(object, "", true, &object, wayPoints, wayPointAt);

  for (const std::string& rootName : roots) {
    const nlohmann::json* root = nullptr;
    for (const auto& object : scene["objects"])
      if (object.is_object() && object.value("name", "") == rootName) {
        root = &object;
        break;
      }
    if (!root) fail(std::string(InstallerName) + ": the scene has no root object \"" + rootName + "\"");

    for (size_t self = 0; self < wayPoints.size(); ++self) {
      const WayPointEntry& wayPoint = wayPoints[self];
      // An inactive waypoint is no node; whoever links to it is reported instead.
      if (wayPoint.Graph != root || !wayPoint.Active) continue;
      auto links = wayPoint.Fields->find(LinksField);
      if (links == wayPoint.Fields->end()) continue;
      const std::string where = wayPoint.Path + " field \"" + LinksField + "\"";
      if (!links->is_array()) fail(where + ": expected an array of references");
      for (size_t i = 0; i < links->size(); ++i) {
        const std::string entry = where + "[" + std::to_string(i) + "]";
        int id = RefId((*links)[i]);
        auto found = wayPointAt.find(id);
        if (found == wayPointAt.end() || wayPoints[found->second].Graph != root)
          fail(entry + ": is not a reference to a WayPoint of the graph under \"" + rootName + "\"");
        const WayPointEntry& other = wayPoints[found->second];
        if (!other.Active) fail(entry + ": points to the inactive waypoint " + other.Path);
        if (!LinksTo(*other.Fields, self, wayPointAt))
          fail(entry + ": the link is not authored on both ends (" + other.Path + " does not link back)");
      }
    }
  }
}

}  // namespace ContentBuilder
