/*
 * Reads a content file, replaces its placements with the templates they name and keeps the result
 * for later callers. The expansion fetches templates through a callback bound to the content
 * folder, which answers with the file's text or with nothing.
 */
#include "app/content_builder/SceneExpansion.h"

#include <fstream>
#include <iterator>

#include "app/content_builder/ContentFiles.h"
#include "platform/core/SceneData.h"

namespace fs = std::filesystem;

namespace ContentBuilder {

Engine::ScenePlacements::TemplateReader ContentTemplates(const fs::path& contentFolder) {
  // The folder is captured by value, so the reader may outlive the argument it was made from.
  return [contentFolder](std::string_view path) -> std::optional<std::string> {
    const fs::path relative = fs::path(std::string(path)).lexically_normal();
    // The test works on the normalised text: "prefabs/../../x.json" becomes "../x.json" and is
    // refused, while "prefabs/a/../Bush.json" becomes "prefabs/Bush.json" and passes.
    if (relative.empty() || relative.is_absolute() || *relative.begin() == "..") return std::nullopt;
    const fs::path file = contentFolder / relative;
    if (!fs::is_regular_file(file)) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  };
}

ExpandedScene ReadExpandedScene(const fs::path& file, const fs::path& contentFolder) {
  ExpandedScene scene;
  scene.File = file;
  scene.Json = ReadJson(file);
  scene.HadPlacements = Engine::ScenePlacements::HasPlacements(scene.Json);
  // Without placements the JSON stays as read and Origins stays empty, so Checked() passes errors
  // on unchanged.
  if (scene.HadPlacements)
    scene.Json = Engine::ScenePlacements::Expand(scene.Json, file.string(), ContentTemplates(contentFolder),
                                                 Engine::SceneData::MaxDepth, &scene.Origins);
  return scene;
}

const ExpandedScene& ExpandedContent::Scene(const fs::path& file) {
  // Normalising lets "scenes/./a.json" and "scenes/a.json" share one entry.
  const std::string key = file.lexically_normal().generic_string();
  if (auto found = Scenes_.find(key); found != Scenes_.end()) return found->second;
  return Scenes_.emplace(key, ReadExpandedScene(file, Folder_)).first->second;
}

}  // namespace ContentBuilder
