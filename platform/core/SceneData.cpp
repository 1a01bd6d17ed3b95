#include "platform/core/SceneData.h"

namespace Engine {

namespace {

Vec3 ReadVec3(const nlohmann::json& j, const std::string& where) {
  if (!j.is_array() || j.size() < 2 || j.size() > 3) throw SceneDataError(where + ": expected [x, y] or [x, y, z]");
  return {j[0].get<float>(), j[1].get<float>(), j.size() == 3 ? j[2].get<float>() : 0.0f};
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
    for (const auto& c : j.value("components", nlohmann::json::array())) {
      ComponentData cd;
      if (!c.contains("type") || !c["type"].is_string())
        throw SceneDataError(where + ": a component has no \"type\"");
      cd.Type = c["type"].get<std::string>();
      cd.LocalId = c.value("id", 0);
      if (c.contains("fields")) cd.Fields = c["fields"];
      o.Components.push_back(std::move(cd));
    }
    for (const auto& child : j.value("children", nlohmann::json::array()))
      o.Children.push_back(ReadObject(child, file, path));
  } catch (const nlohmann::json::exception& e) {
    throw SceneDataError(where + ": " + e.what());
  }
  return o;
}

}  // namespace

SceneData ParseSceneData(const nlohmann::json& json, const std::string& sourcePath) {
  if (!json.is_object()) throw SceneDataError(sourcePath + ": a scene file holds one JSON object");
  int format = json.value("format", 0);
  if (format != SceneData::Format)
    throw SceneDataError(sourcePath + ": scene format " + std::to_string(format) + " is not " +
                         std::to_string(SceneData::Format));
  SceneData scene;
  scene.SourcePath = sourcePath;
  scene.Name = json.value("name", std::string());
  if (json.contains("context")) scene.Context = json["context"];
  for (const auto& o : json.value("objects", nlohmann::json::array()))
    scene.Objects.push_back(ReadObject(o, sourcePath, ""));
  return scene;
}

SceneData ParseSceneText(std::string_view text, const std::string& sourcePath) {
  nlohmann::json json;
  try {
    json = nlohmann::json::parse(text);
  } catch (const nlohmann::json::exception& e) {
    throw SceneDataError(sourcePath + ": " + e.what());
  }
  return ParseSceneData(json, sourcePath);
}

PrefabData ParsePrefabData(const nlohmann::json& json, const std::string& sourcePath) {
  if (!json.is_object()) throw SceneDataError(sourcePath + ": a template file holds one JSON object");
  PrefabData prefab;
  prefab.SourcePath = sourcePath;
  const auto& root = json.contains("root") ? json["root"] : json;
  prefab.Root = ReadObject(root, sourcePath, "");
  prefab.Name = prefab.Root.Name;
  return prefab;
}

}  // namespace Engine
