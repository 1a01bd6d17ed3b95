#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/JsonValue.h"
#include "platform/core/Math.h"
#include "platform/core/SceneDataError.h"
#include "platform/core/SceneDataFwd.h"
#include "platform/core/ScenePlacements.h"

namespace Engine {

struct ComponentData {
  std::string Type;
  int LocalId = 0;  // 0: not referenced
  JsonValue Fields = JsonValue::Object();
};

struct ObjectData {
  int LocalId = 0;
  std::string Name;
  bool Active = true;
  std::string Tag;
  int Layer = 0;
  bool Static = false;
  Vec3 Position;
  Quat Rotation;
  Vec3 Scale{1, 1, 1};
  std::vector<ComponentData> Components;
  std::vector<ObjectData> Children;
  // An object context: the installers of the object's own scope, as authored.
  JsonValue Context;
};

// Scene files: {"format": 1, "name": ..., "context": {"scope": "application"|"scene", "installers": [...]},
// "objects": [ObjectData...]}. Object: {"id", "name", "active", "tag", "layer", "static",
// "position": [x,y,z], "rotation": z-degrees or [x,y,z] euler degrees, "scale": [x,y,z],
// "components": [{"type", "id", "fields": {...}}], "children": [...], "context": {...}}.
struct SceneData {
  static constexpr int Format = 1;
  // Scene and template data may nest objects and arrays this deep, counted as brackets (the file's
  // own object is level 1); deeper data is refused whatever its source, packaged or downloaded.
  static constexpr int MaxDepth = 256;
  std::string Name;
  std::string SourcePath;  // for messages
  JsonValue Context;
  std::vector<ObjectData> Objects;
};

// A template: one object tree made into copies by Instantiate.
struct PrefabData {
  std::string Name;
  std::string SourcePath;
  ObjectData Root;
};

// Each throws SceneDataError naming `sourcePath`, also for data nested deeper than `maxDepth`. Placed
// templates are read through `templates` and expanded (ScenePlacements); data that places templates
// where no templates can be read is refused.
SceneData ParseSceneData(const nlohmann::json& json, const std::string& sourcePath, int maxDepth = SceneData::MaxDepth,
                         const ScenePlacements::TemplateReader* templates = nullptr);
SceneData ParseSceneText(std::string_view text, const std::string& sourcePath, int maxDepth = SceneData::MaxDepth,
                         const ScenePlacements::TemplateReader* templates = nullptr);
PrefabData ParsePrefabData(const nlohmann::json& json, const std::string& sourcePath, int maxDepth = SceneData::MaxDepth,
                           const ScenePlacements::TemplateReader* templates = nullptr);

// Throws SceneDataError naming `sourcePath` when an object or array of `json` lies deeper than
// `maxDepth`, `json` itself being level 1.
void CheckJsonDepth(const nlohmann::json& json, const std::string& sourcePath, int maxDepth);

}  // namespace Engine
