/*
 * Passes an enemy's movement, scare and spawn questions on to whichever stage is current, with
 * fallbacks when that stage doesn't support them. GoToPoint moves the path attachment to the
 * target as walking begins, and CompleteMoving ends the walk and steps to the next stage.
 */
#include "objects/Forward/EnemyMovingController.h"

#include "kernel/Interactable/IWorkedState.h"
#include "platform/core/GameObject.h"

namespace Game::Entities::Interactable {

void EnemyMovingController::Initialize() {
  StateController::Initialize();
  _wayPoint = nullptr;
}

// The old waypoint is released before _wayPoint changes, and the new one is attached only after it
// is set.
void EnemyMovingController::GoToPoint(Managers::PathService::WayPoint& target) {
  DetachFromPath();
  if (auto* movement = CurrentAs<Interfaces::IMovementProvider>()) movement->GoToPoint(target);
  _wayPoint = &target;
  AttachToPath();
}

void EnemyMovingController::CompleteMoving(Managers::PathService::WayPoint& wayPoint) {
  for (IState* state : States)
    if (auto* worked = dynamic_cast<IWorkedState*>(state)) worked->ReinitPosition();
  // Must come before NextState, after which CurrentAs would ask the following stage instead of the
  // walking one.
  if (auto* movement = CurrentAs<Interfaces::IMovementProvider>()) movement->CompleteMoving(wayPoint);
  _wayPoint = &wayPoint;
  NextState();
}

Engine::Vec3 EnemyMovingController::GetScaryPosition() const {
  auto* scary = CurrentAs<Interfaces::IScaryProvider>();
  return scary ? scary->GetScaryPosition() : Position();
}

float EnemyMovingController::GetScaryRadius() const {
  auto* scary = CurrentAs<Interfaces::IScaryProvider>();
  return scary ? scary->GetScaryRadius() : 1.0f;
}

const Settings::ScarySettings* EnemyMovingController::GetScarySettings() const {
  auto* scary = CurrentAs<Interfaces::IScaryProvider>();
  return scary ? scary->GetScarySettings() : nullptr;
}

bool EnemyMovingController::IsScary() const { return CurrentAs<Interfaces::IScaryProvider>() != nullptr; }

Engine::Vec3 EnemyMovingController::GetPosition() const {
  auto* spawn = CurrentAs<Interfaces::ISpawnProvider>();
  return spawn ? spawn->GetPosition() : Position();
}

}  // namespace Game::Entities::Interactable
