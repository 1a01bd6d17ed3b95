#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "kernel/Path/Path.h"
#include "kernel/Path/Signals/PathChangedSignal.h"
#include "kernel/Path/WayPoint.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/di/SignalBus.h"
#include "tests/platform/core/EngineFixture.h"
#include "workers/path/PathGraph.h"

namespace WorkersTest {

using Game::Managers::PathService::EWayPointType;
using Game::Managers::PathService::Path;
using Game::Managers::PathService::PathGraph;
using Game::Managers::PathService::WayPoint;
using Status = Path::EPathStatus;

// A waypoint graph laid out by hand on a headless engine, for the shapes a level does not have:
// waypoints are added in node order, linked on both ends unless asked otherwise, and the graph is
// built over them the way the level's installer builds it.
class GraphFixture {
 public:
  GraphFixture() : _root(_engine.World().Create("WayPoints")) {
    Bus.DeclareSignal<Game::Managers::PathService::Signals::PathChangedSignal>();
    _changes = Bus.Subscribe<Game::Managers::PathService::Signals::PathChangedSignal>([this] { ++Changes; });
  }

  // Waypoint `name` at `position`; its node number is the number of waypoints added before it.
  int Add(const std::string& name, Engine::Vec3 position, EWayPointType type = EWayPointType::Main) {
    auto& object = _engine.World().Create(name, &_root);
    object.SetPosition(position);
    auto& wayPoint = object.Add<WayPoint>();
    wayPoint.Type = type;
    Nodes.push_back(&wayPoint);
    return static_cast<int>(Nodes.size()) - 1;
  }
  void Link(int a, int b) {
    LinkOneWay(a, b);
    LinkOneWay(b, a);
  }
  void LinkOneWay(int from, int to) { Nodes[from]->ConnectedWayPoints.emplace_back(Nodes[to]); }
  // A scene object (an obstacle, a building) at `position`.
  Engine::GameObject& Object(const std::string& name, Engine::Vec3 position = {}) {
    auto& object = _engine.World().Create(name);
    object.SetPosition(position);
    return object;
  }
  // Attached as the level scene authors it, before the graph is built.
  Engine::GameObject& Attach(int node, const std::string& name) {
    auto& object = Object(name, Nodes[node]->GetGameObject().Position());
    Nodes[node]->ConnectedSceneObjects.emplace_back(&object);
    return object;
  }

  PathGraph& Build() { return Build(Nodes); }
  // The graph over some of the waypoints only (the others are not its nodes).
  PathGraph& Build(std::vector<WayPoint*> nodes) {
    _graph = std::make_unique<PathGraph>(std::move(nodes), Bus, _engine.engine->Log());
    return *_graph;
  }
  PathGraph& Graph() { return *_graph; }

  // The names of the path's waypoints, start first, joined by spaces.
  static std::string Names(const Path& path) {
    std::string names;
    for (const WayPoint* wayPoint : path.WayPoints) names += (names.empty() ? "" : " ") + wayPoint->GetGameObject().Name();
    return names;
  }
  bool Logged(Engine::LogLevel level, std::string_view text) const { return _engine.LogSink->Contains(level, text); }
  Engine::World& World() { return _engine.World(); }
  void Step(int frames = 1) { _engine.Step(frames); }

  DI::SignalBus Bus;
  int Changes = 0;
  std::vector<WayPoint*> Nodes;

 private:
  EngineFixture _engine;
  Engine::GameObject& _root;
  DI::Subscription _changes;
  std::unique_ptr<PathGraph> _graph;
};

}  // namespace WorkersTest
