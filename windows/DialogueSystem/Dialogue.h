#pragma once
#include <string>
#include <vector>

#include "windows/DialogueSystem/DialogueNode.h"

namespace Game::Systems::DialogueSystem {

// A dialogue by its id, its lines in the order they are shown.
struct Dialogue {
  std::string Id;
  std::vector<DialogueNode> Nodes;
};

}  // namespace Game::Systems::DialogueSystem
