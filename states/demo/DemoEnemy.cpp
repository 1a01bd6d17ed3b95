/*
 * Moves a spawned enemy in a straight line to its waypoint, then destroys it. Update does nothing
 * until both Spawn and GoToPoint have been called, in either order.
 */
#include "states/demo/DemoEnemy.h"

#include "kernel/Path/WayPoint.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/render/SpriteRenderer.h"

namespace Game::Entities::Interactable::States {

void DemoEnemy::OnStart() {
  // Skipped if Spawn came before the start, so an enemy already shown is not hidden again.
  if (!_spawned) ShowRenderers(false);
}

void DemoEnemy::ShowRenderers(bool shown) {
  for (auto* renderer : GetGameObject().GetAllInChildren<Render::SpriteRenderer>(true)) renderer->SetEnabled(shown);
}

void DemoEnemy::Spawn() {
  _spawned = true;
  ShowRenderers(true);
}

Engine::Vec3 DemoEnemy::GetPosition() const { return GetGameObject().Position(); }

void DemoEnemy::GoToPoint(Managers::PathService::WayPoint& target) { _target = &target; }

void DemoEnemy::Update() {
  if (!_spawned || !_alive || !_target) return;
  const Engine::Vec3 at = GetGameObject().Position();
  const Engine::Vec3 to = _target->GetGameObject().Position();
  const Engine::Vec2 left = to.XY() - at.XY();
  const float length = left.Length();
  const float step = Speed * _time.DeltaTime();
  // Arriving within one step avoids overshooting, and also a division by zero when already there.
  if (length <= step) {
    CompleteMoving(*_target);
    return;
  }
  // With (3, 4) left, a length of 5 and a step of 0.5, the move is (0.3, 0.4). Depth is kept.
  const Engine::Vec2 move = left * (step / length);
  GetGameObject().SetPosition({at.x + move.x, at.y + move.y, at.z});
}

void DemoEnemy::CompleteMoving(Managers::PathService::WayPoint&) {
  _alive = false;
  GetGameObject().GetWorld().Destroy(GetGameObject());
}

}  // namespace Game::Entities::Interactable::States
