/*
 * Walks an object through the waypoints of a path, one straight step a tick. Construct builds the
 * path seeker, GoToPoint gives it a target position, and Tick moves the walker towards the
 * seeker's current waypoint, completing each one as it is reached. Once the seeker has no waypoint
 * left, Tick reports the last one to the movement provider instead of moving.
 */
#include "states/EnemyMovingState/EnemyMovingState.h"

#include "kernel/Path/IPathGraph.h"
#include "kernel/Path/WayPoint.h"
#include "platform/core/FieldTable.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/di/Resolver.h"
#include "workers/path/PathSeeker.h"

namespace Game::Entities::Interactable::States {

const Engine::FieldTable<EnemyMovingState>& EnemyMovingState::Fields() {
  static const Engine::FieldTable<EnemyMovingState> table{{"ScarySettings", &EnemyMovingState::ScarySettings},
                                                          {"Speed", &EnemyMovingState::Speed}};
  return table;
}

EnemyMovingState::EnemyMovingState(const Engine::ITime& time) : _time(time) {}
EnemyMovingState::~EnemyMovingState() = default;

void EnemyMovingState::Construct(DI::Resolver& resolver) {
  BaseState::Construct(resolver);
  auto* movement = resolver.TryResolve<Interfaces::IMovementProvider>();
  // The parent of the state's object is what walks; a state object without a parent walks itself.
  Engine::GameObject* owner = Component::GetGameObject().Parent();
  Construct(resolver.TryResolve<Managers::PathService::IPathGraph>(), movement,
            owner ? owner : &Component::GetGameObject());
}

void EnemyMovingState::Construct(Managers::PathService::IPathGraph* pathGraph,
                                 Interfaces::IMovementProvider* movementProvider, Engine::GameObject* transform) {
  _pathGraph = pathGraph;
  _movementProvider = movementProvider;
  _transform = Engine::Handle<Engine::GameObject>(transform);
  // The seeker needs both the graph and a transform. Without it GoToPoint, CompleteMoving and Tick
  // do nothing, so the object stays where it is.
  if (_pathGraph && transform) _pathSeeker = std::make_unique<Managers::PathService::PathSeeker>(*_pathGraph, *transform);
}

void EnemyMovingState::GoToPoint(Managers::PathService::WayPoint& target) {
  if (_pathSeeker) _pathSeeker->SetTarget(target.GetGameObject().Position(), true);
}

void EnemyMovingState::CompleteMoving(Managers::PathService::WayPoint&) {
  if (_pathSeeker) _pathSeeker->Reset();
}

void EnemyMovingState::Tick() {
  Engine::GameObject* walker = _transform.Get();
  if (!_pathSeeker || !walker) return;
  Managers::PathService::WayPoint* next = _pathSeeker->GetCurrentWayPoint();
  if (!next) {
    // By now the seeker has no current waypoint, so the one remembered from earlier ticks is
    // reported; the seeker's own answer serves only when no tick has had a waypoint yet. This
    // repeats on each tick that still finds no waypoint.
    Managers::PathService::WayPoint* reached = _latestWayPoint ? _latestWayPoint : _pathSeeker->GetWayPoint();
    if (_movementProvider && reached) _movementProvider->CompleteMoving(*reached);
    return;
  }
  _latestWayPoint = next;
  auto distance = [walker](Managers::PathService::WayPoint& point) {
    return (point.GetGameObject().Position().XY() - walker->Position().XY()).Length();
  };
  // A waypoint the walker already stands on is completed first, so this tick's step goes towards
  // the one after it.
  if (distance(*next) < _epsilon) {
    _pathSeeker->CompleteWayPoint();
    next = _pathSeeker->GetCurrentWayPoint();
  }
  if (!next) return;
  const Engine::Vec3 at = walker->Position();
  const Engine::Vec2 left = next->GetGameObject().Position().XY() - at.XY();
  const float length = left.Length();
  const float step = Speed * _time.DeltaTime();
  // The step is cut to the distance left, so the walker does not overshoot. With Speed 2 and a
  // tick of 0.1 s the step is 0.2: from 5 units away the offset is scaled by 0.04, from 0.1 away
  // it is taken whole. A zero length also takes the first branch and is not divided by.
  const Engine::Vec2 move = length <= step ? left : left * (step / length);
  // Only x and y move; z keeps the walker's own value, as the distances are measured in the plane
  // too.
  walker->SetPosition({at.x + move.x, at.y + move.y, at.z});
  // Completing on arrival lets the next tick start with the following waypoint, or find the path
  // at its end.
  if (distance(*next) < _epsilon) _pathSeeker->CompleteWayPoint();
}

Engine::Vec3 EnemyMovingState::GetScaryPosition() const {
  return Component::GetGameObject().Position() + ScarySettings.Position;
}

}  // namespace Game::Entities::Interactable::States
