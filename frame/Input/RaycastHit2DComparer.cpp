/*
 * Compares two colliders by the declared ranks of their objects, and tests an object for the
 * worker kind.
 */
#include "frame/Input/RaycastHit2DComparer.h"

#include "frame/Input/PickRules.h"
#include "kernel/Workers/IWorker.h"
#include "platform/core/GameObject.h"
#include "platform/physics2d/Collider2D.h"

namespace Game::Managers::InputManager {

bool RaycastHit2DComparer::IsWorker(const Engine::GameObject* object) {
  return object && object->Get<Entities::Workers::IWorker>();
}

bool RaycastHit2DComparer::operator()(const Physics2D::Collider2D* a, const Physics2D::Collider2D* b) const {
  int ra = _rules.Rank(a->GetGameObject());
  int rb = _rules.Rank(b->GetGameObject());
  // Ranks 1 and 2 give true ascending and false descending; equal ranks give false both ways, as
  // sorting requires.
  return _descending ? ra > rb : ra < rb;
}

}  // namespace Game::Managers::InputManager
