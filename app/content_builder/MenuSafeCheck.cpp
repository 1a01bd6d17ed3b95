/*
 * Checks that a scene holds the objects its installers bind widgets to. CheckMenuSafe looks for
 * the canvas among the root objects, asks MenuSafe::NodesOf for the paths that belong to an
 * installer, and follows them below the canvas with Find. The first path that leads nowhere
 * throws.
 */
#include "app/content_builder/MenuSafeCheck.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include <stdexcept>
#include <string>
#include <string_view>

#include "map/MenuSafe/MenuSafe.h"

namespace ContentBuilder {

namespace {

// Looks at direct children only; among children of the same name the first is taken.
const nlohmann::json* ChildNamed(const nlohmann::json& object, std::string_view name) {
  if (!object.is_object() || !object.contains("children") || !object["children"].is_array()) return nullptr;
  for (const nlohmann::json& child : object["children"])
    if (child.is_object() && child.value("name", "") == name) return &child;
  return nullptr;
}

// The object at the "/"-separated `path` below `root`, or null.
const nlohmann::json* Find(const nlohmann::json& root, std::string_view path) {
  const nlohmann::json* object = &root;
  // For "Panel/Shop" the first round steps to "Panel" and leaves "Shop"; the second finds no
  // slash, steps to "Shop" and empties the path. An empty path gives the root itself.
  while (object && !path.empty()) {
    const size_t slash = path.find('/');
    object = ChildNamed(*object, path.substr(0, slash));
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  }
  return object;
}

std::string InstallerName(const nlohmann::json& entry) {
  if (entry.is_string()) return entry.get<std::string>();
  if (entry.is_object() && entry.contains("type") && entry["type"].is_string()) return entry["type"].get<std::string>();
  return {};
}

}  // namespace

void CheckMenuSafe(const nlohmann::json& scene, const std::filesystem::path& file) {
  if (!scene.contains("context") || !scene["context"].is_object()) return;
  const nlohmann::json& context = scene["context"];
  if (!context.contains("installers") || !context["installers"].is_array()) return;
  const nlohmann::json* canvas = nullptr;
  // Nested objects are not searched, and if several roots bear the name, the last one counts.
  if (scene.contains("objects") && scene["objects"].is_array())
    for (const nlohmann::json& object : scene["objects"])
      if (object.is_object() && object.value("name", "") == Game::UI::MenuSafe::CanvasName) canvas = &object;
  for (const nlohmann::json& entry : context["installers"]) {
    const std::string installer = InstallerName(entry);
    for (std::string_view path : Game::UI::MenuSafe::NodesOf(installer)) {
      // Without a canvas any listed path fails, but a scene whose installers list no paths passes
      // without one.
      if (canvas && Find(*canvas, path)) continue;
      throw std::runtime_error(fmt::format("{}: object \"{}/{}\" field \"installers\": {} binds a widget there, but the "
                                           "scene has no such object",
                                           file.string(), Game::UI::MenuSafe::CanvasName, path, installer));
    }
  }
}

}  // namespace ContentBuilder
