/*
 * Moves a worker toward the seeker's current waypoint, at most one straight step per Tick, and
 * tells the seeker when that waypoint is reached. The path itself lives in the PathSeeker: MoveTo
 * and Reset only change it there, while Tick, IsMoving and GetMoveVector ask for the current
 * waypoint anew. Kept here are the speed, its factors and the waypoint last aimed at, which is not
 * cleared when the path runs out.
 */
#include "workers/worker/WorkerMovementController.h"

#include "frame/GameManager/GamePauseManager.h"
#include "kernel/GameManager/IGameManager.h"
#include "kernel/Path/WayPoint.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "workers/path/PathSeeker.h"

namespace Game::Entities::Workers {

using Managers::GameManager::GameState;
using Managers::PathService::WayPoint;

WorkerMovementController::WorkerMovementController(Managers::PathService::PathSeeker& pathSeeker,
                                                   Engine::GameObject& transform,
                                                   Managers::GameManager::GamePauseManager& gamePauseManager,
                                                   Managers::GameManager::IGameManager& gameManager,
                                                   IAIFacade& workerFacade, float speed, float epsilon,
                                                   const Engine::ITime& time)
    : _epsilon(epsilon),
      _gameManager(gameManager),
      _gamePauseManager(gamePauseManager),
      _pathSeeker(pathSeeker),
      _speed(speed),
      _transform(&transform),
      _workerFacade(workerFacade),
      _time(time) {}

float WorkerMovementController::DistanceTo(const WayPoint& wayPoint) const {
  return (wayPoint.GetGameObject().Position().XY() - _transform->Position().XY()).Length();
}

void WorkerMovementController::Tick() {
  if (_gamePauseManager.IsPaused() && _gameManager.GetCurrentState() != GameState::Victory) return;
  Engine::GameObject* transform = _transform.Get();
  WayPoint* wayPoint = _pathSeeker.GetCurrentWayPoint();
  if (!transform || !wayPoint) return;
  // Set before any completion below, so it names the waypoint aimed at when the frame began, not
  // its successor.
  _latestWayPoint = wayPoint;
  // At most one waypoint is completed before the step and one after it.
  if (DistanceTo(*wayPoint) < _epsilon) {
    // Already within reach before moving: this frame's step goes toward the next waypoint instead,
    // which gets its Teleporting call before the walk to it starts.
    _pathSeeker.CompleteWayPoint();
    wayPoint = _pathSeeker.GetCurrentWayPoint();
    if (wayPoint) wayPoint->Teleporting(_workerFacade);
  }
  if (!wayPoint) return;
  const Engine::Vec3 position = transform->Position();
  const Engine::Vec2 to = wayPoint->GetGameObject().Position().XY() - position.XY();
  const float distance = to.Length();
  // At speed 2, one factor of 1.5 and a frame of 0.1 s the step is 0.3, so a waypoint 1.2 away is
  // approached by a quarter. The test distance <= step below also keeps a distance of 0 out of the
  // division.
  const float step = _speed * _speedMultiplier * _teleportMultiplier * _totemMultiplier * _time.DeltaTime();
  // Never past the waypoint; the depth stays as it was.
  const Engine::Vec2 moved = distance <= step ? position.XY() + to : position.XY() + to * (step / distance);
  transform->SetPosition({moved.x, moved.y, position.z});
  // Measured again from the new position. Teleporting runs while this waypoint is still the
  // seeker's current one.
  if (DistanceTo(*wayPoint) < _epsilon) {
    wayPoint->Teleporting(_workerFacade);
    _pathSeeker.CompleteWayPoint();
  }
}

void WorkerMovementController::Reset() { _pathSeeker.Reset(); }

void WorkerMovementController::MoveTo(Engine::Vec3 target, bool inclusive) { _pathSeeker.SetTarget(target, inclusive); }

void WorkerMovementController::MoveTo(Engine::GameObject& target, bool inclusive) {
  _pathSeeker.SetTarget(target, inclusive);
}

// Depends on the path alone, so it stays true while a pause holds the worker still.
bool WorkerMovementController::IsMoving() const { return _pathSeeker.GetCurrentWayPoint() != nullptr; }

WayPoint* WorkerMovementController::GetLatestWayPoint() const { return _latestWayPoint.Get(); }

Engine::Vec2 WorkerMovementController::GetMoveVector() const {
  const WayPoint* wayPoint = _pathSeeker.GetCurrentWayPoint();
  const Engine::GameObject* transform = _transform.Get();
  if (!wayPoint || !transform) return {};
  const Engine::Vec2 to = wayPoint->GetGameObject().Position().XY() - transform->Position().XY();
  const float length = to.Length();
  // Standing on the waypoint: no direction to give.
  if (length == 0) return {};
  // Scaled to length 1: an offset of (3, 4) gives (0.6, 0.8).
  return to * (1 / length);
}

}  // namespace Game::Entities::Workers
