// The task manager on a busy level: 300 waypoints, 12 workers, 30 open orders. One frame's Tick
// beside the graph searches that frame made, replayed alone on the same graph in the same run
// ("ratio" = Tick / its searches; the aim is at most 1.5). The same for an accepted and a refused
// order (TryPushTask) beside their own searches.
//
// The level: a 20 by 15 grid of waypoints a unit and a half apart. The house stands in the far
// corner. Eight workers are busy for another 30 s, past the one-second window; four free ones stand
// in a yard in the near corner fenced by rocks, so every way to them is blocked. The 30 orders are
// on objects that want an open way, spread over the rest of the map: each frame the scan weighs all
// 30, searches the way to each free worker, finds it blocked and gives nobody anything, so every
// frame is the same frame. Each is run with workers that have walked (their movement names the
// waypoint they last reached, as in play) and with workers that have not (each check looks for the
// waypoint nearest to them).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <cstdio>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "kernel/Path/Path.h"
#include "kernel/Path/WayPoint.h"
#include "kernel/Workers/IAIFacade.h"
#include "kernel/Workers/IAIMovementController.h"
#include "platform/core/World.h"
#include "tests/workers/TaskWorld.h"
#include "workers/cancel/CancelCommandFactory.h"
#include "workers/path/PathGraph.h"

namespace {

using namespace TasksTest;
using Game::Managers::PathService::IPathGraph;
using Game::Managers::PathService::Path;
using Game::Managers::PathService::PathGraph;
using Game::Managers::PathService::WayPoint;
using Clock = std::chrono::steady_clock;

constexpr int Columns = 20, Rows = 15;
int At(int x, int y) { return y * Columns + x; }

// The level's graph, passing every call through and noting the searches while asked to.
class RecordingGraph final : public IPathGraph {
 public:
  struct ByNode {
    int From, To;
    bool IsPathOk;
  };
  struct ByPosition {
    Engine::Vec3 From, To;
  };
  using Search = std::variant<ByNode, ByPosition>;

  explicit RecordingGraph(PathGraph& graph) : _graph(graph) {}
  bool Recording = false;
  std::vector<Search> Searches;

  // The noted searches, run again on the graph alone.
  void Replay() {
    for (const Search& search : Searches) {
      if (auto* node = std::get_if<ByNode>(&search)) {
        if (node->IsPathOk)
          benchmark::DoNotOptimize(_graph.IsPathOk(node->From, node->To));
        else {
          Path path = _graph.SearchPath(node->From, node->To);
          benchmark::DoNotOptimize(path.WayPoints.data());
        }
      } else {
        const auto& at = std::get<ByPosition>(search);
        Path path = _graph.SearchPath(at.From, at.To);
        benchmark::DoNotOptimize(path.WayPoints.data());
      }
    }
  }

