#include "platform/core/SceneData.h"

#include <nlohmann/json.hpp>

#include <utility>

namespace Engine {

namespace {

// Whether no object or array of `json` lies deeper than `maxDepth`, `json` itself being level 1.
// Walked with a stack of our own, since the data is as deep as whoever wrote it liked.
bool DepthWithin(const nlohmann::json& json, int maxDepth) {
  std::vector<std::pair<const nlohmann::json*, int>> pending{{&json, 1}};
  while (!pending.empty()) {
    auto [value, depth] = pending.back();
    pending.pop_back();
    if (!value->is_structured()) continue;
    if (depth > maxDepth) return false;
    for (const auto& child : *value) pending.emplace_back(&child, depth + 1);
  }
  return true;
}

// Data that places templates, expanded into plain objects, or refused when no template can be read.
std::optional<nlohmann::json> WithoutPlacements(const nlohmann::json& json, const std::string& sourcePath,
                                                int maxDepth, const ScenePlacements::TemplateReader* templates) {
  if (!ScenePlacements::HasPlacements(json)) return std::nullopt;
  if (!templates) throw SceneDataError(sourcePath + ": places templates, but no template can be read here");
  nlohmann::json expanded = ScenePlacements::Expand(json, sourcePath, *templates, maxDepth);
  CheckJsonDepth(expanded, sourcePath, maxDepth);
  return expanded;
}

Vec3 ReadVec3(const nlohmann::json& j, const std::string& where) {
  if (!j.is_array() || j.size() < 2 || j.size() > 3) throw SceneDataError(where + ": expected [x, y] or [x, y, z]");
  return {j[0].get<float>(), j[1].get<float>(), j.size() == 3 ? j[2].get<float>() : 0.0f};
}

const nlohmann::json& Empty() {
  static const nlohmann::json empty = nlohmann::json::array();
  return empty;
}

ObjectData ReadObject(const nlohmann::json& j, const std::string& file, const std::string& parentPath) {
  if (!j.is_object()) throw SceneDataError(file + ": object entry under '" + parentPath + "' is not a JSON object");
  ObjectData o;
  o.Name = j.value("name", std::string("GameObject"));
  std::string path = parentPath.empty() ? o.Name : parentPath + "/" + o.Name;
  std::string where = file + ": " + path;
  try {
    o.LocalId = j.value("id", 0);
    o.Active = j.value("active", true);
    o.Tag = j.value("tag", std::string());
    o.Layer = j.value("layer", 0);
    o.Static = j.value("static", false);
    if (j.contains("position")) o.Position = ReadVec3(j["position"], where + " position");
    if (j.contains("scale")) o.Scale = ReadVec3(j["scale"], where + " scale");
    if (j.contains("rotation")) {
      const auto& r = j["rotation"];
      if (r.is_number())
        o.Rotation = Quat::FromZDegrees(r.get<float>());
      else
        o.Rotation = Quat::FromEulerDegrees(ReadVec3(r, where + " rotation"));
    }
    if (j.contains("context")) o.Context = j["context"];
    // Walked in place: a copy of the subtree at every level made deep trees cost the square of their size.
    auto components = j.find("components");
    for (const auto& c : components != j.end() ? *components : Empty()) {
      ComponentData cd;
      if (!c.contains("type") || !c["type"].is_string())
        throw SceneDataError(where + ": a component has no \"type\"");
      cd.Type = c["type"].get<std::string>();
      cd.LocalId = c.value("id", 0);
      if (c.contains("fields")) cd.Fields = c["fields"];
      o.Components.push_back(std::move(cd));
    }
    auto children = j.find("children");
    for (const auto& child : children != j.end() ? *children : Empty())
      o.Children.push_back(ReadObject(child, file, path));
  } catch (const nlohmann::json::exception& e) {
    throw SceneDataError(where + ": " + e.what());
  }
  return o;
}

}  // namespace

// The object walk below recurses once per level, and copying a value recurses too: both are only
// safe on data whose depth is bounded.
void CheckJsonDepth(const nlohmann::json& json, const std::string& sourcePath, int maxDepth) {
  if (!DepthWithin(json, maxDepth))
    throw SceneDataError(sourcePath + ": nested too deeply (more than " + std::to_string(maxDepth) + " levels)");
}

SceneData ParseSceneData(const nlohmann::json& authored, const std::string& sourcePath, int maxDepth,
                         const ScenePlacements::TemplateReader* templates) {
  if (!authored.is_object()) throw SceneDataError(sourcePath + ": a scene file holds one JSON object");
  CheckJsonDepth(authored, sourcePath, maxDepth);
  const std::optional<nlohmann::json> expanded = WithoutPlacements(authored, sourcePath, maxDepth, templates);
  const nlohmann::json& json = expanded ? *expanded : authored;
  int format = json.value("format", 0);
  if (format != SceneData::Format)
    throw SceneDataError(sourcePath + ": scene format " + std::to_string(format) + " is not " +
                         std::to_string(SceneData::Format));
  SceneData scene;
  scene.SourcePath = sourcePath;
  scene.Name = json.value("name", std::string());
  if (json.contains("context")) scene.Context = json["context"];
  auto objects = json.find("objects");
  for (const auto& o : objects != json.end() ? *objects : Empty())
    scene.Objects.push_back(ReadObject(o, sourcePath, ""));
  return scene;
}

SceneData ParseSceneText(std::string_view text, const std::string& sourcePath, int maxDepth,
                         const ScenePlacements::TemplateReader* templates) {
  nlohmann::json json;
  try {
    json = nlohmann::json::parse(text);
  } catch (const nlohmann::json::exception& e) {
    throw SceneDataError(sourcePath + ": " + e.what());
  }
  // nlohmann's parser keeps a stack of its own and takes any depth; what comes after it must be spared.
  return ParseSceneData(json, sourcePath, maxDepth, templates);
}

PrefabData ParsePrefabData(const nlohmann::json& authored, const std::string& sourcePath, int maxDepth,
                           const ScenePlacements::TemplateReader* templates) {
  if (!authored.is_object()) throw SceneDataError(sourcePath + ": a template file holds one JSON object");
  CheckJsonDepth(authored, sourcePath, maxDepth);
  const std::optional<nlohmann::json> expanded = WithoutPlacements(authored, sourcePath, maxDepth, templates);
  const nlohmann::json& json = expanded ? *expanded : authored;
  PrefabData prefab;
  prefab.SourcePath = sourcePath;
  const auto& root = json.contains("root") ? json["root"] : json;
  prefab.Root = ReadObject(root, sourcePath, "");
  prefab.Name = prefab.Root.Name;
  return prefab;
}

}  // namespace Engine
