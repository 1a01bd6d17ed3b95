/*
 * Validates the cabinet items in a scene's JSON and throws at the first rule that is broken. The
 * object tree is read twice: Index records each non-negative id with its object and path, then
 * Walk looks for item components and passes them to CheckItem, which resolves target references
 * through that index. The first pass must finish before the second starts, because an item may
 * refer to an object that stands later in the tree. A scene without an objects array passes.
 */
#include "app/content_builder/CabinetContentCheck.h"

#include <nlohmann/json.hpp>

#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>

namespace fs = std::filesystem;

namespace ContentBuilder {

namespace {

// Compared letter for letter with the type text in the scene data; respelling it here alone would
// make Walk match nothing, and the check would pass silently.
constexpr std::string_view ItemType = "UiCabinetIntemController";

// Object points into the scene JSON and owns nothing, so an entry is valid only while that
// document lives unchanged.
struct Placed {
  const nlohmann::json* Object = nullptr;
  std::string Path;
};

std::string TypeOf(const nlohmann::json& component) {
  return component.is_object() ? component.value("type", std::string()) : std::string();
}

// A missing list and one that is no array both give null, so callers need a single test before
// they iterate.
const nlohmann::json* Components(const nlohmann::json& object) {
  const auto it = object.find("components");
  return it != object.end() && it->is_array() ? &*it : nullptr;
}

bool Has(const nlohmann::json& object, std::string_view type) {
  if (const nlohmann::json* components = Components(object))
    for (const auto& component : *components)
      if (TypeOf(component) == type) return true;
  return false;
}

class Checker {
 public:
  // Both arguments are kept by reference and must outlive the checker.
  Checker(const nlohmann::json& scene, const fs::path& file) : _scene(scene), _file(file) {}

  void Run() {
    const auto objects = _scene.find("objects");
    if (objects == _scene.end() || !objects->is_array()) return;
    for (const auto& object : *objects) Index(object, "");
    for (const auto& object : *objects) Walk(object, "");
  }

 private:
  // Being noreturn, it lets callers use a pointer or iterator straight after the test that rejects
  // it.
  [[noreturn]] void Bad(const std::string& path, std::string_view type, std::string_view field,
                        const std::string& why) const {
    throw std::runtime_error(_file.string() + ": object \"" + path + "\" (" + std::string(type) + ") field \"" +
                             std::string(field) + "\": " + why);
  }

  static std::string PathOf(const nlohmann::json& object, const std::string& parentPath) {
    // CheckLooks builds a child's path before it tests the child's kind, so a non-object has to be
    // accepted here and gets an empty name.
    const std::string name = object.is_object() ? object.value("name", std::string()) : std::string();
    return parentPath.empty() ? name : parentPath + "/" + name;
  }

  void Index(const nlohmann::json& object, const std::string& parentPath) {
    if (!object.is_object()) return;
    const std::string path = PathOf(object, parentPath);
    // Objects and components share one id map, and a component's id leads to the object that
    // carries it. A missing id reads as -1 and is not stored; a repeated id keeps the entry
    // indexed last.
    if (long long id = object.value("id", -1LL); id >= 0) _ids[id] = {&object, path};
    if (const nlohmann::json* components = Components(object))
      for (const auto& component : *components)
        if (component.is_object())
          if (long long id = component.value("id", -1LL); id >= 0) _ids[id] = {&object, path};
    if (auto children = object.find("children"); children != object.end() && children->is_array())
      for (const auto& child : *children) Index(child, path);
  }

