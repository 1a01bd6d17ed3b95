#include "kernel/Path/Path.h"

#include <algorithm>
#include <cassert>
#include <limits>

#include "kernel/Path/WayPoint.h"
#include "platform/core/GameObject.h"

namespace Game::Managers::PathService {

namespace {

float PlaneDistance(Engine::Vec3 a, Engine::Vec3 b) { return (a - b).XY().Length(); }

// A straight move in space that stops on the target rather than pass it.
Engine::Vec3 MoveTowards(Engine::Vec3 from, Engine::Vec3 to, float maxDistance) {
  Engine::Vec3 delta = to - from;
  float distance = delta.Length();
  if (distance <= maxDistance || distance == 0.0f) return to;
  return from + delta * (maxDistance / distance);
}

int CountTeleports(const std::vector<WayPoint*>& wayPoints) {
  return static_cast<int>(std::count_if(wayPoints.begin(), wayPoints.end(), [](WayPoint* w) { return w->IsTeleport(); }));
}

}  // namespace

Path::Path(EPathStatus status, std::vector<WayPoint*> wayPoints) : PathStatus(status), WayPoints(std::move(wayPoints)) {
  Vector3Points.reserve(WayPoints.size());
  for (WayPoint* wayPoint : WayPoints) Vector3Points.push_back(wayPoint->GetGameObject().Position());
}

Path::Path(EPathStatus status, std::vector<WayPoint*> wayPoints, std::vector<Engine::Vec3> points)
    : PathStatus(status), Vector3Points(std::move(points)), WayPoints(std::move(wayPoints)) {
  assert(Vector3Points.size() == WayPoints.size());
}

void Path::RemoveLatest() {
  if (WayPoints.empty()) return;
  WayPoints.pop_back();
  Vector3Points.pop_back();
}

bool Path::OnStart(Engine::Vec3 cursor, int i) const {
  // A last leg that is a whole number of steps long brings the cursor onto the start point one pass
  // before the walk ends; the start is where the worker stands, so it gets no dot.
  return i == 1 && cursor == Vector3Points[0];
}

std::vector<Engine::Vec3> Path::GetSteppedPathFull(float step) const {
  std::vector<Engine::Vec3> dots;
  // A step that is not above 0 would never leave the end point.
  if (Vector3Points.empty() || !(step > 0.0f)) return dots;
  // Teleport waypoints not yet passed; the road between two of them is not drawn.
  int portals = CountTeleports(WayPoints);
  int i = static_cast<int>(Vector3Points.size()) - 1;
  Engine::Vec3 cursor = Vector3Points[i];
  int lastPortal = -1;
  while (i > 0) {
    if (portals % 6 == 0 && !OnStart(cursor, i)) dots.push_back(cursor);
    while (i - 1 >= 0 && PlaneDistance(cursor, Vector3Points[i - 1]) < step) --i;
    if (i - 1 >= 0) cursor = MoveTowards(cursor, Vector3Points[i - 1], step);
    if (i != lastPortal && WayPoints[i]->IsTeleport()) {
      --portals;
      lastPortal = i;
    }
  }
  return dots;
}

std::vector<Engine::Vec3> Path::GetSteppedPathToBlocker(float step) const {
  std::vector<Engine::Vec3> dots;
  if (Vector3Points.empty() || !(step > 0.0f)) return dots;
  int portals = CountTeleports(WayPoints);
  const int last = static_cast<int>(Vector3Points.size()) - 1;
  int i = last;
  Engine::Vec3 cursor = Vector3Points[i];
  int lastPortal = -1;
  auto isBlocker = [&](int at) {
    return at < last - 1 && WayPoints[at]->GetSceneObjectsCount() > 0;
  };
  while (i > 0 && !isBlocker(i)) {
    if (portals % 6 == 0 && !OnStart(cursor, i)) dots.push_back(cursor);
    if (PlaneDistance(cursor, Vector3Points[i - 1]) < step) --i;
    if (i > 0) cursor = MoveTowards(cursor, Vector3Points[i - 1], step);
    if (i != lastPortal && WayPoints[i]->IsTeleport()) {
      --portals;
      lastPortal = i;
    }
  }
  return dots;
}

float Path::Length() const {
  if (Vector3Points.size() == 1) return 0.0f;
  float sum = 0.0f;
  for (size_t i = 1; i < Vector3Points.size(); ++i) sum += PlaneDistance(Vector3Points[i - 1], Vector3Points[i]);
  if (!(sum > 0.0f)) return std::numeric_limits<float>::max();
  return sum;
}

int Path::CountBlockedPoints() const {
  return static_cast<int>(
      std::count_if(WayPoints.begin(), WayPoints.end(), [](WayPoint* w) { return w->GetSceneObjectsCount() > 0; }));
}

bool Path::OnPath(const WayPoint* point) const {
  return std::find(WayPoints.begin(), WayPoints.end(), point) != WayPoints.end();
}

}  // namespace Game::Managers::PathService
