#pragma once
#include <memory>
#include <optional>

#include "kernel/Path/Path.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace Engine {
class GameObject;
}

namespace Game::Managers::PathService {

class IPathGraph;
class IPathTarget;
class WayPoint;

// One walker's way over the graph: the current path and how far along it the walker is. A new
// target starts from the waypoint the walker was last heading for, so a walk cut short goes on from
// there; a finished walk starts from the waypoint nearest to where the walker stands.
class PathSeeker {
 public:
  PathSeeker(IPathGraph& pathGraph, Engine::GameObject& transform);
  ~PathSeeker();

  // A path to the object's waypoint (or the one nearest to it); with `inclusive` false the walker
  // stops one waypoint short. The path's status is the caller's to check before ordering the move.
  void SetTarget(Engine::GameObject& target, bool inclusive);
  void SetTarget(Engine::Vec3 target, bool inclusive);
  // Drops the path, remembering the waypoint the walker was heading for.
  void Reset();
  // The waypoint to walk to next; null once the path is done or when there is none.
  WayPoint* GetCurrentWayPoint() const;
  // The waypoint nearest (in the plane) to the walker.
  WayPoint* GetWayPoint() const;
  // The walker reached the current waypoint.
  void CompleteWayPoint() { ++_index; }

 private:
  Engine::Vec3 WalkerPosition() const;

  IPathGraph& _pathGraph;
  Engine::Handle<Engine::GameObject> _transform;
  int _index = 0;
  std::optional<Path> _path;
  std::unique_ptr<IPathTarget> _target;
  Engine::Handle<WayPoint> _lastWayPoint;
};

}  // namespace Game::Managers::PathService
