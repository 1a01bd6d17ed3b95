/*
 * Resolves a scene name by a linear search of the bundle's scene list, then loads by the path
 * found; Contains and Load share that search, so they agree on what exists.
 */
#include "platform/bundle/SceneSource.h"

#include "platform/bundle/AssetBundle.h"
#include "platform/bundle/detail/EntryPath.h"

namespace Bundle {

std::optional<std::string> SceneSource::FindScenePath(std::string_view name) const {
  std::string wanted = detail::LowerPath(name);
  for (auto& path : _bundle.GetAllScenePaths()) {
    std::string lower = detail::LowerPath(path);
    // Both sides are lower-case here, but the path goes back in its stored spelling.
    if (lower == wanted || detail::PathStem(lower) == wanted) return path;
  }
  return std::nullopt;
}

bool SceneSource::Contains(std::string_view name) const { return FindScenePath(name).has_value(); }

Engine::SceneData SceneSource::Load(std::string_view name) const {
  auto path = FindScenePath(name);
  if (!path) throw Engine::SceneDataError("bundle \"" + _bundle.Name() + "\" holds no scene \"" + std::string(name) + "\"");
  std::string error;
  auto data = _bundle.LoadScene(*path, &error);
  if (!data) throw Engine::SceneDataError(error);
  return std::move(*data);
}

}  // namespace Bundle
