/*
 * Builds a fixed waypoint graph out of real game objects in the caller's world. GetTestWayPoints
 * creates the points first and then links and blocks them by index. The returned pointers refer to
 * components on the world's objects, so the caller does not own them.
 */
#include "flow/Tests/Utils/TestPathUtils.h"

#include "kernel/Path/WayPoint.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace Game::Tests::Utils {

std::vector<TestPathUtils::WayPoint*> TestPathUtils::GetTestWayPoints(Engine::World& world) {
  const Engine::Vec3 positions[] = {{0, 0, 0}, {1, 0, 0}, {2, 1, 0}, {2, -1, 0},
                                    {3, 0, 0}, {4, 0, 0}, {2, 2, 0}, {10, 10, 0}};
  std::vector<WayPoint*> points;
  for (int i = 0; i < 8; ++i) points.push_back(&CreateWayPoint(world, positions[i], std::to_string(i)));
  // Numbers index the points. From 1 to 4 there are two equally long routes, over 2 and over 3,
  // and only 2 is blocked. Point 5 is reached only through 4.
  const std::pair<int, int> links[] = {{0, 1}, {1, 2}, {1, 3}, {3, 4}, {2, 4}, {4, 5}, {2, 6}};
  for (auto [a, b] : links) ConnectWayPoints(*points[a], *points[b]);
  BlockWayPoint(*points[2]);
  BlockWayPoint(*points[4]);
  return points;
}

TestPathUtils::WayPoint& TestPathUtils::CreateWayPoint(Engine::World& world, Engine::Vec3 position,
                                                       const std::string& name) {
  Engine::GameObject& object = world.Create(name);
  object.SetPosition(position);
  return object.Add<WayPoint>();
}

void TestPathUtils::ConnectWayPoints(WayPoint& a, WayPoint& b) {
  // Nothing checks for an existing link, so connecting a pair twice lists it twice.
  a.ConnectedWayPoints.push_back(Engine::Handle<WayPoint>(&b));
  b.ConnectedWayPoints.push_back(Engine::Handle<WayPoint>(&a));
}

void TestPathUtils::BlockWayPoint(WayPoint& wayPoint) {
  Engine::GameObject& blocker = wayPoint.GetGameObject().GetWorld().Create("Blocker");
  wayPoint.ConnectedSceneObjects.push_back(Engine::Handle<Engine::GameObject>(&blocker));
}

}  // namespace Game::Tests::Utils
