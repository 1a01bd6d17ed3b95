#pragma once
#include <vector>

#include "kernel/Path/Path.h"
#include "platform/core/Math.h"

namespace Engine {
class GameObject;
}

namespace Game::Managers::PathService {

class WayPoint;

// The level's waypoint graph. A node number is the waypoint's place in the graph's node list; a
// number outside it finds nothing (NotFound, null, false). Searches share the graph's work arrays:
// main thread only, one at a time; the returned Path is a copy.
class IPathGraph {
 public:
  virtual ~IPathGraph() = default;

  // Least-cost path between two nodes; Blocked when an inner waypoint has an attached object.
  virtual Path SearchPath(int from, int to) = 0;
  // The same between the waypoints nearest (in the plane) to the two positions.
  virtual Path SearchPath(Engine::Vec3 from, Engine::Vec3 to) = 0;
  // Like SearchPath, but attached objects on the two ends block the path too.
  virtual Path SearchPathFull(int from, int to) = 0;
  virtual Path SearchPathFull(Engine::Vec3 from, Engine::Vec3 to) = 0;
  // The first waypoint, in node order, with the object attached; null if none.
  virtual WayPoint* GetWayPoint(const Engine::GameObject& sceneObject) const = 0;
  // Every waypoint, in node order, with the object attached.
  virtual std::vector<WayPoint*> GetWayPoints(const Engine::GameObject& sceneObject) const = 0;
  // The waypoint nearest in the plane, the first in node order on a tie; null for an empty graph.
  virtual WayPoint* GetWayPoint(Engine::Vec3 position) const = 0;
  // The node, or null for a number outside the graph.
  virtual WayPoint* GetWayPoint(int index) const = 0;
  // Like GetWayPoint(position) over the waypoints that are not Additional.
  virtual WayPoint* GetMainWayPoint(Engine::Vec3 position) const = 0;
  // The waypoint nearest to where the worker stands.
  virtual WayPoint* GetWorkerWayPoint(const Engine::GameObject& worker) const = 0;
  // The first node that is the object's own waypoint or has the object attached; -1 if none.
  virtual int GetWayPointIndex(const Engine::GameObject& sceneObject) const = 0;
  // The node number of the waypoint; -1 when it is not in the graph.
  virtual int GetWayPointIndex(const WayPoint* wayPoint) const = 0;
  // Attaches (flag true) or detaches the object; fires PathChangedSignal only when the list changed.
  virtual void ToggleSceneObjectAttachment(WayPoint& wayPoint, Engine::GameObject& sceneObject, bool flag) = 0;
  // The usual length of one link, fixed when the graph is built.
  virtual float AverageDistanceBetweenPoints() const = 0;
  // Whether `homeWayPoint` can be reached from `wayPoint` with no attached object on the way
  // (the two ends may have some).
  virtual bool IsPathOk(int wayPoint, int homeWayPoint) = 0;
};

}  // namespace Game::Managers::PathService
