/*
 * Checks the state references of the portals in a scene and throws at the first bad one.
 * CheckMapPortals goes through the object tree twice with ForEachObject: the first pass collects
 * the integer ids, the second tests the portals against them. One pass would not do, since a
 * portal may refer to an object that comes later in the scene.
 */
#include "app/content_builder/MapPortalCheck.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include <set>
#include <stdexcept>
#include <string>

namespace fs = std::filesystem;

namespace ContentBuilder {

namespace {

constexpr std::size_t PortalStates = 3;

std::string NameOf(const nlohmann::json& object) {
  return object.contains("name") && object["name"].is_string() ? object["name"].get<std::string>() : std::string();
}

// Visits a parent before its children. "children" is handed on unchecked because the recursive
// call returns at once for anything but an array. An object without a string name leaves an empty
// part in the path, as in "Map/".
template <class Visit>
void ForEachObject(const nlohmann::json& objects, const std::string& parent, Visit&& visit) {
  if (!objects.is_array()) return;
  for (const nlohmann::json& object : objects) {
    if (!object.is_object()) continue;
    const std::string path = parent.empty() ? NameOf(object) : parent + "/" + NameOf(object);
    visit(object, path);
    if (object.contains("children")) ForEachObject(object["children"], path, visit);
  }
}

[[noreturn]] void Refuse(const fs::path& file, const std::string& path, const std::string& what) {
  throw std::runtime_error(fmt::format("{}: object \"{}\" field \"StateList\": {}", file.string(), path, what));
}

}  // namespace

void CheckMapPortals(const nlohmann::json& scene, const fs::path& file) {
  if (!scene.is_object() || !scene.contains("objects")) return;
  std::set<int> objectIds;
  ForEachObject(scene["objects"], "", [&](const nlohmann::json& object, const std::string&) {
    if (object.contains("id") && object["id"].is_number_integer()) objectIds.insert(object["id"].get<int>());
  });
  ForEachObject(scene["objects"], "", [&](const nlohmann::json& object, const std::string& path) {
    if (!object.contains("components") || !object["components"].is_array()) return;
    for (const nlohmann::json& component : object["components"]) {
      if (!component.is_object() || component.value("type", "") != "MapPortal") continue;
      const nlohmann::json* fields = component.contains("fields") ? &component["fields"] : nullptr;
      if (!fields || !fields->is_object() || !fields->contains("StateList"))
        Refuse(file, path, "a portal names its three states (closed, opening, open)");
      const nlohmann::json& states = (*fields)["StateList"];
      if (!states.is_array() || states.size() != PortalStates)
        Refuse(file, path,
               fmt::format("a portal names exactly {} states (closed, opening, open), not {}", PortalStates,
                           states.is_array() ? std::to_string(states.size()) : std::string("a non-list")));
      // Only existence is tested: two states may name the same object, and the index in the
      // message counts from 0.
      for (std::size_t i = 0; i < states.size(); ++i) {
        const nlohmann::json& state = states[i];
        // The type tests must come before get<int>() below. A state {"ref": 17} passes only if
        // some object, at any depth, has the id 17.
        const bool isRef = state.is_object() && state.contains("ref") && state["ref"].is_number_integer();
        if (!isRef || !objectIds.contains(state["ref"].get<int>()))
          Refuse(file, path, fmt::format("state {} is no object of the scene", i));
      }
    }
  });
}

}  // namespace ContentBuilder
