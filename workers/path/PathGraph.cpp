#include "workers/path/PathGraph.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdint>
#include <limits>

#include "kernel/Path/Signals/PathChangedSignal.h"
#include "kernel/Path/WayPoint.h"
#include "kernel/Path/WayPointGraphCheck.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/di/SignalBus.h"

namespace Game::Managers::PathService {

namespace {

float PlaneDistance(Engine::Vec3 a, Engine::Vec3 b) { return (a - b).XY().Length(); }

template <typename T>
void DropDead(std::vector<Engine::Handle<T>>& list) {
  std::erase_if(list, [](const Engine::Handle<T>& entry) { return !entry; });
}

}  // namespace

PathGraph::PathGraph(std::vector<WayPoint*> wayPoints, DI::SignalBus& signalBus, Engine::ILog& log)
    : _wayPoints(std::move(wayPoints)), _signalBus(signalBus), _log(log) {
  std::erase(_wayPoints, nullptr);
  // References to objects that are gone mean nothing any more; the lists keep their authored order.
  for (WayPoint* wayPoint : _wayPoints) {
    DropDead(wayPoint->ConnectedSceneObjects);
    DropDead(wayPoint->ConnectedNotifySceneObjects);
    DropDead(wayPoint->ConnectedWayPoints);
  }
  const size_t count = _wayPoints.size();
  _nodeOf.reserve(count);
  for (size_t i = 0; i < count; ++i) _nodeOf.emplace(_wayPoints[i], static_cast<int>(i));
  _searchData.assign(count, Unvisited);
  _pathCollectedTmp.assign(count, 0);
  _walkBack.assign(count, -1);
  _entryCost.assign(count, 0);
  _positions.reserve(count);
  for (size_t i = 0; i < count; ++i) {
    UpdateEntryCost(static_cast<int>(i));
    _positions.push_back(_wayPoints[i]->GetGameObject().Position());
  }
  BuildLinks();
  // A node is queued once per cheaper cost found: at most once per link leading to it.
  _buckets.Reserve(_links.size() + 1);
  _radix.Reserve(_links.size() + 1);
  ComputeAverageDistance();
}

void PathGraph::UpdateEntryCost(int node) {
  // Held within int, however many objects come to stand on the waypoint.
  const int64_t cost = int64_t{WayPointCosts::AttachmentCost} * _wayPoints[node]->GetSceneObjectsCount();
  _entryCost[node] = static_cast<int>(std::min<int64_t>(cost, WayPointCosts::PathBudget));
}

void PathGraph::BuildLinks() {
  _linkStart.reserve(_wayPoints.size() + 1);
  _linkStart.push_back(0);
  for (WayPoint* wayPoint : _wayPoints) {
    const Engine::Vec3 from = wayPoint->GetGameObject().Position();
    auto& connected = wayPoint->ConnectedWayPoints;
    // A link to a waypoint that is not a node (inactive, or outside the graph's root) has no node
    // number to search through: it goes, from the waypoint's list too, so the two stay in step.
    std::erase_if(connected, [&](const Engine::Handle<WayPoint>& other) {
      if (_nodeOf.contains(other.Get())) return false;
      _log.ErrorF("WayPoint {0} links to {1}, which is not a waypoint of the level's graph; the link is dropped",
                  wayPoint->GetGameObject().Path(), other->GetGameObject().Path());
      return true;
    });
    for (const auto& other : connected) {
      const int to = _nodeOf.at(other.Get());
      _links.push_back({to, WayPointCosts::LinkCost((other->GetGameObject().Position() - from).Length())});
    }
    _linkStart.push_back(static_cast<int>(_links.size()));
  }
  // A path enters each waypoint once at most, so links held at this cost add up to the budget at
  // most, and the marks stay apart. A graph inside the level's bounds never comes near it; one that
  // the level is refused for is still searched without its costs running together.
  const int64_t hold = std::max<int64_t>(1, WayPointCosts::PathBudget / std::max<int64_t>(1, NodeCount() - 1));
  for (Link& link : _links) {
    link.Cost = static_cast<int>(std::min<int64_t>(link.Cost, hold));
    _dearestLink = std::max(_dearestLink, link.Cost);
  }
}

void PathGraph::ComputeAverageDistance() {
  // A running mean seeded with one link of length 1; a link longer than one and a half times the
  // mean so far is left out, so the long roads across the map do not count.
  float count = 1.0f;
  float sum = 1.0f;
  float plainSum = 0.0f;
  int plainCount = 0;
  for (int i = 0; i < NodeCount(); ++i) {
    const Engine::Vec3 from = _wayPoints[i]->GetGameObject().Position();
    for (int l = _linkStart[i]; l < _linkStart[i + 1]; ++l) {
      float distance = PlaneDistance(from, _wayPoints[_links[l].To]->GetGameObject().Position());
      plainSum += distance;
      ++plainCount;
      if (distance < sum / count * 1.5f) {
        count += 1.0f;
        sum += distance;
      }
    }
  }
  if (count > 1.0f)
    _averageDistanceBetweenPoints = (sum - 1.0f) / (count - 1.0f);
  else
    // Every link was 1.5 or longer: the plain mean still gives a distance of the order of a link.
    _averageDistanceBetweenPoints = plainCount > 0 ? plainSum / static_cast<float>(plainCount) : 0.0f;
}

// ---------------------------------------------------------------------------------------------------
// Search

void PathGraph::Fill(int from, int to) {
  const int count = NodeCount();
  int* const marks = _searchData.data();
  int* const back = _walkBack.data();
  const int* const entryCost = _entryCost.data();
  const int* const linkStart = _linkStart.data();
  const Link* const links = _links.data();
  std::fill(marks, marks + count, Unvisited);
  marks[from] = 0;
  // Least cost first: a node is taken out with its final mark and expanded once; entries left
  // behind by a cheaper cost found later are passed over.
  //
  // The walk back from a node goes to its link with the lowest mark below its own, the first on a
  // tie. Every such link was taken out before the node itself, so its mark is final by then: the
  // step back is chosen here, from the marks the relaxing reads anyway.
  // True once `to` is taken out: every node of its walk back was taken out before it.
  auto visit = [&](int cost, int u, auto& push) {
    if (cost != marks[u]) return false;
    int best = -1;
    int bestMark = cost;
    for (int l = linkStart[u]; l < linkStart[u + 1]; ++l) {
      const int v = links[l].To;
      const int mark = marks[v];
      // The waypoint entered pays for its attachments, never the one left. The level's bounds keep
      // the sum far inside int; a sum beyond it is held at the top, a cost no other can undercut.
      const int next = static_cast<int>(std::min<int64_t>(
          int64_t{cost} + links[l].Cost + entryCost[v], int64_t{std::numeric_limits<int>::max()} - 1));
      // Unvisited (-1) is above every cost when read unsigned.
      if (static_cast<unsigned>(next) < static_cast<unsigned>(mark)) {
        marks[v] = next;
        push(next, v);
      } else if (mark < bestMark) {
        best = v;
        bestMark = mark;
      }
    }
    back[u] = best;
    return u == to;
  };
  const int dearestEntry = count > 0 ? *std::max_element(_entryCost.begin(), _entryCost.end()) : 0;
  const int64_t maxStep = int64_t{_dearestLink} + dearestEntry;
  if (detail::BucketQueue::Fits(maxStep))
    _buckets.Run(static_cast<int>(maxStep), from, visit);
  else
    _radix.Run(from, visit);
}

void PathGraph::Collect(int to) {
  _pathCollectedLength = 0;
  int current = to;
  while (true) {
    // Marks fall strictly along the walk, so it holds each node at most once.
    assert(_pathCollectedLength < NodeCount());
    _pathCollectedTmp[_pathCollectedLength++] = current;
    // The lowest mark below the current one, the first link in authored order on a tie: chosen
    // by the fill.
    current = _walkBack[current];
    if (current < 0) return;
  }
}

bool PathGraph::IsCollectedBlocked(BlockRule rule) const {
  for (int i = 0; i < _pathCollectedLength; ++i) {
    const bool end = i == 0 || i == _pathCollectedLength - 1;
    if (end && rule == BlockRule::Inner) continue;
    if (_entryCost[_pathCollectedTmp[i]] > 0) return true;
  }
  return false;
}

Path PathGraph::Search(int from, int to, BlockRule rule) {
  _pathCollectedLength = 0;
  if (!IsNode(from) || !IsNode(to)) return Path(Path::EPathStatus::NotFound, {});
  Fill(from, to);
  if (_searchData[to] == Unvisited) return Path(Path::EPathStatus::NotFound, {});
  Collect(to);
  std::vector<WayPoint*> wayPoints(_pathCollectedLength);
  std::vector<Engine::Vec3> points(_pathCollectedLength);
  for (int i = 0; i < _pathCollectedLength; ++i) {
    const int node = _pathCollectedTmp[_pathCollectedLength - 1 - i];
    wayPoints[i] = _wayPoints[node];
    points[i] = _positions[node];
  }
  return Path(IsCollectedBlocked(rule) ? Path::EPathStatus::Blocked : Path::EPathStatus::Ok, std::move(wayPoints),
              std::move(points));
}

Path PathGraph::Search(Engine::Vec3 from, Engine::Vec3 to, BlockRule rule) {
  if (_wayPoints.empty()) return Path(Path::EPathStatus::NotFound, {});
  // One pass finds both ends, each the first in node order on equal distance.
  int fromNode = 0;
  int toNode = 0;
  float fromBest = 0;
  float toBest = 0;
  for (int i = 0; i < NodeCount(); ++i) {
    const Engine::Vec3 position = _wayPoints[i]->GetGameObject().Position();
    const float dFrom = PlaneDistance(position, from);
    const float dTo = PlaneDistance(position, to);
    if (i == 0 || dFrom < fromBest) {
      fromBest = dFrom;
      fromNode = i;
    }
    if (i == 0 || dTo < toBest) {
      toBest = dTo;
      toNode = i;
    }
  }
  return Search(fromNode, toNode, rule);
}

Path PathGraph::SearchPath(int from, int to) { return Search(from, to, BlockRule::Inner); }
Path PathGraph::SearchPath(Engine::Vec3 from, Engine::Vec3 to) { return Search(from, to, BlockRule::Inner); }
Path PathGraph::SearchPathFull(int from, int to) { return Search(from, to, BlockRule::Full); }
Path PathGraph::SearchPathFull(Engine::Vec3 from, Engine::Vec3 to) { return Search(from, to, BlockRule::Full); }

bool PathGraph::IsPathOk(int wayPoint, int homeWayPoint) {
  _pathCollectedLength = 0;
  if (!IsNode(wayPoint) || !IsNode(homeWayPoint)) return false;
  Fill(wayPoint, homeWayPoint);
  if (_searchData[homeWayPoint] == Unvisited) return false;
  Collect(homeWayPoint);
  return !IsCollectedBlocked(BlockRule::Inner);
}

// ---------------------------------------------------------------------------------------------------
// Look-ups

WayPoint* PathGraph::GetWayPoint(const Engine::GameObject& sceneObject) const {
  for (WayPoint* wayPoint : _wayPoints)
    if (wayPoint->HasSceneObject(sceneObject)) return wayPoint;
  return nullptr;
}

std::vector<WayPoint*> PathGraph::GetWayPoints(const Engine::GameObject& sceneObject) const {
  std::vector<WayPoint*> found;
  for (WayPoint* wayPoint : _wayPoints)
    if (wayPoint->HasSceneObject(sceneObject)) found.push_back(wayPoint);
  return found;
}

WayPoint* PathGraph::Nearest(Engine::Vec3 position, bool mainOnly) const {
  WayPoint* nearest = nullptr;
  float best = 0;
  // Waypoints stand still in a level: the positions kept at construction serve every look-up.
  for (size_t i = 0; i < _wayPoints.size(); ++i) {
    WayPoint* wayPoint = _wayPoints[i];
    if (mainOnly && wayPoint->Type == EWayPointType::Additional) continue;
    const float distance = PlaneDistance(_positions[i], position);
    if (!nearest || distance < best) {
      nearest = wayPoint;
      best = distance;
    }
  }
  return nearest;
}

WayPoint* PathGraph::GetWayPoint(Engine::Vec3 position) const { return Nearest(position, false); }

WayPoint* PathGraph::GetWayPoint(int index) const {
  return IsNode(index) ? _wayPoints[index] : nullptr;
}

WayPoint* PathGraph::GetMainWayPoint(Engine::Vec3 position) const { return Nearest(position, true); }

WayPoint* PathGraph::GetWorkerWayPoint(const Engine::GameObject& worker) const {
  return Nearest(worker.Position(), false);
}

int PathGraph::GetWayPointIndex(const Engine::GameObject& sceneObject) const {
  for (int i = 0; i < NodeCount(); ++i) {
    const WayPoint* wayPoint = _wayPoints[i];
    if (&wayPoint->GetGameObject() == &sceneObject || wayPoint->HasSceneObject(sceneObject)) return i;
  }
  return -1;
}

int PathGraph::GetWayPointIndex(const WayPoint* wayPoint) const {
  auto it = _nodeOf.find(wayPoint);
  return it == _nodeOf.end() ? -1 : it->second;
}

void PathGraph::ToggleSceneObjectAttachment(WayPoint& wayPoint, Engine::GameObject& sceneObject, bool flag) {
  const bool changed = flag ? wayPoint.AddSceneObjectLink(sceneObject) : wayPoint.RemoveSceneObjectLink(sceneObject);
  if (!changed) return;
  if (auto node = _nodeOf.find(&wayPoint); node != _nodeOf.end()) UpdateEntryCost(node->second);
  _signalBus.Fire(Signals::PathChangedSignal{});
}

}  // namespace Game::Managers::PathService
