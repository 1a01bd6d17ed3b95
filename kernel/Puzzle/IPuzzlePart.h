#pragma once

namespace Game::Entities::Puzzle {

// The hidden jigsaw piece of a level, as the gamepad focus sees it: a candidate until found.
class IPuzzlePart {
 public:
  virtual ~IPuzzlePart() = default;
  // Collected already, for the piece's own profile and level.
  virtual bool IsPuzzleCollected() const = 0;
};

}  // namespace Game::Entities::Puzzle
