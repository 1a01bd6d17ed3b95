#pragma once
#include <nlohmann/json_fwd.hpp>

#include <string>
#include <vector>

#include "windows/DialogueSystem/Dialogue.h"

namespace Game::Systems::DialogueSystem {

// The authored dialogues: {"Dialogues": [{"Id", "Nodes": [{"LocalKit", "LeftCharacter",
// "RightCharacter", "Background", "Character": "Left" | "Right"}]}]}.
struct DialogueAsset {
  std::vector<Dialogue> Dialogues;

  // Reads the asset; a field of the wrong kind, or a side that is neither "Left" nor "Right", throws
  // std::runtime_error naming `path`, the dialogue, the node (from 0) and the field.
  static DialogueAsset Parse(const nlohmann::json& json, const std::string& path);
  // What the content refuses to ship: two dialogues of one id, a dialogue without lines, a line
  // naming a picture that `hasSprite` does not know. Empty when the asset is sound; otherwise one
  // message per fault, naming `path`, the dialogue, the node and the field.
  template <typename HasSprite>
  std::vector<std::string> Faults(const std::string& path, HasSprite hasSprite) const;
};

}  // namespace Game::Systems::DialogueSystem

#include "windows/DialogueSystem/DialogueAsset.inl"
