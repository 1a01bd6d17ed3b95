/*
 * Searches scenes, levels and templates for components with a "HighlightSettings" object and
 * throws when its shortest wait exceeds its longest. The folder-wide check feeds each expanded
 * document to the single-document check, which recurses through the objects and builds their path
 * for the message.
 */
#include "app/content_builder/HighlightSettingsCheck.h"
#include "app/content_builder/SceneExpansion.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <stdexcept>
#include <string>

#include "app/content_builder/ContentFiles.h"
#include "kernel/Settings/HighlightSettings.h"

namespace ContentBuilder {

namespace {

std::string PathOf(const nlohmann::json& object, const std::string& parentPath) {
  std::string name = object.value("name", std::string("GameObject"));
  return parentPath.empty() ? name : parentPath + "/" + name;
}

// The authored number, else the record's own default.
float Seconds(const nlohmann::json& settings, const char* key, float fallback) {
  // A value that is present but not a number counts as not authored, so the default is compared
  // instead.
  auto it = settings.find(key);
  return it != settings.end() && it->is_number() ? it->get<float>() : fallback;
}

// Only a "HighlightSettings" directly inside a component's fields is seen; components without one
// are skipped.
void CheckObject(const nlohmann::json& object, const std::string& parentPath, const std::string& file) {
  if (!object.is_object()) return;
  const std::string path = PathOf(object, parentPath);
  if (auto components = object.find("components"); components != object.end() && components->is_array())
    for (const auto& component : *components) {
      if (!component.is_object()) continue;
      auto fields = component.find("fields");
      if (fields == component.end() || !fields->is_object()) continue;
      auto highlight = fields->find("HighlightSettings");
      if (highlight == fields->end() || !highlight->is_object()) continue;
      const Game::Entities::Settings::HighlightSettings defaults;
      const float timeMin = Seconds(*highlight, "TimeMin", defaults.TimeMin);
      const float timeMax = Seconds(*highlight, "TimeMax", defaults.TimeMax);
      // Equal bounds pass. Defaults take part: with only TimeMin authored as 35, it is compared
      // with the default TimeMax of 30 and refused.
      if (timeMin > timeMax)
        throw std::runtime_error(fmt::format("{}: {} field \"HighlightSettings.TimeMin\": {} is above its TimeMax {}",
                                             file, path, timeMin, timeMax));
    }
  if (auto children = object.find("children"); children != object.end() && children->is_array())
    for (const auto& child : *children) CheckObject(child, path, file);
}

}  // namespace

// Scenes and levels keep a list under "objects" and templates a single "root"; whichever is
// present is walked.
void CheckHighlightSettings(const nlohmann::json& document, const std::filesystem::path& file) {
  if (!document.is_object()) return;
  const std::string name = file.filename().string();
  if (auto objects = document.find("objects"); objects != document.end() && objects->is_array())
    for (const auto& object : *objects) CheckObject(object, "", name);
  if (auto root = document.find("root"); root != document.end()) CheckObject(*root, "", name);
}

void CheckHighlightSettingsIn(ExpandedContent& content) {
  const std::filesystem::path& contentFolder = content.Folder();
  auto check = [&](const std::filesystem::path& file) {
    const ExpandedScene& scene = content.Scene(file);
    scene.Checked([&] { CheckHighlightSettings(scene.Json, file); });
  };
  for (const auto& file : JsonFiles(contentFolder / "scenes")) check(file);
  // Settings records lie beside the levels and are not object trees. For "5.settings.json" the
  // stem is "5.settings", whose own extension is ".settings", so the file is skipped.
  for (const auto& file : JsonFiles(contentFolder / "levels", true))
    if (file.stem().extension() != ".settings") check(file);
  for (const auto& file : JsonFiles(contentFolder / "prefabs", true)) check(file);
}

}  // namespace ContentBuilder
