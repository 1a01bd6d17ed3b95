#pragma once
#include <memory>
#include <vector>

#include "kernel/Path/WayPoint.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/PackagedData.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"

namespace Bench {

// An engine for the object benches: a fixed 0.1 s frame and no packaged files.
inline Engine::EngineConfig FixedFrameConfig() {
  Engine::EngineConfig config;
  config.Clock = std::make_unique<Engine::FakeClock>(0.1);
  config.PackagedData = std::make_unique<Engine::MemoryPackagedData>();
  return config;
}

// `width` by `height` waypoints one unit apart, each linked both ways to its right and upper
// neighbours; the result is row by row, so (x, y) is at y * width + x.
inline std::vector<Game::Managers::PathService::WayPoint*> MakeWayPointGrid(Engine::World& world, int width,
                                                                           int height) {
  using Game::Managers::PathService::WayPoint;
  std::vector<WayPoint*> points;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      auto& object = world.Create("WayPoint");
      object.SetPosition({static_cast<float>(x), static_cast<float>(y), 0});
      points.push_back(&object.Add<WayPoint>());
    }
  auto link = [](WayPoint* a, WayPoint* b) {
    a->ConnectedWayPoints.emplace_back(b);
    b->ConnectedWayPoints.emplace_back(a);
  };
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      WayPoint* point = points[static_cast<size_t>(y * width + x)];
      if (x + 1 < width) link(point, points[static_cast<size_t>(y * width + x + 1)]);
      if (y + 1 < height) link(point, points[static_cast<size_t>((y + 1) * width + x)]);
    }
  return points;
}

}  // namespace Bench
