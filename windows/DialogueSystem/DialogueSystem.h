#pragma once
#include <stdexcept>
#include <string>

#include "windows/DialogueSystem/DialogueAsset.h"

namespace Game::Systems::DialogueSystem {

// An id the dialogues do not hold: a content fault.
class DialogueNotFound final : public std::out_of_range {
 public:
  using std::out_of_range::out_of_range;
};

// The story's dialogues by id.
class DialogueSystem {
 public:
  explicit DialogueSystem(DialogueAsset asset) : _asset(std::move(asset)) {}

  // The first dialogue of that id (compared byte for byte); throws DialogueNotFound with
  // "No found dialogue " and the id when there is none.
  const Dialogue& GetDialogue(const std::string& id) const;

 private:
  DialogueAsset _asset;
};

}  // namespace Game::Systems::DialogueSystem
