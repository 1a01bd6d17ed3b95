/*
 * Checks the level, bonus and comics buttons of a chapter map. CheckMapStands takes the chapter
 * from the file name and the level arithmetic from AuthoredNumbers, then sends the object tree
 * through a Walk, whose Component method judges the buttons by type. StandOf fills up during the
 * walk, so a single Walk has to serve the whole scene for duplicates to be found. When no scene
 * authors the numbers, the range tests are skipped, but duplicate levels and comics numbers are
 * still checked.
 */
#include "app/content_builder/MapStandsCheck.h"

#include <fmt/format.h>

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <regex>
#include <stdexcept>
#include <string>

namespace ContentBuilder {

namespace fs = std::filesystem;

namespace {

// From this chapter on there is no bonus level. The chapter's own levels start right after the
// last bonus level, not at a multiple of ChapterLength.
constexpr int LateChapter = 4;
constexpr int LastComics = 6;

struct Numbers {
  int ChapterLength = 0, FirstBonusLevel = 0, LastBonusLevel = 0, YurnBonusLevel = 0;
};

// The game settings the GameManagerInstaller of some scene authors.
std::optional<Numbers> AuthoredNumbers(const fs::path& contentFolder) {
  const fs::path scenes = contentFolder / "scenes";
  if (!fs::is_directory(scenes)) return std::nullopt;
  // The first match wins and the iteration order is unspecified, so the result is settled only
  // while a single scene authors these settings.
  for (const auto& entry : fs::directory_iterator(scenes)) {
    if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
    std::ifstream in(entry.path());
    // Unreadable JSON becomes a discarded value here, which is no object, so the file is passed
    // over without an exception.
    const auto scene = nlohmann::json::parse(in, nullptr, false);
    if (!scene.is_object() || !scene.contains("context") || !scene["context"].is_object()) continue;
    const auto installers = scene["context"].value("installers", nlohmann::json::array());
    if (!installers.is_array()) continue;
    for (const auto& installer : installers) {
      if (!installer.is_object() || installer.value("type", "") != "GameManagerInstaller") continue;
      const auto settings = installer.value("settings", nlohmann::json::object());
      if (!settings.is_object() || !settings.contains("GameSettings") || !settings["GameSettings"].is_object()) continue;
      const auto& g = settings["GameSettings"];
      // A setting that is absent or not a whole number counts as 0, and the ranges are then worked
      // out with that 0.
      auto number = [&g](const char* key) { return g.contains(key) && g[key].is_number_integer() ? g[key].get<int>() : 0; };
      return Numbers{number("ChapterLength"), number("FirstBonusLevel"), number("LastBonusLevel"), number("YurnBonusLevel")};
    }
  }
  return std::nullopt;
}

struct Walk {
  const fs::path& File;
  int Chapter;
  std::optional<Numbers> Game;
  std::map<int, std::string> StandOf;  // level -> the object that stands for it

  [[noreturn]] void Refuse(const std::string& path, const char* field, const std::string& why) const {
    throw std::runtime_error(fmt::format("{0}: object {1} field {2}: {3}", File.string(), path, field, why));
  }

  // `name` is the key to read and `field` the label for the message. An absent field gives 0, so a
  // button without "Level" is tested as level 0; a value of the wrong type is refused.
  int IntField(const nlohmann::json& component, const char* name, const std::string& path, const char* field) const {
    const auto fields = component.value("fields", nlohmann::json::object());
    if (!fields.is_object() || !fields.contains(name)) return 0;
    if (!fields[name].is_number_integer()) Refuse(path, field, "not a whole number");
    return fields[name].get<int>();
  }

  // Level and bonus buttons share this map. emplace keeps the earlier entry, so on a duplicate
  // at->second is the path of the object that came first.
  void Stand(int level, const std::string& path, const char* field) {
    auto [at, added] = StandOf.emplace(level, path);
    if (!added) Refuse(path, field, fmt::format("level {0} already has a stand, {1}", level, at->second));
  }

  void Component(const nlohmann::json& component, const std::string& path) {
    const std::string type = component.value("type", "");
    if (type == "UILevelButton") {
      const int level = IntField(component, "Level", path, "UILevelButton.Level");
      if (Game) {
        const Numbers& g = *Game;
        // Chapters count from 0 and both ends belong to the range. With a ChapterLength of 20,
        // chapter 2 runs from 40 to 59. In the late chapter, a LastBonusLevel of 83 and a
        // YurnBonusLevel of 100 give 84 to 100.
        const int first = Chapter == LateChapter ? g.LastBonusLevel + 1 : Chapter * g.ChapterLength;
        const int last = Chapter == LateChapter ? g.YurnBonusLevel : first + g.ChapterLength - 1;
        if (level < first || level > last)
          Refuse(path, "UILevelButton.Level",
                 fmt::format("level {0} is not a level of chapter {1} ({2} to {3})", level, Chapter, first, last));
      }
      Stand(level, path, "UILevelButton.Level");
    } else if (type == "UiBonusLevelButton") {
      const int level = IntField(component, "Level", path, "UiBonusLevelButton.Level");
      if (Game) {
        if (Chapter >= LateChapter)
          Refuse(path, "UiBonusLevelButton.Level", fmt::format("chapter {0} has no bonus level", Chapter));
        // One bonus level per chapter, in chapter order: with a FirstBonusLevel of 80, chapter 2
        // must use 82.
        const int bonus = Game->FirstBonusLevel + Chapter;
        if (level != bonus)
          Refuse(path, "UiBonusLevelButton.Level",
                 fmt::format("level {0} is not the bonus level of chapter {1} ({2})", level, Chapter, bonus));
      }
      Stand(level, path, "UiBonusLevelButton.Level");
    } else if (type == "UIComicsButton") {
      const int comics = IntField(component, "Comics", path, "UIComicsButton.Comics");
      if (comics < 0 || comics > LastComics)
        Refuse(path, "UIComicsButton.Comics", fmt::format("comics {0} is not one of 0 to {1}", comics, LastComics));
    }
  }

  void Object(const nlohmann::json& object, const std::string& parent) {
    if (!object.is_object()) return;
    const std::string name = object.value("name", "");
    const std::string path = parent.empty() ? name : parent + "/" + name;
    // Components are checked before the children, so the first stand met in tree order is the one
    // that holds a level.
    if (object.contains("components") && object["components"].is_array())
      for (const auto& component : object["components"])
        if (component.is_object()) Component(component, path);
    if (object.contains("children") && object["children"].is_array())
      for (const auto& child : object["children"]) Object(child, path);
  }
};

}  // namespace

void CheckMapStands(const nlohmann::json& scene, const fs::path& file, const fs::path& contentFolder) {
  static const std::regex mapName(R"(map_(\d+))");
  std::smatch match;
  // Kept in a variable because the match results point into this string.
  const std::string stem = file.stem().string();
  // Other file names return without a check, so a caller may pass in any scene: "map_3" is chapter
  // 3, "map_3_old" is ignored.
  if (!std::regex_match(stem, match, mapName) || !scene.is_object()) return;
  Walk walk{file, std::stoi(match[1].str()), AuthoredNumbers(contentFolder), {}};
  if (scene.contains("objects") && scene["objects"].is_array())
    for (const auto& object : scene["objects"]) walk.Object(object, "");
}

}  // namespace ContentBuilder
