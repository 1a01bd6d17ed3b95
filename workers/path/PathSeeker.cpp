/*
 * Turns a target, given as an object or a point, into a path from the graph and keeps an index
 * into it. The saved last waypoint, where present, is the start of the next search, and only Reset
 * writes it. So Reset has to run while the old path is still held, before SetTarget replaces it.
 */
#include "workers/path/PathSeeker.h"

#include "kernel/Path/IPathGraph.h"
#include "kernel/Path/WayPoint.h"
#include "platform/core/GameObject.h"
#include "workers/path/IPathTarget.h"

namespace Game::Managers::PathService {

Engine::Vec3 PathTargetSceneObject::GetPosition() const {
  auto* target = _target.Get();
  return target ? target->Position() : Engine::Vec3{};
}

PathSeeker::PathSeeker(IPathGraph& pathGraph, Engine::GameObject& transform)
    : _pathGraph(pathGraph), _transform(&transform) {}

PathSeeker::~PathSeeker() = default;

Engine::Vec3 PathSeeker::WalkerPosition() const {
  auto* transform = _transform.Get();
  return transform ? transform->Position() : Engine::Vec3{};
}

void PathSeeker::SetTarget(Engine::GameObject& target, bool inclusive) {
  _target = std::make_unique<PathTargetSceneObject>(target);
  WayPoint* end = _pathGraph.GetWayPoint(target);
  // An object without a waypoint of its own is reached through the one found for its position.
  if (!end) end = _pathGraph.GetWayPoint(target.Position());
  WayPoint* start = _lastWayPoint.Get();
  if (!start) start = _pathGraph.GetWayPoint(WalkerPosition());
  // With no waypoints at all both numbers are -1 and the search finds nothing.
  const int from = start ? _pathGraph.GetWayPointIndex(start->GetGameObject()) : -1;
  const int to = end ? _pathGraph.GetWayPointIndex(end->GetGameObject()) : -1;
  _path = _pathGraph.SearchPath(from, to);
  if (!inclusive) _path->RemoveLatest();
  _index = 0;
}

void PathSeeker::SetTarget(Engine::Vec3 target, bool inclusive) {
  _target = std::make_unique<PathTargetVector3>(target);
  WayPoint* last = _lastWayPoint.Get();
  const Engine::Vec3 from = last ? last->GetGameObject().Position() : WalkerPosition();
  _path = _pathGraph.SearchPath(from, target);
  if (!inclusive) _path->RemoveLatest();
  _index = 0;
}

void PathSeeker::Reset() {
  // Must come first: GetCurrentWayPoint reads _path and _index, both cleared below. After a
  // finished path it saves null, so the next search starts from the walker's position.
  _lastWayPoint = GetCurrentWayPoint();
  _target.reset();
  _index = 0;
  _path.reset();
}

WayPoint* PathSeeker::GetCurrentWayPoint() const {
  // With three waypoints, _index 2 gives the last one and 3 gives null.
  if (!_path || _index < 0 || _index >= static_cast<int>(_path->WayPoints.size())) return nullptr;
  return _path->WayPoints[_index];
}

WayPoint* PathSeeker::GetWayPoint() const { return _pathGraph.GetWayPoint(WalkerPosition()); }

}  // namespace Game::Managers::PathService
