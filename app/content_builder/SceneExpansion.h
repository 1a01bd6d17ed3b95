#pragma once
#include <filesystem>
#include <map>
#include <utility>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/ScenePlacements.h"

namespace ContentBuilder {

// A scene, level or template file as the game gets it: every placed template expanded.
struct ExpandedScene {
  std::filesystem::path File;
  nlohmann::json Json;
  bool HadPlacements = false;
  std::vector<Engine::ScenePlacements::Origin> Origins;

  // Runs `check`; an error it throws about a placed object also names the placement and its template.
  template <class Check>
  void Checked(Check&& check) const {
    try {
      check();
    } catch (const std::runtime_error& e) {
      if (Origins.empty()) throw;
      throw std::runtime_error(Engine::ScenePlacements::NamePlacement(e.what(), Origins));
    }
  }
};

// The templates a placement names, by their path in `contentFolder` ("prefabs/objects/Bush.json");
// a path that leaves the folder names no template.
Engine::ScenePlacements::TemplateReader ContentTemplates(const std::filesystem::path& contentFolder);

// `file` read and expanded against the templates of `contentFolder`. Throws naming the file when it
// is no JSON or a placement is refused.
ExpandedScene ReadExpandedScene(const std::filesystem::path& file, const std::filesystem::path& contentFolder);

// The scenes, levels and templates of one content folder, each read and expanded the first time it is
// asked for and kept for the rest of the build, so every check and the packer see the same expansion.
class ExpandedContent {
 public:
  explicit ExpandedContent(std::filesystem::path contentFolder) : Folder_(std::move(contentFolder)) {}

  const std::filesystem::path& Folder() const { return Folder_; }

  // `file` as ReadExpandedScene gives it. A file that fails to read or expand is not kept: asking
  // again throws again.
  const ExpandedScene& Scene(const std::filesystem::path& file);

 private:
  std::filesystem::path Folder_;
  std::map<std::string, ExpandedScene> Scenes_;
};

}  // namespace ContentBuilder
