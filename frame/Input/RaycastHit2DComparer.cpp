#include "frame/Input/RaycastHit2DComparer.h"

#include "map/Puzzle/JigsawPart.h"
#include "map/Puzzle/PuzzlePartEntity.h"
#include "objects/Interactable/IDroppableTarget.h"
#include "objects/Interactable/IInteractableTarget.h"
#include "platform/core/GameObject.h"
#include "platform/physics2d/Collider2D.h"
#include "workers/Worker/IWorker.h"

namespace Game::Managers::InputManager {

int RaycastHit2DComparer::Rank(const Engine::GameObject& object) {
  if (object.Get<Entities::Interactable::IDroppableTarget>()) return 1;
  if (object.Get<Entities::Workers::IWorker>()) return 2;
  return 0;
}

bool RaycastHit2DComparer::IsPickable(const Engine::GameObject& object) {
  return object.Get<Entities::Workers::IWorker>() || object.Get<Entities::Interactable::IInteractableTarget>() ||
         object.Get<Entities::Puzzle::PuzzlePartEntity>() || object.Get<Entities::Puzzle::JigsawPart>();
}

bool RaycastHit2DComparer::IsWorker(const Engine::GameObject* object) {
  return object && object->Get<Entities::Workers::IWorker>();
}

bool RaycastHit2DComparer::operator()(const Physics2D::Collider2D* a, const Physics2D::Collider2D* b) const {
  int ra = Rank(a->GetGameObject());
  int rb = Rank(b->GetGameObject());
  return _descending ? ra > rb : ra < rb;
}

}  // namespace Game::Managers::InputManager
