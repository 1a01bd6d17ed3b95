/*
 * Passes the spawner's calls on to the current stage when that stage implements the matching
 * interface, and keeps the object's waypoint and its stages' positions in step with each move. A
 * stage without the interface is skipped, and then the object counts as not alive.
 */
#include "states/RespawnedState/RespawnedForwardStateController.h"

#include "kernel/Interactable/IWorkedState.h"
#include "kernel/Path/WayPoint.h"
#include "platform/core/GameObject.h"
#include "workers/AlignManager/AlignManager.h"

namespace Game::Entities::Interactable {

void RespawnedForwardStateController::Initialize() {
  StateController::Initialize();
  _wayPoint = nullptr;
}

void RespawnedForwardStateController::ReinitStages() {
  for (IState* state : States)
    if (auto* worked = dynamic_cast<IWorkedState*>(state)) worked->ReinitPosition();
}

void RespawnedForwardStateController::GoToPoint(Managers::PathService::WayPoint& target) {
  // The object leaves the path while _wayPoint still names the old point and joins it again once
  // position, waypoint and stages match the new one.
  DetachFromPath();
  GetSceneObject().SetPosition(target.GetGameObject().Position());
  _wayPoint = &target;
  ReinitStages();
  AttachToPath();
}

void RespawnedForwardStateController::CompleteMoving(Managers::PathService::WayPoint& wayPoint) {
  ReinitStages();
  // The current stage hears of the arrival before NextState, so the stage that made the move is
  // the one told.
  if (auto* movement = CurrentAs<Interfaces::IMovementProvider>()) movement->CompleteMoving(wayPoint);
  _wayPoint = &wayPoint;
  NextState();
}

void RespawnedForwardStateController::Spawn() {
  Managers::AlignManager::AlignManager::Realign(*this);
  if (auto* spawn = CurrentAs<Interfaces::ISpawnProvider>()) spawn->Spawn();
}

bool RespawnedForwardStateController::IsAlive() const {
  auto* spawn = CurrentAs<Interfaces::ISpawnProvider>();
  return spawn && spawn->IsAlive();
}

Engine::Vec3 RespawnedForwardStateController::GetPosition() const {
  auto* spawn = CurrentAs<Interfaces::ISpawnProvider>();
  return spawn ? spawn->GetPosition() : Position();
}

}  // namespace Game::Entities::Interactable
