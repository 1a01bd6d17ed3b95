/*
 * Gathers the clip paths of the scenes and templates into one set, then copies each clip once.
 * Every file is walked before the first copy, so a refused clip leaves the output folder
 * untouched. The files are read as stored, without expanding placements; templates are therefore
 * walked on their own, and their clips are packaged whether or not a scene places them.
 */
#include "app/content_builder/SceneAudioClips.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <set>
#include <stdexcept>
#include <string>

#include "app/content_builder/ContentFiles.h"

namespace fs = std::filesystem;

namespace ContentBuilder {

namespace {

void Collect(const nlohmann::json& object, const std::string& parentPath, const fs::path& file, const fs::path& audio,
             std::set<std::string>& clips) {
  if (!object.is_object()) return;
  const std::string name = object.value("name", std::string());
  const std::string path = parentPath.empty() ? name : parentPath + "/" + name;
  if (auto components = object.find("components"); components != object.end() && components->is_array())
    for (const auto& component : *components) {
      if (!component.is_object() || component.value("type", std::string()) != "AudioSource") continue;
      const auto fields = component.find("fields");
      if (fields == component.end() || !fields->is_object()) continue;
      const auto clip = fields->find("clip");
      // A source whose clip is absent or not a string is passed over, not refused.
      if (clip == fields->end() || !clip->is_string()) continue;
      // Packaged paths compare in lower case, as the game reads them.
      std::string packaged = clip->get<std::string>();
      // The lambda takes unsigned char because tolower is undefined for negative values. The
      // lowered path also serves for the lookup and the copy: "Assets/Audio/Hit.ogg" is sought as
      // "assets/audio/hit.ogg", so on a case-sensitive disk the file itself needs a lower-case
      // name.
      std::transform(packaged.begin(), packaged.end(), packaged.begin(), [](unsigned char c) { return std::tolower(c); });
      // The prefix and the ban on ".." come before the disk is asked, since the same path is later
      // joined to the output folder.
      if (packaged.rfind("assets/", 0) != 0 || packaged.find("..") != std::string::npos || !fs::is_regular_file(audio / packaged))
        throw std::runtime_error(file.string() + ": object \"" + path + "\" (AudioSource) field \"clip\": \"" +
                                 clip->get<std::string>() + "\" is no clip of content/audio/assets");
      clips.insert(packaged);
    }
  // Nested "objects" lists are walked just like "children", with the same path rule.
  for (const char* key : {"children", "objects"})
    if (auto list = object.find(key); list != object.end() && list->is_array())
      for (const auto& child : *list) Collect(child, path, file, audio, clips);
}

}  // namespace

int CopySceneAudioClips(const fs::path& content, const fs::path& out) {
  const fs::path audio = content / "audio";
  // A clip named by several sources is held once, so it is copied and counted once.
  std::set<std::string> clips;
  std::vector<fs::path> files = JsonFiles(content / "scenes");
  for (const fs::path& prefab : JsonFiles(content / "prefabs", true)) files.push_back(prefab);
  for (const fs::path& file : files) {
    // With exceptions off, text that is no JSON yields a discarded value, which is no object and
    // is skipped below.
    const nlohmann::json json = nlohmann::json::parse(ReadFileBytes(file), nullptr, false);
    if (!json.is_object()) continue;
    const std::string shown = fs::relative(file, content).generic_string();
    if (auto objects = json.find("objects"); objects != json.end() && objects->is_array())
      for (const auto& object : *objects) Collect(object, "", shown, audio, clips);
    // A template keeps its tree under "root" rather than "objects"; both keys are tried on each
    // file.
    if (auto root = json.find("root"); root != json.end()) Collect(*root, "", shown, audio, clips);
  }
  for (const std::string& clip : clips) {
    // copy_file makes no folders, so the parent has to exist first. Overwriting lets a repeated
    // build refresh a clip already there.
    fs::create_directories((out / clip).parent_path());
    fs::copy_file(audio / clip, out / clip, fs::copy_options::overwrite_existing);
  }
  return static_cast<int>(clips.size());
}

}  // namespace ContentBuilder
