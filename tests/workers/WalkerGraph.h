#pragma once
#include <memory>
#include <string>
#include <vector>

#include "kernel/Path/ITeleport.h"
#include "kernel/Path/Signals/PathChangedSignal.h"
#include "kernel/Path/WayPoint.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/di/SignalBus.h"
#include "workers/path/PathGraph.h"

namespace WorkersTest {

using Game::Managers::PathService::WayPoint;

// A few waypoints linked both ways, laid out by a test, and the graph over them.
struct WalkerGraph {
  Engine::World& World;
  DI::SignalBus Bus;
  std::vector<WayPoint*> Points;
  std::unique_ptr<Game::Managers::PathService::PathGraph> Graph;

  explicit WalkerGraph(Engine::World& world) : World(world) {
    Bus.DeclareSignal<Game::Managers::PathService::Signals::PathChangedSignal>();
  }
  WayPoint& Add(const std::string& name, Engine::Vec3 position) {
    Engine::GameObject& object = World.Create(name);
    object.SetPosition(position);
    return *Points.emplace_back(&object.Add<WayPoint>());
  }
  void Link(WayPoint& a, WayPoint& b) {
    a.ConnectedWayPoints.emplace_back(&b);
    b.ConnectedWayPoints.emplace_back(&a);
  }
  // Links the waypoints in a chain, in the order they were added, and builds the graph.
  Game::Managers::PathService::PathGraph& Chain() {
    for (size_t i = 1; i < Points.size(); ++i) Link(*Points[i - 1], *Points[i]);
    return Build();
  }
  Game::Managers::PathService::PathGraph& Build() {
    Graph = std::make_unique<Game::Managers::PathService::PathGraph>(Points, Bus, Engine::NullLog());
    return *Graph;
  }
};

// A teleporter's side of a waypoint: counts the walkers handed to it.
struct CountingTeleport final : Game::Managers::PathService::ITeleport {
  std::vector<std::string>* Journal = nullptr;
  std::string Name;
  int Count = 0;
  void Teleported(Game::Entities::Workers::IAIFacade&) override {
    ++Count;
    if (Journal) Journal->push_back(Name);
  }
};

}  // namespace WorkersTest
