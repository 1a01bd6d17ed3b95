/*
 * Walks the object tree of an expanded level, lists the path of each object that carries the piece
 * component, and throws unless the list holds exactly one. The pack-wide check takes each level
 * from the shared expansion cache and runs the single check inside the scene's Checked wrapper, so
 * that an error about a placed object also names its placement. The first level at fault ends the
 * run.
 */
#include "app/content_builder/PuzzlePieceCheck.h"

#include <nlohmann/json.hpp>

#include <stdexcept>
#include <string>

#include "app/content_builder/LevelPackBuilder.h"
#include "app/content_builder/SceneExpansion.h"

namespace fs = std::filesystem;

namespace ContentBuilder {

namespace {

constexpr const char* PieceComponent = "PuzzlePartEntity";

// The search stops at the first match, so an object with two such components still counts as one
// piece.
bool IsPiece(const nlohmann::json& object) {
  const auto components = object.find("components");
  if (components == object.end() || !components->is_array()) return false;
  for (const auto& component : *components)
    if (component.is_object() && component.value("type", std::string()) == PieceComponent) return true;
  return false;
}

// Parents come before their children, so `pieces` is in scene order. A "Box" under "Room" is
// listed as "Room/Box".
void Collect(const nlohmann::json& object, const std::string& parentPath, std::vector<std::string>& pieces) {
  if (!object.is_object()) return;
  const std::string name = object.value("name", std::string());
  const std::string path = parentPath.empty() ? name : parentPath + "/" + name;
  if (IsPiece(object)) pieces.push_back(path);
  if (auto children = object.find("children"); children != object.end() && children->is_array())
    for (const auto& child : *children) Collect(child, path, pieces);
}

}  // namespace

void CheckPuzzlePiece(const nlohmann::json& scene, const fs::path& file) {
  std::vector<std::string> pieces;
  // A scene without an object list leaves `pieces` empty and is refused below like a level without
  // a piece.
  if (auto objects = scene.find("objects"); objects != scene.end() && objects->is_array())
    for (const auto& object : *objects) Collect(object, "", pieces);
  if (pieces.empty())
    throw std::runtime_error(file.string() + ": object PuzzlePiece field " + PieceComponent +
                             ": the level hides no jigsaw piece (place prefabs/PuzzlePiece.json once)");
  if (pieces.size() > 1)
    throw std::runtime_error(file.string() + ": object " + pieces[1] + " field " + PieceComponent +
                             ": a second jigsaw piece, beside " + pieces[0] + "; a level hides exactly one");
}

void CheckPuzzlePieces(const std::map<int, std::vector<LevelSource>>& packs, ExpandedContent& content) {
  for (const auto& [pack, levels] : packs)
    for (const LevelSource& level : levels) {
      // Holding a reference is fine here: entries of the cache's std::map stay in place when later
      // scenes are added.
      const ExpandedScene& scene = content.Scene(level.Scene);
      scene.Checked([&] { CheckPuzzlePiece(scene.Json, level.Scene); });
    }
}

}  // namespace ContentBuilder
