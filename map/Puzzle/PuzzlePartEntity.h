#pragma once
#include "platform/core/Component.h"

namespace Game::Entities::Puzzle {

// The hidden jigsaw piece of a level: a pickable object, and a gamepad focus candidate until found.
class PuzzlePartEntity : public Engine::Component {
 public:
  // Collected already, for the piece's own profile and level.
  virtual bool IsPuzzleCollected() const = 0;
};

}  // namespace Game::Entities::Puzzle
