/*
 * Checks that the files a HUD depends on fit together, and throws at the first mismatch. Scenes
 * and level files go to CheckInstallers, which opens each canvas prefab they name and lets
 * CheckTemplate follow the required node paths through it. Level settings files go to
 * CheckLevelPictures, which looks for a PNG for each resource type and goal icon. Everything is
 * read from disk afresh, and no state is kept between files.
 */
#include "app/content_builder/CanvasTemplateCheck.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

#include "app/content_builder/ContentFiles.h"
#include "hud/Canvases/CanvasPaths.h"

namespace ContentBuilder {

namespace fs = std::filesystem;

namespace {

// The child named `name` of an object entry (a placement names its copy too).
const nlohmann::json* Child(const nlohmann::json& object, std::string_view name) {
  // The contains test has to come first: operator[] on a const JSON object must not be given a key
  // that is absent.
  if (!object.contains("children") || !object["children"].is_array()) return nullptr;
  // Among children of the same name the first one is taken, and the search does not go back to try
  // the others.
  for (const auto& child : object["children"])
    if (child.is_object() && child.value("name", std::string()) == name) return &child;
  return nullptr;
}

void CheckTemplate(const fs::path& content, const nlohmann::json& reference, std::span<const std::string_view> paths,
                   const fs::path& namedBy, const std::string& installer) {
  if (!reference.is_object() || !reference.contains("prefab")) return;  // the installer says it is missing
  const fs::path file = content / reference["prefab"].get<std::string>();
  if (!fs::exists(file))
    throw std::runtime_error(namedBy.string() + ": " + installer + " names the canvas template " + file.string() +
                             ", which does not exist");
  const nlohmann::json prefab = ReadJson(file);
  if (!prefab.contains("root")) throw std::runtime_error(file.string() + ": the canvas template has no root");
  for (std::string_view path : paths) {
    // Follows the path one name at a time. For "A/B" the first round looks up "A" and leaves "B";
    // the second finds no slash, looks up "B" and leaves nothing, which ends the loop. A missing
    // child sets the pointer to null and ends it too. An empty path stays at the root.
    const nlohmann::json* at = &prefab["root"];
    std::string_view rest = path;
    while (at && !rest.empty()) {
      const auto slash = rest.find('/');
      at = Child(*at, rest.substr(0, slash));
      rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
    }
    if (!at)
      throw std::runtime_error(file.string() + ": the canvas template has no node \"" + std::string(path) +
                               "\" (named by " + installer + " in " + namedBy.string() + ")");
  }
}

void CheckInstallers(const fs::path& content, const fs::path& scene) {
  const nlohmann::json json = ReadJson(scene);
  if (!json.contains("context") || !json["context"].contains("installers")) return;
  for (const auto& entry : json["context"]["installers"]) {
    if (!entry.is_object() || !entry.contains("settings")) continue;
    const std::string type = entry.value("type", std::string());
    const auto& settings = entry["settings"];
    if (type == "UIGameCanvasInstaller" && settings.contains("GameCanvasPrefab"))
      CheckTemplate(content, settings["GameCanvasPrefab"], Game::UI::CanvasPaths::GameCanvas, scene, type);
    if (type == "UIGlobalCanvasInstaller" && settings.contains("GlobalCanvasPrefab"))
      CheckTemplate(content, settings["GlobalCanvasPrefab"], Game::UI::CanvasPaths::GlobalCanvas, scene, type);
  }
}

// The value of "icon=" in a goal definition's INI text, or empty.
std::string GoalIcon(const std::string& definition) {
  std::size_t at = 0;
  // Goes line by line: in "title=x\r\nicon=star" the first line ends at index 8, the scan resumes
  // at 9, and "star" is returned.
  while (at < definition.size()) {
    std::size_t end = definition.find('\n', at);
    // The last line may lack a newline; it then runs to the end of the text.
    if (end == std::string::npos) end = definition.size();
    std::string line = definition.substr(at, end - at);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // rfind with position 0 matches only at the start of the line, so "bigicon=a" is passed over.
    // The first match wins, even if its value is empty.
    if (line.rfind("icon=", 0) == 0) return line.substr(5);
    at = end + 1;
  }
  return {};
}

void CheckLevelPictures(const fs::path& content, const fs::path& settingsFile) {
  const nlohmann::json settings = ReadJson(settingsFile);
  const fs::path pictures = content / "atlases" / "ResourcesUI";
  if (!fs::is_directory(pictures)) return;  // a content folder without the interface atlas draws no HUD
  // The picture's file name is the content name plus ".png", looked up directly in the atlas
  // folder and not in subfolders.
  auto require = [&](const std::string& name, const std::string& item) {
    if (!fs::exists(pictures / (name + ".png")))
      throw std::runtime_error(settingsFile.string() + ": " + item + " \"" + name + "\" has no picture in " +
                               pictures.string());
  };
  if (settings.contains("VisibleResourceTypes"))
    for (const auto& type : settings["VisibleResourceTypes"])
      if (type.is_string()) require(type.get<std::string>(), "the visible resource type");
  if (settings.contains("GoalDefinitions")) {
    int n = 0;
    for (const auto& definition : settings["GoalDefinitions"]) {
      // Counted before the skip below, so the number in a message is the entry's place in the
      // list, starting at 1, even after entries that are not strings.
      ++n;
      if (!definition.is_string()) continue;
      const std::string icon = GoalIcon(definition.get<std::string>());
      if (!icon.empty()) require(icon, "goal " + std::to_string(n) + "'s icon");
    }
  }
}

void CheckLevels(const fs::path& content, const fs::path& folder) {
  // An empty path is the default for the extra level folder and means there is none. The directory
  // test also keeps the iterator from throwing on a folder that does not exist.
  if (folder.empty() || !fs::is_directory(folder)) return;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
    const std::string name = entry.path().filename().string();
    // The longer ending must be tested by name, since the extension of "a.settings.json" is just
    // ".json" and would not tell the two kinds apart.
    if (name.ends_with(".settings.json")) CheckLevelPictures(content, entry.path());
    else CheckInstallers(content, entry.path());
  }
}

}  // namespace

void CheckCanvasTemplatesIn(const fs::path& contentFolder, const fs::path& extraLevels) {
  // Only files directly in the scenes folder are read, while level folders are searched through
  // all their subfolders.
  if (fs::is_directory(contentFolder / "scenes"))
    for (const auto& entry : fs::directory_iterator(contentFolder / "scenes"))
      if (entry.is_regular_file() && entry.path().extension() == ".json") CheckInstallers(contentFolder, entry.path());
  CheckLevels(contentFolder, contentFolder / "levels");
  CheckLevels(contentFolder, extraLevels);
}

}  // namespace ContentBuilder