  Path SearchPath(int from, int to) override {
    if (Recording) Searches.emplace_back(ByNode{from, to, false});
    return _graph.SearchPath(from, to);
  }
  Path SearchPath(Engine::Vec3 from, Engine::Vec3 to) override {
    if (Recording) Searches.emplace_back(ByPosition{from, to});
    return _graph.SearchPath(from, to);
  }
  bool IsPathOk(int wayPoint, int homeWayPoint) override {
    if (Recording) Searches.emplace_back(ByNode{wayPoint, homeWayPoint, true});
    return _graph.IsPathOk(wayPoint, homeWayPoint);
  }
  // The full searches are the movement's, never the task manager's.
  Path SearchPathFull(int from, int to) override { return _graph.SearchPathFull(from, to); }
  Path SearchPathFull(Engine::Vec3 from, Engine::Vec3 to) override { return _graph.SearchPathFull(from, to); }
  WayPoint* GetWayPoint(const Engine::GameObject& sceneObject) const override {
    return _graph.GetWayPoint(sceneObject);
  }
  std::vector<WayPoint*> GetWayPoints(const Engine::GameObject& sceneObject) const override {
    return _graph.GetWayPoints(sceneObject);
  }
  WayPoint* GetWayPoint(Engine::Vec3 position) const override { return _graph.GetWayPoint(position); }
  WayPoint* GetWayPoint(int index) const override { return _graph.GetWayPoint(index); }
  WayPoint* GetMainWayPoint(Engine::Vec3 position) const override { return _graph.GetMainWayPoint(position); }
  WayPoint* GetWorkerWayPoint(const Engine::GameObject& worker) const override {
    return _graph.GetWorkerWayPoint(worker);
  }
  int GetWayPointIndex(const Engine::GameObject& sceneObject) const override {
    return _graph.GetWayPointIndex(sceneObject);
  }
  int GetWayPointIndex(const WayPoint* wayPoint) const override { return _graph.GetWayPointIndex(wayPoint); }
  void ToggleSceneObjectAttachment(WayPoint& wayPoint, Engine::GameObject& sceneObject, bool flag) override {
    _graph.ToggleSceneObjectAttachment(wayPoint, sceneObject, flag);
  }
  float AverageDistanceBetweenPoints() const override { return _graph.AverageDistanceBetweenPoints(); }

 private:
  PathGraph& _graph;
};

// A worker as the task manager sees one in play: it has walked, so its movement knows the waypoint
// it last reached; with `Walked` false it has not, and every check looks for the nearest waypoint.
class BenchWorker final : public Engine::Component,
                          public KernelTest::WorkerDefaults<>,
                          public Game::Entities::Workers::IAIFacade,
                          public Game::Entities::Workers::IAIMovementController {
 public:
  WayPoint* Latest = nullptr;
  EWorkerState State = EWorkerState::Free;
  float Remaining = 3.4028235e38f;

  EWorkerType GetWorkerType() const override { return EWorkerType::Worker; }
  EWorkerState GetWorkerState() const override { return State; }
  float GetLastTimeCurrentTask() const override { return Remaining; }
  void StartExitSequence(Engine::GameObject*) override {}
  Engine::GameObject& GetSceneObject() override { return GetGameObject(); }

  Game::Entities::Workers::IAIMovementController& GetMovementController() override { return *this; }
  Game::Entities::Workers::IAIViewController& GetViewController() override { std::abort(); }
  Game::Entities::Workers::IAIAnimationController& GetAnimationController() override { std::abort(); }

  void Reset() override {}
  void MoveTo(Engine::Vec3, bool) override {}
  void MoveTo(Engine::GameObject&, bool) override {}
  bool IsMoving() const override { return false; }
  void SetSpeedMultiplier(float) override {}
  void SetTeleportMultiplier(float) override {}
  WayPoint* GetLatestWayPoint() const override { return Latest; }
  Engine::Vec2 GetMoveVector() const override { return {}; }
  void SetTotemMultiplier(float) override {}
};

// Level 0's scene scope (bus, stock, buildings, undo stack) around a task manager and a worker
// registry of the bench's own over the big graph.
class BusyLevel {
 public:
  explicit BusyLevel(bool walked) : _walked(walked) {
    if (!_world.world.Game) return;
    // The test journal is no part of the game's work.
    _world.StopListening();
    auto& engineWorld = _world.world.Game->engine->GetWorld();
    auto& root = engineWorld.Create("BenchWayPoints");
    for (int y = 0; y < Rows; ++y)
      for (int x = 0; x < Columns; ++x) {
        const float jitter = static_cast<float>((x * 7 + y * 13) % 5) * 0.1f;
        auto& object = engineWorld.Create("BenchWayPoint_" + std::to_string(At(x, y)), &root);
        object.SetPosition({1.5f * static_cast<float>(x) + jitter, 1.5f * static_cast<float>(y) - jitter, 0});
        _nodes.push_back(&object.Add<WayPoint>());
      }
    auto link = [&](int a, int b) {
      _nodes[a]->ConnectedWayPoints.emplace_back(_nodes[b]);
      _nodes[b]->ConnectedWayPoints.emplace_back(_nodes[a]);
    };
    for (int y = 0; y < Rows; ++y)
      for (int x = 0; x < Columns; ++x) {
        if (x + 1 < Columns) link(At(x, y), At(x + 1, y));
        if (y + 1 < Rows) link(At(x, y), At(x, y + 1));
        if (x + 1 < Columns && y + 1 < Rows && (x + y) % 3 == 0) link(At(x, y), At(x + 1, y + 1));
      }
    _graph = std::make_unique<PathGraph>(_nodes, _world.Bus(), _world.world.Game->engine->Log());
    Graph = std::make_unique<RecordingGraph>(*_graph);
    Registry = std::make_unique<Game::Managers::WorkerManager::WorkerManager>(nullptr, *Graph, _world.Bus());
    Tasks = std::make_unique<Game::Managers::TaskManager::TaskManager>(
        *Registry, *Graph, _world.Buildings(), _world.Bus(),
        _world.world.InLevel<Game::Managers::CancelManager::CancelCommandFactory>(), _world.Stock(), 1.0f,
        _world.world.Game->engine->Time(), _world.world.Game->engine->Log());

    // The house in the far corner.
    auto& house = Place("BenchHouse", At(Columns - 1, Rows - 1));
    _world.Buildings().RegisterBuilding(house.Add<TestHome>(EWorkerType::Worker));
    // The fenced yard: its gate waypoints around (0..2, 0..2) carry rocks.
    for (int x = 0; x <= 3; ++x) Place("Rock", At(x, 3));
    for (int y = 0; y <= 2; ++y) Place("Rock", At(3, y));
    for (int i = 0; i < 4; ++i) Worker("Free" + std::to_string(i), At(i % 2, i / 2), false);
    for (int i = 0; i < 8; ++i) Worker("Busy" + std::to_string(i), At(5 + 2 * i, 1 + i), true);
    // The orders, spread over the open part of the map.
    for (int i = 0; i < 30; ++i) {
      auto& target = Place("Order" + std::to_string(i), At(5 + (i * 7) % 15, 4 + (i * 5) % 11)).Add<TestTarget>();
      target.CheckPath = true;
      _targets.push_back(&target);
    }
  }
  bool Ok() const { return Tasks != nullptr; }

