/*
 * Reads the dialogues from JSON in one pass, top down. The helpers treat a missing field as empty
 * but throw on one of the wrong kind, and Parse hands them a growing description of the place for
 * the message. The asset is returned only when all of it was read, so a failure leaves no
 * half-read result.
 */
#include "windows/DialogueSystem/DialogueAsset.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

namespace Game::Systems::DialogueSystem {

namespace {

std::string String(const nlohmann::json& object, const char* field, const std::string& where) {
  auto it = object.find(field);
  if (it == object.end()) return {};
  if (!it->is_string()) throw std::runtime_error(where + ": \"" + field + "\" is not a text");
  return it->get<std::string>();
}

const nlohmann::json& Array(const nlohmann::json& object, const char* field, const std::string& where) {
  // Static because a reference is returned: a local empty list would be gone before the caller
  // could loop over it.
  static const nlohmann::json empty = nlohmann::json::array();
  auto it = object.find(field);
  if (it == object.end()) return empty;
  if (!it->is_array()) throw std::runtime_error(where + ": \"" + field + "\" is not a list");
  return *it;
}

ECharacter Side(const nlohmann::json& node, const std::string& where) {
  const std::string side = String(node, "Character", where);
  // A missing side counts as Left, the same default that DialogueNode has. The comparison is
  // exact, so "left" throws.
  if (side.empty() || side == "Left") return ECharacter::Left;
  if (side == "Right") return ECharacter::Right;
  throw std::runtime_error(where + ": \"Character\" is \"" + side + "\", not Left or Right");
}

}  // namespace

DialogueAsset DialogueAsset::Parse(const nlohmann::json& json, const std::string& path) {
  if (!json.is_object()) throw std::runtime_error(path + ": a dialogue asset is an object");
  DialogueAsset asset;
  const nlohmann::json& dialogues = Array(json, "Dialogues", path);
  for (size_t d = 0; d < dialogues.size(); ++d) {
    const nlohmann::json& entry = dialogues[d];
    // The index names the entry until its id has been read; from then on the messages carry the
    // id.
    std::string where = path + ": dialogue " + std::to_string(d);
    if (!entry.is_object()) throw std::runtime_error(where + " is not an object");
    Dialogue dialogue;
    dialogue.Id = String(entry, "Id", where);
    where = path + ": dialogue \"" + dialogue.Id + "\"";
    const nlohmann::json& nodes = Array(entry, "Nodes", where);
    for (size_t n = 0; n < nodes.size(); ++n) {
      const std::string at = where + ", node " + std::to_string(n);
      if (!nodes[n].is_object()) throw std::runtime_error(at + " is not an object");
      // Filled by position, so the order must follow the fields of DialogueNode; four of them are
      // strings and a swap would still compile.
      dialogue.Nodes.push_back({String(nodes[n], "LocalKit", at), String(nodes[n], "LeftCharacter", at),
                                String(nodes[n], "RightCharacter", at), String(nodes[n], "Background", at),
                                Side(nodes[n], at)});
    }
    asset.Dialogues.push_back(std::move(dialogue));
  }
  return asset;
}

}  // namespace Game::Systems::DialogueSystem
