/*
 * Turns a path into text, and that text into a template or a settings record. Added sources are
 * asked before the packaged data. Templates are cached and shared, while records are read and
 * parsed anew on each call.
 */
#include "platform/core/Assets.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>

#include "platform/core/PackagedData.h"
#include "platform/core/SceneData.h"

namespace Engine {

namespace {
std::string Lower(std::string_view s) {
  std::string out(s);
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
  return out;
}
}  // namespace

Assets::Assets(const IPackagedData& packaged) : _packaged(packaged) {}

// Inserting at the front means the source added last is asked first.
void Assets::AddSource(Source source) { _sources.insert(_sources.begin(), std::move(source)); }

std::optional<std::string> Assets::ReadText(std::string_view path) {
  for (auto& s : _sources)
    if (auto text = s(path)) return text;
  if (auto text = _packaged.ReadText(path)) return text;
  // Only the packaged data gets this lower-case retry; added sources see the path as the caller
  // wrote it.
  return _packaged.ReadText(Lower(path));
}

Prefab Assets::LoadPrefab(std::string_view path) {
  // "Prefabs/A.json" and "prefabs/a.json" share one cache entry.
  std::string key = Lower(path);
  if (auto it = _prefabs.find(key); it != _prefabs.end()) return it->second;
  auto text = ReadText(path);
  if (!text) throw SceneDataError("Template not found: " + std::string(path));
  nlohmann::json json;
  try {
    json = nlohmann::json::parse(*text);
  } catch (const nlohmann::json::exception& e) {
    throw SceneDataError(std::string(path) + ": " + e.what());
  }
  // A template may place others, read from the same sources.
  const ScenePlacements::TemplateReader templates = [this](std::string_view file) { return ReadText(file); };
  // The cache is filled only after parsing succeeds, so a failed load is tried again next time.
  auto prefab = std::make_shared<const PrefabData>(ParsePrefabData(json, std::string(path), SceneData::MaxDepth, &templates));
  _prefabs.emplace(key, prefab);
  return prefab;
}

std::optional<nlohmann::json> Assets::LoadRecord(std::string_view path) {
  auto text = ReadText(path);
  if (!text) return std::nullopt;
  try {
    return nlohmann::json::parse(*text);
  } catch (const nlohmann::json::exception& e) {
    throw SceneDataError(std::string(path) + ": " + e.what());
  }
}

}  // namespace Engine