  // The ids of the scene's cabinet settings; read once, on the first item met.
  const std::set<std::string>& ItemIds(const std::string& itemPath) {
    // The optional being set marks the settings as read, so an empty set is a valid cached answer
    // and is not collected again.
    if (_itemIds) return *_itemIds;
    _itemIds.emplace();
    bool found = false;
    const auto context = _scene.find("context");
    if (context != _scene.end() && context->is_object())
      if (auto installers = context->find("installers"); installers != context->end() && installers->is_array())
        for (const auto& installer : *installers) {
          if (!installer.is_object() || installer.value("type", std::string()) != "CabinetManagerInstaller") continue;
          // Set before the settings are examined: an installer with unusable settings leaves the
          // set empty, and the item then fails on its name instead of on a missing installer. Ids
          // of several installers are merged.
          found = true;
          const auto settings = installer.find("settings");
          if (settings == installer.end() || !settings->is_object()) continue;
          const auto items = settings->find("ItemSettings");
          if (items == settings->end() || !items->is_array()) continue;
          for (const auto& item : *items)
            if (item.is_object() && item.contains("Id") && item["Id"].is_string()) _itemIds->insert(item["Id"].get<std::string>());
        }
    // Raised only when an item asks for the ids, so a scene without cabinet items needs no
    // installer.
    if (!found) Bad(itemPath, ItemType, "name", "a cabinet item in a scene without cabinet settings (CabinetManagerInstaller)");
    return *_itemIds;
  }

  // Every sprite at or below `object` belongs to the old or the new look.
  void CheckLooks(const nlohmann::json& object, const std::string& path) const {
    if (!object.is_object()) return;
    // The CabinetComponent must sit on the same object as the sprite; one on a parent does not
    // cover its children.
    if (Has(object, "SpriteRenderer") && !Has(object, "CabinetComponent"))
      Bad(path, "SpriteRenderer", "CabinetComponent", "a sprite of a cabinet item needs a CabinetComponent (Old or New)");
    if (auto children = object.find("children"); children != object.end() && children->is_array())
      for (const auto& child : *children) CheckLooks(child, PathOf(child, path));
  }

  void CheckItem(const nlohmann::json& object, const nlohmann::json& component, const std::string& path) {
    const std::string name = object.value("name", std::string());
    // The name tested is that of the object carrying the component, and the comparison is exact,
    // including case.
    if (!ItemIds(path).count(name))
      Bad(path, ItemType, "name", "\"" + name + "\" is no Id of the scene's cabinet settings");
    const auto fields = component.find("fields");
    const nlohmann::json* targets = nullptr;
    if (fields != component.end() && fields->is_object())
      if (auto it = fields->find("TargetObjects"); it != fields->end()) targets = &*it;
    if (!targets || !targets->is_array() || targets->size() < 2)
      Bad(path, ItemType, "TargetObjects", "a cabinet item needs at least two target objects");
    for (const auto& target : *targets) {
      // Index stores no negative id, so a malformed reference stays at -1 and ends in the same
      // error as an id nobody has.
      long long ref = -1;
      if (target.is_object())
        if (auto it = target.find("ref"); it != target.end() && it->is_number_integer()) ref = it->get<long long>();
      const auto placed = _ids.find(ref);
      if (placed == _ids.end()) Bad(path, ItemType, "TargetObjects", "refers to no object of the scene");
      // The error path starts from the target's own place in the scene, not from the item that
      // refers to it.
      CheckLooks(*placed->second.Object, placed->second.Path);
    }
  }

  void Walk(const nlohmann::json& object, const std::string& parentPath) {
    if (!object.is_object()) return;
    const std::string path = PathOf(object, parentPath);
    if (const nlohmann::json* components = Components(object))
      for (const auto& component : *components)
        if (TypeOf(component) == ItemType) CheckItem(object, component, path);
    if (auto children = object.find("children"); children != object.end() && children->is_array())
      for (const auto& child : *children) Walk(child, path);
  }

  const nlohmann::json& _scene;
  const fs::path& _file;
  // Filled completely by Index before Walk reads it.
  std::map<long long, Placed> _ids;
  std::optional<std::set<std::string>> _itemIds;
};

}  // namespace

void CheckCabinetItems(const nlohmann::json& scene, const fs::path& file) { Checker(scene, file).Run(); }

}  // namespace ContentBuilder
