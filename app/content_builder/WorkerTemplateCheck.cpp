/*
 * Checks worker templates while the content is built, so that a template without the parts its
 * installer needs stops the build with a message naming the file and the object.
 * CheckWorkerTemplateList takes the templates a scene lists, finds each under the content folder
 * and hands its expanded JSON to CheckWorkerTemplate. That function picks a WorkerKind by the
 * first known installer on the root, and the kind then decides which facade, view and pose
 * children are required. The first fault found is thrown, so one run reports one fault.
 */
#include "app/content_builder/WorkerTemplateCheck.h"
#include "app/content_builder/SceneExpansion.h"

#include <nlohmann/json.hpp>

#include <stdexcept>
#include <string>
#include <vector>

#include "app/content_builder/ContentFiles.h"

namespace ContentBuilder {

namespace {

// An entry is written either as a bare string or as an object with a string "type". Any other
// shape gives an empty string, which equals no installer or component name in the table below.
std::string TypeOf(const nlohmann::json& entry) {
  if (entry.is_string()) return entry.get<std::string>();
  if (entry.is_object() && entry.contains("type") && entry["type"].is_string()) return entry["type"].get<std::string>();
  return {};
}

// A missing or non-array "components" counts as having no components, so the caller reports the
// one it wanted by name.
bool HasComponent(const nlohmann::json& object, const std::string& type) {
  auto components = object.find("components");
  if (components == object.end() || !components->is_array()) return false;
  for (const auto& component : *components)
    if (TypeOf(component) == type) return true;
  return false;
}

// The pointer leads into `object` and lives only as long as it does; null means there is no
// children array.
const nlohmann::json* Children(const nlohmann::json& object) {
  auto children = object.find("children");
  return children != object.end() && children->is_array() ? &*children : nullptr;
}

// An object "Body" under "Worker" gives "Worker/Body". The root is passed an empty parent path, so
// its path has no leading slash.
std::string PathOf(const nlohmann::json& object, const std::string& parentPath) {
  const std::string name = object.value("name", std::string("GameObject"));
  return parentPath.empty() ? name : parentPath + "/" + name;
}

// The first object with a `viewType`, the root first, then depth first.
const nlohmann::json* FindView(const nlohmann::json& object, const std::string& path, const std::string& viewType,
                               std::string& viewPath) {
  if (!object.is_object()) return nullptr;
  if (HasComponent(object, viewType)) {
    // Written only on a match, and together with the returned pointer, so the path always belongs
    // to the view that was found.
    viewPath = path;
    return &object;
  }
  if (const auto* children = Children(object))
    for (const auto& child : *children)
      if (const auto* found = FindView(child, PathOf(child, path), viewType, viewPath)) return found;
  return nullptr;
}

// What each worker installer composes its worker from.
struct WorkerKind {
  std::string Installer;
  std::string Facade;
  std::string View;
  // Names the view's direct children must carry.
  std::vector<std::string> Poses;
};

// The table is built on the first call and kept until the program ends, so a pointer to one of its
// rows stays valid.
const std::vector<WorkerKind>& WorkerKinds() {
  static const std::vector<WorkerKind> kinds = {
      {"WorkerInstaller", "WorkerFacade", "WorkerView", {"up_right", "down_right", "down"}},
      {"VillagerInstaller", "WorkerFacade", "WorkerView", {"up_right", "down_right", "down"}},
      {"AdditionalWorkerInstaller", "AdditionalWorkerFacade", "AdditionalWorkerView", {"up_right", "down_right", "down"}},
      // The cloud is drawn facing down only.
      {"CloudInstaller", "WorkerFacade", "CloudView", {"down"}},
      {"DinosaurHungryInstaller", "WorkerFacade", "DinosaurHungryView", {"up_right", "down_right", "down"}},
  };
  return kinds;
}

}  // namespace

void CheckWorkerTemplate(const nlohmann::json& prefab, const std::string& file) {
  if (!prefab.is_object() || !prefab.contains("root") || !prefab["root"].is_object())
    throw std::runtime_error(file + ": a worker template needs a \"root\" object");
  const nlohmann::json& root = prefab["root"];
  const std::string rootPath = PathOf(root, "");
  const WorkerKind* kind = nullptr;
  // The first installer that matches a row wins, in the order of the template's list: with
  // "CloudInstaller" before "WorkerInstaller" the template is checked as a cloud and needs only
  // the "down" child. Installers not in the table are passed over.
  if (auto context = root.find("context"); context != root.end() && context->is_object())
    if (auto installers = context->find("installers"); installers != context->end() && installers->is_array())
      for (const auto& entry : *installers)
        for (const WorkerKind& one : WorkerKinds())
          if (!kind && TypeOf(entry) == one.Installer) kind = &one;
  if (!kind)
    throw std::runtime_error(file + ": " + rootPath + " field \"context\": no WorkerInstaller among its installers");
  if (!HasComponent(root, kind->Facade))
    throw std::runtime_error(file + ": " + rootPath + " field \"components\": no " + kind->Facade + " on the root");
  std::string viewPath;
  const nlohmann::json* view = FindView(root, rootPath, kind->View, viewPath);
  if (!view) throw std::runtime_error(file + ": " + rootPath + ": no " + kind->View + " on the root or below it");
  for (const std::string& pose : kind->Poses) {
    bool found = false;
    // Only direct children of the view count; a pose nested one object deeper is reported as
    // missing.
    if (const auto* children = Children(*view))
      for (const auto& child : *children) found = found || (child.is_object() && child.value("name", "") == pose);
    if (!found)
      throw std::runtime_error(file + ": " + viewPath + " field \"children\": the view has no child \"" + pose + "\"");
  }
}

void CheckWorkerTemplateList(const nlohmann::json& scene, const std::filesystem::path& file,
                             ExpandedContent& content) {
  if (!scene.is_object() || !scene.contains("context") || !scene["context"].is_object()) return;
  const nlohmann::json& context = scene["context"];
  auto installers = context.find("installers");
  if (installers == context.end() || !installers->is_array()) return;
  const std::string name = file.filename().string();
  for (const auto& entry : *installers) {
    // An entry given as a bare string carries no settings, so it lists no templates and is
    // skipped.
    if (TypeOf(entry) != "WorkerManagerInstaller" || !entry.is_object()) continue;
    // This is a copy, and `templates` below refers into it, so it has to outlive the loop over the
    // entries.
    const nlohmann::json settings = entry.value("settings", nlohmann::json::object());
    if (!settings.contains("WorkerTemplates")) continue;
    const auto& templates = settings["WorkerTemplates"];
    if (!templates.is_array())
      throw std::runtime_error(name + ": WorkerManagerInstaller field \"WorkerTemplates\": expected an array");
    for (std::size_t i = 0; i < templates.size(); ++i) {
      // Entries are counted from 1 in messages: index 0 reads "entry 1".
      const std::string where =
          name + ": WorkerManagerInstaller field \"WorkerTemplates\" entry " + std::to_string(i + 1);
      const auto& one = templates[i];
      if (!one.is_object() || !one.contains("prefab") || !one["prefab"].is_string())
        throw std::runtime_error(where + ": expected {\"prefab\": \"<path>\"}");
      const std::filesystem::path prefab = content.Folder() / one["prefab"].get<std::string>();
      // Tested before the template is expanded, so a missing file is reported with the scene and
      // the entry that name it.
      if (!std::filesystem::is_regular_file(prefab))
        throw std::runtime_error(where + ": no template " + one["prefab"].get<std::string>() + " in the content");
      const ExpandedScene& expanded = content.Scene(prefab);
      expanded.Checked([&] { CheckWorkerTemplate(expanded.Json, one["prefab"].get<std::string>()); });
    }
  }
}

}  // namespace ContentBuilder
