/*
 * Reads a slot's neighbour object from the authored fields and, on request, looks up the piece
 * that object carries at that moment.
 */
#include "map/Puzzle/JigsawPartSlot.h"

#include "map/Puzzle/JigsawPart.h"
#include "platform/core/FieldReader.h"
#include "platform/core/GameObject.h"

namespace Game::Entities::Puzzle {

void JigsawPartSlot::Load(JigsawPartSlot& slot, const Engine::FieldReader& fields) {
  if (fields.Has("slotObject")) slot.slotObject = fields.ObjectRef("slotObject");
}

JigsawPart* JigsawPartSlot::Neighbour() const {
  Engine::GameObject* object = slotObject.Get();
  return object ? object->Get<JigsawPart>() : nullptr;
}

}  // namespace Game::Entities::Puzzle