  // Pushes the 30 orders while the busy workers are nearly done, so that each is accepted, then
  // gives the busy ones their 30 s back.
  bool PushAll() {
    for (BenchWorker* worker : _busy) worker->Remaining = 0.5f;
    bool all = true;
    for (TestTarget* target : _targets) all = Tasks->TryPushTask(*target, false) && all;
    for (BenchWorker* worker : _busy) worker->Remaining = 30;
    return all;
  }
  // Two of the busy workers nearly done.
  void TwoNearlyDone() {
    _busy[0]->Remaining = 0.5f;
    _busy[1]->Remaining = 0.5f;
  }
  TestTarget& Target(int i) { return *_targets[i]; }

  // An object attached to the waypoint.
  Engine::GameObject& Place(const std::string& name, int node) {
    auto& object = _world.world.Game->engine->GetWorld().Create(name);
    object.SetPosition(_nodes[node]->GetGameObject().Position());
    _graph->ToggleSceneObjectAttachment(*_nodes[node], object, true);
    return object;
  }
  BenchWorker& Worker(const std::string& name, int node, bool busy) {
    auto& object = _world.world.Game->engine->GetWorld().Create(name);
    object.SetPosition(_nodes[node]->GetGameObject().Position());
    auto& worker = object.Add<BenchWorker>();
    if (_walked) worker.Latest = _nodes[node];
    if (busy) {
      worker.State = EWorkerState::Busy;
      worker.Remaining = 30;
      _busy.push_back(&worker);
    }
    Registry->RegisterWorker(worker);
    return worker;
  }

