#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/Math.h"

namespace Game::Managers::PathService {

class WayPoint;

// The result of one search over the waypoint graph: the waypoints from the start (first) to the end
// (last) and their positions as they stood when the path was built. Owned by whoever asked for it;
// the waypoints are the level scene's and outlive every path made in that scene.
class Path {
 public:
  enum class EPathStatus : int32_t {
    Ok = 0,
    NotFound = 1,
    Blocked = 2,
  };

  Path() = default;
  // Copies the positions of the waypoints.
  Path(EPathStatus status, std::vector<WayPoint*> wayPoints);
  // With the waypoints' positions as the caller knows them, one per waypoint.
  Path(EPathStatus status, std::vector<WayPoint*> wayPoints, std::vector<Engine::Vec3> points);

  EPathStatus PathStatus = EPathStatus::NotFound;
  std::vector<Engine::Vec3> Vector3Points;
  std::vector<WayPoint*> WayPoints;

  // Drops the end waypoint and its point; an empty path stays empty.
  void RemoveLatest();
  // Dots about `step` apart from the end back towards the start (the start itself never), for
  // drawing the path; no dots while the walk is between teleport waypoints. Empty for a step that
  // is not above 0.
  std::vector<Engine::Vec3> GetSteppedPathFull(float step) const;
  // The same walk, stepping back at most one point a pass and stopping at the first waypoint with
  // an attached object below the last but one.
  std::vector<Engine::Vec3> GetSteppedPathToBlocker(float step) const;
  // The plane length along the points; 0 for one point; 3.4028235e38 when it is not above 0 (an
  // empty path), so an empty or unreachable path loses every comparison.
  float Length() const;
  // Waypoints of the path, both ends included, with at least one attached object.
  int CountBlockedPoints() const;
  bool OnPath(const WayPoint* point) const;

 private:
  bool OnStart(Engine::Vec3 cursor, int i) const;
};

}  // namespace Game::Managers::PathService
