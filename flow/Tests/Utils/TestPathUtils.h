#pragma once
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace Engine {
class World;
}
namespace Game::Managers::PathService {
class WayPoint;
}

namespace Game::Tests::Utils {

// A small waypoint graph for the path tests, made in a world.
class TestPathUtils {
 public:
  using WayPoint = Managers::PathService::WayPoint;

  // Eight waypoints "0" to "7" at (0, 0), (1, 0), (2, 1), (2, -1), (3, 0), (4, 0), (2, 2) and
  // (10, 10), linked both ways 0-1, 1-2, 1-3, 3-4, 2-4, 4-5 and 2-6; 2 and 4 blocked; 7 alone.
  static std::vector<WayPoint*> GetTestWayPoints(Engine::World& world);
  // A new object named `name` at `position`, with a waypoint on it.
  static WayPoint& CreateWayPoint(Engine::World& world, Engine::Vec3 position, const std::string& name);
  // Each on the other's list of links.
  static void ConnectWayPoints(WayPoint& a, WayPoint& b);
  // Attaches a new empty object to the waypoint.
  static void BlockWayPoint(WayPoint& wayPoint);
};

}  // namespace Game::Tests::Utils
