#pragma once
#include <string>

#include "windows/DialogueSystem/ECharacter.h"

namespace Game::Systems::DialogueSystem {

// One line of a dialogue: its text key, the pictures of both speakers and of the background (sprite
// names of the interface atlas), and who speaks it.
struct DialogueNode {
  std::string LocalKit;
  std::string LeftCharacter;
  std::string RightCharacter;
  std::string Background;
  ECharacter Character = ECharacter::Left;
};

}  // namespace Game::Systems::DialogueSystem
