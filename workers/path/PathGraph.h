#pragma once
#include <unordered_map>
#include <vector>

#include "kernel/Path/IPathGraph.h"
#include "workers/path/detail/BucketQueue.h"
#include "workers/path/detail/RadixQueue.h"

namespace DI {
class SignalBus;
}
namespace Engine {
class ILog;
}

namespace Game::Managers::PathService {

// The level's waypoint graph, built once from the scene's active waypoints (their order is the node
// order). A search fills every reachable node with its least cost from the start, then walks back
// from the end over ever cheaper links. Entering a waypoint costs its distance in space, rounded
// half to even, plus 1, plus 10000 for each object attached to it, so a road around an obstacle wins
// unless it is ten thousand steps longer. The graph is the level scene's; the waypoints outlive it.
class PathGraph final : public IPathGraph {
 public:
  PathGraph(std::vector<WayPoint*> wayPoints, DI::SignalBus& signalBus, Engine::ILog& log);

  Path SearchPath(int from, int to) override;
  Path SearchPath(Engine::Vec3 from, Engine::Vec3 to) override;
  Path SearchPathFull(int from, int to) override;
  Path SearchPathFull(Engine::Vec3 from, Engine::Vec3 to) override;
  WayPoint* GetWayPoint(const Engine::GameObject& sceneObject) const override;
  std::vector<WayPoint*> GetWayPoints(const Engine::GameObject& sceneObject) const override;
  WayPoint* GetWayPoint(Engine::Vec3 position) const override;
  WayPoint* GetWayPoint(int index) const override;
  WayPoint* GetMainWayPoint(Engine::Vec3 position) const override;
  WayPoint* GetWorkerWayPoint(const Engine::GameObject& worker) const override;
  int GetWayPointIndex(const Engine::GameObject& sceneObject) const override;
  int GetWayPointIndex(const WayPoint* wayPoint) const override;
  void ToggleSceneObjectAttachment(WayPoint& wayPoint, Engine::GameObject& sceneObject, bool flag) override;
  float AverageDistanceBetweenPoints() const override { return _averageDistanceBetweenPoints; }
  bool IsPathOk(int wayPoint, int homeWayPoint) override;

 private:
  // Which attached objects block a collected path: the inner waypoints only, or the ends as well.
  enum class BlockRule { Inner, Full };

  static constexpr int Unvisited = -1;

  int NodeCount() const { return static_cast<int>(_wayPoints.size()); }
  bool IsNode(int index) const { return index >= 0 && index < NodeCount(); }
  void UpdateEntryCost(int node);
  void BuildLinks();
  void ComputeAverageDistance();
  // Marks the nodes reachable from `from` with their least cost, cheapest first, and stops once
  // `to` is marked for good: its walk back is then complete. Unvisited for the nodes not reached.
  void Fill(int from, int to);
  // Walks back from `to` over ever lower marks into _pathCollectedTmp (end first).
  void Collect(int to);
  bool IsCollectedBlocked(BlockRule rule) const;
  Path Search(int from, int to, BlockRule rule);
  Path Search(Engine::Vec3 from, Engine::Vec3 to, BlockRule rule);
  WayPoint* Nearest(Engine::Vec3 position, bool mainOnly) const;

  std::vector<WayPoint*> _wayPoints;
  std::unordered_map<const WayPoint*, int> _nodeOf;
  // A link's far end and its step cost before attachments.
  struct Link {
    int To;
    int Cost;
  };
  // Where each node stands: waypoints stand still for the whole level (the link costs rest on it
  // too), so a path takes its points from here rather than from the scene.
  std::vector<Engine::Vec3> _positions;
  // The links of node i are _links[_linkStart[i]] to _links[_linkStart[i + 1] - 1], in the order of
  // the waypoint's ConnectedWayPoints. Waypoints stand still, so the distances are taken once, here.
  std::vector<int> _linkStart;
  std::vector<Link> _links;
  std::vector<int> _searchData;
  std::vector<int> _pathCollectedTmp;
  // Per node reached by the last fill, the node the walk back goes to next (-1: none, the start).
  std::vector<int> _walkBack;
  int _pathCollectedLength = 0;
  // What entering each node costs for its attachments. Attachments change only through
  // ToggleSceneObjectAttachment, which keeps this in step, so a search never visits the
  // waypoints themselves for it.
  std::vector<int> _entryCost;
  // The fill's queue: a ring of buckets while steps are cheap enough, else the radix queue.
  detail::BucketQueue _buckets;
  detail::RadixQueue _radix;
  int _dearestLink = 0;  // the highest step cost of a link, before attachments
  DI::SignalBus& _signalBus;
  Engine::ILog& _log;
  float _averageDistanceBetweenPoints = 0;
};

}  // namespace Game::Managers::PathService
