#pragma once
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace Engine {
class FieldReader;
}

namespace Game::Entities::Puzzle {

class JigsawPart;

// A marker among a piece's children, one per neighbour: it stands, relative to its piece, where
// the neighbour's origin belongs in the finished picture.
class JigsawPartSlot final : public Engine::Component {
 public:
  // Authored: the neighbouring piece's object.
  Engine::Handle<Engine::GameObject> slotObject;

  static void Load(JigsawPartSlot& slot, const Engine::FieldReader& fields);
  // The neighbour's piece; none when the object is gone or carries none.
  JigsawPart* Neighbour() const;
};

}  // namespace Game::Entities::Puzzle