 private:
  // First, so that it goes last: everything below refers into its level.
  TaskWorld _world;
  std::vector<WayPoint*> _nodes;
  std::unique_ptr<PathGraph> _graph;

 public:
  std::unique_ptr<RecordingGraph> Graph;
  std::unique_ptr<Game::Managers::WorkerManager::WorkerManager> Registry;
  std::unique_ptr<Game::Managers::TaskManager::TaskManager> Tasks;

 private:
  std::vector<TestTarget*> _targets;
  std::vector<BenchWorker*> _busy;
  bool _walked;
};

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

void Report(benchmark::State& state, Clock::duration whole, Clock::duration searches, size_t searchCount) {
  const double runs = static_cast<double>(state.iterations());
  state.counters["us"] = Seconds(whole) * 1e6 / runs;
  state.counters["searches_us"] = Seconds(searches) * 1e6 / runs;
  state.counters["searches"] = static_cast<double>(searchCount);
  state.counters["ratio"] = Seconds(whole) / Seconds(searches);
}

// One frame of the busy level, and the same frame's searches alone, side by side each iteration.
void BM_TickOverItsSearches(benchmark::State& state, bool walked) {
  BusyLevel level(walked);
  if (!level.Ok() || !level.PushAll()) {
    state.SkipWithError("the busy level could not be built");
    return;
  }
  level.Tasks->Tick();
  level.Graph->Recording = true;
  level.Tasks->Tick();
  level.Graph->Recording = false;
  if (level.Tasks->GetCurrentTasks().size() != 30) {
    state.SkipWithError("the frame changed the orders");
    return;
  }
  Clock::duration ticking{}, searching{};
  for (auto _ : state) {
    const auto start = Clock::now();
    level.Tasks->Tick();
    const auto between = Clock::now();
    level.Graph->Replay();
    const auto end = Clock::now();
    ticking += between - start;
    searching += end - between;
  }
  Report(state, ticking, searching, level.Graph->Searches.size());
}
BENCHMARK_CAPTURE(BM_TickOverItsSearches, Walked, true)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_TickOverItsSearches, NotYetWalked, false)->Unit(benchmark::kMicrosecond);

// An order: accepted (a fresh object each time, withdrawn untimed afterwards), or refused because
// every way to a worker is blocked by a rock nobody will clear.
void BM_PushOverItsSearches(benchmark::State& state, bool accepted, bool walked) {
  BusyLevel level(walked);
  if (!level.Ok()) {
    state.SkipWithError("the busy level could not be built");
    return;
  }
  TestTarget& target = level.Target(0);
  target.CheckPath = false;
  // Accepted: two of the busy workers are nearly done, so the order has someone to go to.
  if (accepted) level.TwoNearlyDone();
  auto push = [&] {
    level.Graph->Searches.clear();
    level.Graph->Recording = true;
    const auto start = Clock::now();
    const bool made = level.Tasks->TryPushTask(target, false);
    const auto end = Clock::now();
    level.Graph->Recording = false;
    return std::pair{made, end - start};
  };
  Clock::duration pushing{}, searching{};
  size_t searches = 0;
  for (auto _ : state) {
    const auto [made, took] = push();
    if (made != accepted) {
      state.SkipWithError(accepted ? "the order was refused" : "the order was accepted");
      return;
    }
    pushing += took;
    searches = level.Graph->Searches.size();
    const auto start = Clock::now();
    level.Graph->Replay();
    searching += Clock::now() - start;
    if (made) {
      level.Tasks->TryForceCancelTask(target);
      level.Tasks->Tick();  // removes it
    }
  }
  Report(state, pushing, searching, searches);
}
BENCHMARK_CAPTURE(BM_PushOverItsSearches, Accepted, true, true)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_PushOverItsSearches, Refused, false, true)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_PushOverItsSearches, AcceptedNotYetWalked, true, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_PushOverItsSearches, RefusedNotYetWalked, false, false)->Unit(benchmark::kMicrosecond);

}  // namespace
