/*
 * Finds a dialogue by a scan in authored order; the reference returned points into the system's
 * own asset.
 */
#include "windows/DialogueSystem/DialogueSystem.h"

namespace Game::Systems::DialogueSystem {

const Dialogue& DialogueSystem::GetDialogue(const std::string& id) const {
  for (const Dialogue& dialogue : _asset.Dialogues)
    if (dialogue.Id == id) return dialogue;
  throw DialogueNotFound("No found dialogue " + id);
}

}  // namespace Game::Systems::DialogueSystem
