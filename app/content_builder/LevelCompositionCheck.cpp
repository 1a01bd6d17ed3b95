/*
 * Walks the JSON of scenes, prefabs and levels and throws at the first effect template or
 * installer list that breaks a rule. CheckLevelCompositionIn gathers the files and asks the shared
 * ExpandedContent for the expanded form. CheckEffectTemplates sends the objects of that document
 * through EffectWalk, which goes down through components, nested fields and children, while
 * CheckDeadlockInstaller looks only at the context of numbered level scenes. Nothing is returned:
 * coming back without an exception is the pass.
 */
#include "app/content_builder/LevelCompositionCheck.h"

#include <nlohmann/json.hpp>

#include <regex>
#include <stdexcept>
#include <string>

#include "app/content_builder/ContentFiles.h"
#include "app/content_builder/SceneExpansion.h"
#include "kernel/Settings/FXSettings.h"
#include "platform/core/SceneData.h"

namespace ContentBuilder {

namespace fs = std::filesystem;

namespace {

// Matched by exact key, so the spelling here has to be the one the content uses; a field left out
// of this list goes unchecked.
constexpr const char* EffectFields[] = {"OnFinished", "OnStarted", "OnProcessed", "OnBonusApplyed"};

std::string PathOf(const nlohmann::json& object, const std::string& parentPath) {
  std::string name = object.value("name", std::string("GameObject"));
  return parentPath.empty() ? name : parentPath + "/" + name;
}

// Holds references only, so the file name and the content must outlive the walk.
struct EffectWalk {
  const std::string& File;
  ExpandedContent& Content;

  // Takes `path` relative to the content folder. The existence test comes first, so a missing file
  // is reported with the object and field that name it.
  void CheckTemplate(const std::string& where, const std::string& field, const std::string& path) const {
    const fs::path templateFile = Content.Folder() / path;
    if (!fs::is_regular_file(templateFile))
      throw std::runtime_error(File + ": " + where + " field \"" + field + "\": the effect template \"" + path +
                               "\" is missing");
    const ExpandedScene& expanded = Content.Scene(templateFile);
    const auto prefab = std::make_shared<const Engine::PrefabData>(Engine::ParsePrefabData(expanded.Json, path));
    if (!Game::Entities::Settings::FXSettings::CheckTemplateHasFXPlayable(prefab))
      throw std::runtime_error(File + ": " + where + " field \"" + field + "\": the effect template \"" + path +
                               "\" has no particle system to play");
  }

  // FXSettings records may sit in a component's fields or in any record nested inside them.
  void Fields(const nlohmann::json& value, const std::string& where, const std::string& fieldPath) const {
    // Indexes and keys build up the field path of the message: an "FXSettings" in the first
    // element of "Steps" with a bad "OnStarted" is reported as "Steps[0].FXSettings.OnStarted".
    if (value.is_array()) {
      for (std::size_t i = 0; i < value.size(); ++i)
        Fields(value[i], where, fieldPath + "[" + std::to_string(i) + "]");
      return;
    }
    if (!value.is_object()) return;
    for (const auto& [key, inner] : value.items()) {
      const std::string field = fieldPath.empty() ? key : fieldPath + "." + key;
      // The walk stops at such a record and reads just its listed effects; an "FXSettings" that is
      // not an object is walked like another field.
      if (key == "FXSettings" && inner.is_object()) {
        for (const char* effect : EffectFields) {
          auto at = inner.find(effect);
          // An effect that is absent or null, or has no string "prefab", is accepted as no effect.
          if (at == inner.end() || !at->is_object()) continue;
          auto prefab = at->find("prefab");
          if (prefab != at->end() && prefab->is_string())
            CheckTemplate(where, field + "." + effect, prefab->get<std::string>());
        }
      } else {
        Fields(inner, where, field);
      }
    }
  }

  void Object(const nlohmann::json& object, const std::string& parentPath) const {
    if (!object.is_object()) return;
    const std::string path = PathOf(object, parentPath);
    if (auto components = object.find("components"); components != object.end() && components->is_array())
      for (const auto& component : *components)
        if (component.is_object())
          if (auto fields = component.find("fields"); fields != component.end()) Fields(*fields, path, "");
    if (auto children = object.find("children"); children != object.end() && children->is_array())
      for (const auto& child : *children) Object(child, path);
  }
};

// The whole name has to match: "level_12.json" is a level scene, "level_12.settings.json" is not.
bool IsLevelScene(const fs::path& file) {
  static const std::regex name("level_[0-9]+\\.json");
  return std::regex_match(file.filename().string(), name);
}

}  // namespace

void CheckEffectTemplates(const nlohmann::json& document, const fs::path& file, ExpandedContent& content) {
  if (!document.is_object()) return;
  const std::string name = file.filename().string();
  // The walk keeps a reference to `name`, which is why it is a local variable and not a temporary.
  const EffectWalk walk{name, content};
  // Scenes and levels hold an "objects" list, templates a single "root"; both shapes are accepted
  // here.
  if (auto objects = document.find("objects"); objects != document.end() && objects->is_array())
    for (const auto& object : *objects) walk.Object(object, "");
  if (auto root = document.find("root"); root != document.end()) walk.Object(*root, "");
}

void CheckDeadlockInstaller(const nlohmann::json& level, const fs::path& file) {
  const std::string stem = file.stem().string();
  if (!level.is_object()) return;
  auto context = level.find("context");
  if (context == level.end() || !context->is_object()) return;
  auto installers = context->find("installers");
  // An empty list counts as no installers and passes.
  if (installers == context->end() || !installers->is_array() || installers->empty()) return;
  for (const auto& installer : *installers) {
    // An installer is written either as a plain string or as an object with a "type".
    const nlohmann::json* type = installer.is_object() && installer.contains("type") ? &installer["type"] : &installer;
    if (type->is_string() && *type == "DeadlockManagerInstaller") return;
  }
  // For the stem "level_12" this gives "12". Without an underscore, npos + 1 wraps to 0 and the
  // whole stem is shown.
  throw std::runtime_error(file.filename().string() + ": level " + stem.substr(stem.find('_') + 1) +
                           " does not list the \"DeadlockManagerInstaller\" among its installers");
}

void CheckLevelCompositionIn(ExpandedContent& content) {
  const fs::path& contentFolder = content.Folder();
  const auto checkFile = [&](const fs::path& file, bool level) {
    const ExpandedScene& expanded = content.Scene(file);
    expanded.Checked([&] {
      CheckEffectTemplates(expanded.Json, file, content);
      if (level) CheckDeadlockInstaller(expanded.Json, file);
    });
  };
  for (const fs::path& file : JsonFiles(contentFolder / "scenes")) checkFile(file, false);
  for (const fs::path& file : JsonFiles(contentFolder / "prefabs", true)) checkFile(file, false);
  // The stem of "level_12.settings.json" is "level_12.settings", whose extension is ".settings",
  // so settings records are left out of the scene checks.
  for (const fs::path& file : JsonFiles(contentFolder / "levels", true))
    if (file.stem().extension() != ".settings") checkFile(file, IsLevelScene(file));
}

}  // namespace ContentBuilder
