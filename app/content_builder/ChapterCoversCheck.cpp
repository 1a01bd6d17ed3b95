/*
 * Checks that the chapter covers below a container match the chapters by position, and throws at
 * the first one that does not. Walk finds containers anywhere in the tree; for each,
 * CheckContainer gathers the covers below it, sorts them by name and compares each cover's number
 * with its place. CheckClips then looks for the required clips on the same object. The small
 * accessors return empty JSON values for absent parts, so the checks can read without testing each
 * level.
 */
#include "app/content_builder/ChapterCoversCheck.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace ContentBuilder {

namespace {

constexpr const char* CoverClips[] = {"LeftUploadChapters", "RightDownloadChapters", "FloatChapter"};

// The pointers borrow from the scene JSON, or from the static empty object in FieldsOf, so a Cover
// must not outlive the scene.
struct Cover {
  std::string Name;
  std::string Path;
  const nlohmann::json* Object;
  const nlohmann::json* Fields;  // the ChapterCover's
};

// Returns the first component of the type, or null; Walk uses it purely as a test for presence.
const nlohmann::json* ComponentOf(const nlohmann::json& object, const std::string& type) {
  if (!object.contains("components") || !object["components"].is_array()) return nullptr;
  for (const nlohmann::json& component : object["components"])
    if (component.is_object() && component.value("type", "") == type) return &component;
  return nullptr;
}

const nlohmann::json& FieldsOf(const nlohmann::json& component) {
  // Static because callers keep the returned reference or its address; a local value would leave
  // them dangling.
  static const nlohmann::json none = nlohmann::json::object();
  return component.contains("fields") && component["fields"].is_object() ? component["fields"] : none;
}

const nlohmann::json& ChildrenOf(const nlohmann::json& object) {
  static const nlohmann::json none = nlohmann::json::array();
  return object.contains("children") && object["children"].is_array() ? object["children"] : none;
}

std::string NameOf(const nlohmann::json& object) {
  return object.contains("name") && object["name"].is_string() ? object["name"].get<std::string>() : std::string();
}

void CollectCovers(const nlohmann::json& object, const std::string& path, std::vector<Cover>& covers) {
  for (const nlohmann::json& child : ChildrenOf(object)) {
    if (!child.is_object()) continue;
    const std::string childPath = path + "/" + NameOf(child);
    if (const nlohmann::json* cover = ComponentOf(child, "ChapterCover"))
      covers.push_back({NameOf(child), childPath, &child, &FieldsOf(*cover)});
    // The search continues below a cover as well, so covers nested in other covers are collected
    // too, parents before children.
    CollectCovers(child, childPath, covers);
  }
}

[[noreturn]] void Refuse(const fs::path& file, const std::string& path, const std::string& field, const std::string& what) {
  throw std::runtime_error(fmt::format("{}: object \"{}\" field \"{}\": {}", file.string(), path, field, what));
}

void CheckClips(const Cover& cover, const fs::path& file) {
  const nlohmann::json* player = ComponentOf(*cover.Object, "ClipPlayer");
  // Refuse does not return, so the player can be dereferenced below.
  if (!player) Refuse(file, cover.Path, "ClipPlayer", "a chapter cover needs a ClipPlayer for its clips");
  const nlohmann::json& fields = FieldsOf(*player);
  for (const char* clip : CoverClips) {
    bool found = false;
    if (fields.contains("clips") && fields["clips"].is_array())
      for (const nlohmann::json& authored : fields["clips"])
        found = found || (authored.is_object() && authored.value("name", "") == clip);
    if (!found) Refuse(file, cover.Path, "ClipPlayer.clips", fmt::format("the cover has no clip \"{}\"", clip));
  }
}

void CheckContainer(const nlohmann::json& container, const std::string& path, const fs::path& file) {
  std::vector<Cover> covers;
  CollectCovers(container, path, covers);
  // Names compare character by character, so "Cover10" comes before "Cover2". Covers with equal
  // names keep their order in the tree, which makes the result repeatable.
  std::stable_sort(covers.begin(), covers.end(), [](const Cover& a, const Cover& b) { return a.Name < b.Name; });
  // Exactly the first CoveredChapters covers are examined; further ones are neither refused nor
  // checked.
  for (int chapter = 0; chapter < CoveredChapters; ++chapter) {
    if (static_cast<size_t>(chapter) >= covers.size())
      Refuse(file, path, "ChapterContainer", fmt::format("no chapter cover for chapter {}", chapter));
    const Cover& cover = covers[static_cast<size_t>(chapter)];
    // A cover without a number counts as 0, which fits only the first place. The conditional
    // yields a temporary, and binding it to the reference keeps it alive for the message below.
    const nlohmann::json& number = cover.Fields->contains("Number") ? (*cover.Fields)["Number"] : nlohmann::json(0);
    // With the covers sorted, index 2 must carry Number 2; if it carries 3, the message says it is
    // 3 but comes 3 in the order, so it must stand for chapter 2.
    if (!number.is_number_integer() || number.get<int>() != chapter)
      Refuse(file, cover.Path, "ChapterCover.Number",
             fmt::format("is {}, but the cover comes {} in the order of the covers' names, so it must stand for "
                         "chapter {}",
                         number.dump(), chapter + 1, chapter));
    CheckClips(cover, file);
  }
}

void Walk(const nlohmann::json& objects, const std::string& parent, const fs::path& file) {
  if (!objects.is_array()) return;
  for (const nlohmann::json& object : objects) {
    if (!object.is_object()) continue;
    const std::string path = parent.empty() ? NameOf(object) : parent + "/" + NameOf(object);
    if (ComponentOf(object, "ChapterContainer")) CheckContainer(object, path, file);
    // Descends below a container too, so a container inside another is checked on its own, while
    // its covers also count for the outer one.
    Walk(ChildrenOf(object), path, file);
  }
}

}  // namespace

void CheckChapterCovers(const nlohmann::json& scene, const fs::path& file) {
  if (!scene.is_object()) return;
  if (scene.contains("objects")) Walk(scene["objects"], "", file);
  // Walk expects a list, so the single root object is wrapped in an array that lives until the
  // call returns.
  if (scene.contains("root") && scene["root"].is_object()) Walk(nlohmann::json::array({scene["root"]}), "", file);
}

}  // namespace ContentBuilder
