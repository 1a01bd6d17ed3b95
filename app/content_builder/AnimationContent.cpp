/*
 * Checks the authored animation clips and controllers, copies them to the build output, then
 * checks the Animator components of scenes, levels and prefabs against them. Clips are handled
 * first, because controllers look up their clips by name in the map the clip loop fills; the
 * controllers then form the map the scene walk searches. That walk goes down the object tree and
 * carries the path from the root for its messages. The first failed check throws and ends the run,
 * so files copied before it stay in the output folder.
 */
#include "app/content_builder/AnimationContent.h"
#include "app/content_builder/SceneExpansion.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/content_builder/ContentFiles.h"
#include "platform/animation/AnimationData.h"
#include "platform/animation/AnimationLibrary.h"
#include "services/PackManager/CommonBundleProvider.h"

namespace fs = std::filesystem;

namespace ContentBuilder {

namespace {

// Each sprite key has to pass two tests: the atlas tag is among those the game preloads, and the
// picture lies in that atlas's source folder. A key for sprite "idle" of atlas "units" needs the
// file atlases/units/idle.png. Clips without sprite keys pass untouched.
void CheckSprites(const Animation::ClipData& clip, const fs::path& atlases) {
  const auto& bound = Game::Managers::PackManager::CommonBundleProvider::PreLoadAtlasNames();
  for (size_t c = 0; c < clip.Curves.size(); ++c)
    for (size_t k = 0; k < clip.Curves[c].Sprites.size(); ++k) {
      const Render::AtlasSpriteRef& sprite = clip.Curves[c].Sprites[k];
      const std::string at = fmt::format("{}: clip \"{}\" curve {} key {} field \"value\"", clip.File, clip.Name, c, k);
      if (!bound.contains(sprite.Atlas)) throw std::runtime_error(at + ": the game binds no atlas of the tag " + sprite.Atlas);
      if (!fs::is_regular_file(atlases / sprite.Atlas / (sprite.Name + ".png")))
        throw std::runtime_error(at + ": the atlas " + sprite.Atlas + " has no sprite \"" + sprite.Name + "\"");
    }
}

// Searches direct children only, and the first match wins when names repeat. A child without a
// name answers to "GameObject", the same default that CheckAnimators puts into its paths. The
// result points into `object`, so that JSON must outlive it.
const nlohmann::json* Child(const nlohmann::json& object, const std::string& name) {
  if (!object.contains("children") || !object["children"].is_array()) return nullptr;
  for (const auto& child : object["children"])
    if (child.is_object() && child.value("name", "GameObject") == name) return &child;
  return nullptr;
}

// The authored object at `path` ("a/b") below `object`; null when the file has none.
const nlohmann::json* Below(const nlohmann::json& object, const std::string& path) {
  const nlohmann::json* at = &object;
  size_t start = 0;
  // For "a/b" the first pass looks up "a" and moves start to 2; the second finds no further slash,
  // looks up "b" and stops. A missing step sets `at` to null, which ends the loop and becomes the
  // result.
  while (at) {
    const size_t slash = path.find('/', start);
    at = Child(*at, path.substr(start, slash == std::string::npos ? std::string::npos : slash - start));
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return at;
}

// Only the object's own components count; a renderer on a child does not satisfy the check.
bool HasComponent(const nlohmann::json& object, const std::string& type) {
  if (!object.contains("components") || !object["components"].is_array()) return false;
  return std::any_of(object["components"].begin(), object["components"].end(),
                     [&](const nlohmann::json& c) { return c.is_object() && c.value("type", "") == type; });
}

using Controllers = std::map<std::string, std::shared_ptr<const Animation::ControllerData>>;

// Visits the object and then its children, depth first. `parentPath` is empty for a root, so paths
// carry no leading slash. Anything that is not a JSON object is skipped without an error.
void CheckAnimators(const nlohmann::json& object, const std::string& parentPath, const fs::path& file,
                    const Controllers& controllers) {
  if (!object.is_object()) return;
  const std::string path = (parentPath.empty() ? "" : parentPath + "/") + object.value("name", "GameObject");
  if (object.contains("components") && object["components"].is_array())
    for (const auto& component : object["components"]) {
      if (!component.is_object() || component.value("type", "") != "Animator") continue;
      // Missing fields become an empty object and a missing controller an empty name, so both end
      // in the "no animator controller" message below.
      const nlohmann::json fields = component.value("fields", nlohmann::json::object());
      const std::string where = file.string() + ": " + path + " component Animator";
      const std::string name = fields.is_object() ? fields.value("controller", "") : "";
      auto found = controllers.find(name);
      if (found == controllers.end())
        throw std::runtime_error(where + " field \"controller\": no animator controller \"" + name + "\"");
      for (const auto& clip : found->second->Clips)
        for (size_t c = 0; c < clip->Curves.size(); ++c) {
          const Animation::CurveData& curve = clip->Curves[c];
          // Curve paths are relative to the animator's object: an empty one means that object
          // itself, and a filled one can only reach objects below it.
          const nlohmann::json* target = curve.Path.empty() ? &object : Below(object, curve.Path);
          const std::string item = fmt::format("{}: clip \"{}\" curve {}", where, clip->Name, c);
          if (!target) throw std::runtime_error(item + ": no child \"" + curve.Path + "\"");
          // Curves of other properties need only the object to exist; sprite keys also need a
          // renderer on that same object.
          if (curve.Property == Animation::CurveProperty::Sprite && !HasComponent(*target, "SpriteRenderer"))
            throw std::runtime_error(item + ": \"" + (curve.Path.empty() ? path : path + "/" + curve.Path) +
                                     "\" has no SpriteRenderer for its sprite keys");
        }
    }
  // Children are walked whether or not this object has an Animator, so a nested animator is
  // checked against its own controller.
  if (object.contains("children") && object["children"].is_array())
    for (const auto& child : object["children"]) CheckAnimators(child, path, file, controllers);
}

void CopyFile(const fs::path& from, const fs::path& to) {
  // fs::copy_file does not create folders, so the target's parent has to exist before the copy.
  fs::create_directories(to.parent_path());
  fs::copy_file(from, to, fs::copy_options::overwrite_existing);
}

}  // namespace

int CopyAnimations(ExpandedContent& content, const fs::path& out) {
  const fs::path& contentFolder = content.Folder();
  const fs::path folder = contentFolder / "animations";
  std::map<std::string, std::shared_ptr<const Animation::ClipData>> clips;
  Controllers controllers;
  try {
    for (const fs::path& file : JsonFiles(folder / "clips", false)) {
      // The file stem is the name controllers refer to: walk.json is known as "walk".
      auto clip = std::make_shared<const Animation::ClipData>(
          Animation::ParseClip(ReadJson(file), file.stem().string(), file.string()));
      // Must come before the move into the map, which leaves `clip` empty, and before the copy, so
      // that a clip with a bad sprite key is not written out.
      CheckSprites(*clip, contentFolder / "atlases");
      clips.emplace(file.stem().string(), std::move(clip));
      CopyFile(file, out / Animation::AnimationLibrary::ClipFolder / file.filename());
    }
    for (const fs::path& file : JsonFiles(folder / "controllers", false)) {
      // Gives null for a name that no clip file has. Controllers naming the same clip share one
      // parsed object.
      auto resolve = [&clips](const std::string& name) -> std::shared_ptr<const Animation::ClipData> {
        auto found = clips.find(name);
        return found == clips.end() ? nullptr : found->second;
      };
      controllers.emplace(file.stem().string(),
                          std::make_shared<const Animation::ControllerData>(
                              Animation::ParseController(ReadJson(file), file.stem().string(), file.string(), resolve)));
      CopyFile(file, out / Animation::AnimationLibrary::ControllerFolder / file.filename());
    }
  } catch (const Animation::AnimationDataError& e) {
    // Turns the parser's error into the std::runtime_error the header promises and keeps its
    // message.
    throw std::runtime_error(e.what());
  }
  // The animators of every authored object: scenes, templates and level scenes.
  auto checkScene = [&](const fs::path& file) {
    // The check runs on the expanded JSON, not on the raw file, so objects brought in by templates
    // are walked too.
    const ExpandedScene& expanded = content.Scene(file);
    const nlohmann::json& scene = expanded.Json;
    expanded.Checked([&] {
      if (scene.is_object() && scene.contains("objects") && scene["objects"].is_array())
        for (const auto& object : scene["objects"]) CheckAnimators(object, "", file, controllers);
    });
  };
  for (const fs::path& file : JsonFiles(contentFolder / "scenes", false)) checkScene(file);
  // A file such as level_3.settings.json has the stem "level_3.settings", whose extension is
  // ".settings"; it is left out of the scene check.
  for (const fs::path& file : JsonFiles(contentFolder / "levels", true))
    if (file.stem().extension() != ".settings") checkScene(file);
  for (const fs::path& file : JsonFiles(contentFolder / "prefabs", true)) {
    const ExpandedScene& expanded = content.Scene(file);
    const nlohmann::json& prefab = expanded.Json;
    expanded.Checked([&] {
      // A prefab file either wraps its object in "root" or is the object itself; both forms are
      // accepted.
      if (prefab.is_object()) CheckAnimators(prefab.contains("root") ? prefab["root"] : prefab, "", file, controllers);
    });
  }
  // Counts every controller file read, including those no Animator names; clips are not counted.
  return static_cast<int>(controllers.size());
}

}  // namespace ContentBuilder
