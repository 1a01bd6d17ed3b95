/*
 * Walks a scene once and gathers its pieces, slot references and object ids, then judges what only
 * the whole scene can tell: missing pieces and slots that point to no piece. Faults that show on
 * one object, such as a wrong or repeated name, throw during the walk itself. The chapter taken
 * from the file name selects the rules; without one, the scene may hold neither pieces nor
 * pictures, and its slots are not judged.
 */
#include "app/content_builder/PuzzleSceneCheck.h"

#include <nlohmann/json.hpp>

#include <map>
#include <regex>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace fs = std::filesystem;

namespace ContentBuilder {

namespace {

constexpr int PiecesPerChapter = 15;

std::string TypeOf(const nlohmann::json& component) {
  return component.is_object() ? component.value("type", std::string()) : std::string();
}

class Checker {
 public:
  Checker(const nlohmann::json& scene, const fs::path& file) : _scene(scene), _file(file) {
    // The whole stem must match, without leading zeros: "puzzle_3" gives chapter "3", while
    // "puzzle_03" and "puzzle_3_old" give none and are held to the rules for other scenes.
    static const std::regex numbered("puzzle_(0|[1-9][0-9]*)");
    std::smatch match;
    const std::string stem = file.stem().string();
    if (std::regex_match(stem, match, numbered)) _chapter = match[1].str();
  }

  void Run() {
    const auto objects = _scene.find("objects");
    if (objects == _scene.end() || !objects->is_array()) return;
    // The walk must be complete before slots are resolved, since a slot may stand in the scene
    // before the piece it names.
    for (const auto& object : *objects) Walk(object, "");
    if (_chapter.empty()) {
      // The map is sorted by name, so this reports the first piece by name, not by scene order.
      if (!_pieces.empty()) Bad(_pieces.begin()->second, "JigsawPart", "type", "a jigsaw piece outside a puzzle screen");
      if (!_pictureSeen.empty()) Bad(_pictureSeen, "JigsawFullImage", "type", "a jigsaw picture outside a puzzle screen");
      return;
    }
    // Piece() has already refused foreign names, numbers from 15 up and repeats, so finding all
    // fifteen names proves the set exact. For chapter "2" they run from "2_0" to "2_14".
    for (int i = 0; i < PiecesPerChapter; ++i) {
      const std::string name = _chapter + "_" + std::to_string(i);
      if (!_pieces.count(name))
        Bad(_file.stem().string(), "JigsawPart", "name", "the chapter's piece \"" + name + "\" is missing");
    }
    for (const auto& [path, ref] : _slots) {
      const auto it = _ids.find(ref);
      // The end test has to come first: the next line reads through `it`, which is valid only
      // because Bad() never returns.
      if (ref < 0 || it == _ids.end()) Bad(path, "JigsawPartSlot", "slotObject", "names no object of the scene");
      if (!it->second) Bad(path, "JigsawPartSlot", "slotObject", "names an object that is no piece of the scene");
    }
  }

 private:
  [[noreturn]] void Bad(const std::string& path, std::string_view type, std::string_view field, const std::string& why) const {
    throw std::runtime_error(_file.string() + ": object \"" + path + "\" (" + std::string(type) + ") field \"" +
                             std::string(field) + "\": " + why);
  }

  void Walk(const nlohmann::json& object, const std::string& parentPath) {
    if (!object.is_object()) return;
    const std::string name = object.value("name", std::string());
    const std::string path = parentPath.empty() ? name : parentPath + "/" + name;
    // Set by any component of the object, so the id is recorded only after the whole component
    // list has been read.
    bool isPiece = false;
    if (auto components = object.find("components"); components != object.end() && components->is_array()) {
      for (const auto& component : *components) {
        const std::string type = TypeOf(component);
        if (type == "JigsawPart") {
          isPiece = true;
          Piece(name, path);
        } else if (type == "JigsawPartSlot") {
          Slot(component, path);
        } else if (type == "JigsawFullImage") {
          Picture(name, path);
        }
      }
    }
    // An object without an id falls back to -1 and is not recorded, so no slot can refer to it.
    if (long long id = object.value("id", -1LL); id >= 0) _ids[id] = isPiece;
    if (auto children = object.find("children"); children != object.end() && children->is_array())
      for (const auto& child : *children) Walk(child, path);
  }

  void Piece(const std::string& name, const std::string& path) {
    if (!_chapter.empty()) {
      static const std::regex pieceName("(0|[1-9][0-9]*)_(0|[1-9][0-9]*)");
      std::smatch match;
      // The pattern is tested first, so the groups hold digits when they are read. It refuses
      // leading zeros, as in "2_07", which leaves one spelling for each number and lets the map
      // find repeats by name.
      if (!std::regex_match(name, match, pieceName) || match[1].str() != _chapter ||
          std::stoi(match[2].str()) >= PiecesPerChapter)
        Bad(path, "JigsawPart", "name", "a piece of this screen is named \"" + _chapter + "_<0..14>\"");
      // emplace keeps the first entry and reports the clash. Two JigsawPart components on one
      // object clash as well, since both use the object's name.
      if (!_pieces.emplace(name, path).second) Bad(path, "JigsawPart", "name", "a second piece of that name");
    } else {
      // Repeats don't matter here: a single entry is enough for Run() to refuse the scene.
      _pieces.emplace(name, path);
    }
  }

  // A reference has the form {"ref": 41}, which gives 41. Any other shape keeps -1 and is refused
  // in Run(), once the chapter's pieces are known to be complete.
  void Slot(const nlohmann::json& component, const std::string& path) {
    long long ref = -1;
    if (const auto fields = component.find("fields"); fields != component.end() && fields->is_object())
      if (const auto slot = fields->find("slotObject"); slot != fields->end() && slot->is_object())
        if (const auto id = slot->find("ref"); id != slot->end() && id->is_number_integer()) ref = id->get<long long>();
    _slots.emplace_back(path, ref);
  }

  void Picture(const std::string& name, const std::string& path) {
    if (_pictureSeen.empty()) _pictureSeen = path;
    // rfind from position 0 is a prefix test. The underscore belongs to the prefix, so chapter "1"
    // doesn't accept "12_full".
    if (!_chapter.empty() && name.rfind(_chapter + "_", 0) != 0)
      Bad(path, "JigsawFullImage", "name", "the picture of this screen's chapter is named \"" + _chapter + "_...\"");
  }

  // Both members are references, so the caller's scene and path must outlive the checker.
  const nlohmann::json& _scene;
  const fs::path& _file;
  std::string _chapter;  // empty: not a puzzle screen
  std::map<std::string, std::string> _pieces;  // name -> path
  // The slot's object path and the id it refers to, -1 when it has no usable reference.
  std::vector<std::pair<std::string, long long>> _slots;
  std::map<long long, bool> _ids;  // object id -> carries a piece
  // The path of the first picture in scene order, kept for the error outside puzzle screens.
  std::string _pictureSeen;
};

}  // namespace

void CheckPuzzleScreens(const nlohmann::json& scene, const fs::path& file) { Checker(scene, file).Run(); }

}  // namespace ContentBuilder
