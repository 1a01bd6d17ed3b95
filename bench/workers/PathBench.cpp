// A worker's path search over a level-sized waypoint graph, beside a breadth-first walk of the same
// graph in the same run: a search should cost at most three walks. The same on chains of diamonds,
// among them the shape on which a fill that walks a node again whenever a cheaper cost reaches it
// takes time exponential in the chain's length (shown here on short chains).
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "kernel/Path/Path.h"
#include "kernel/Path/Signals/PathChangedSignal.h"
#include "kernel/Path/WayPoint.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/PackagedData.h"
#include "platform/core/World.h"
#include "platform/di/SignalBus.h"
#include "workers/path/PathGraph.h"

namespace {

using Game::Managers::PathService::PathGraph;
using Game::Managers::PathService::WayPoint;

// Waypoints on a headless engine's scene; the graph over them is built like the level's.
class Graph {
 public:
  Graph() {
    Engine::EngineConfig config;
    config.Clock = std::make_unique<Engine::FakeClock>(0.1);
    config.PackagedData = std::make_unique<Engine::MemoryPackagedData>();
    _engine = std::make_unique<Engine::Engine>(std::move(config));
    _bus.DeclareSignal<Game::Managers::PathService::Signals::PathChangedSignal>();
    _root = &_engine->GetWorld().Create("WayPoints");
  }
  int Add(float x, float y) {
    auto& object = _engine->GetWorld().Create("WayPoint_" + std::to_string(Nodes.size()), _root);
    object.SetPosition({x, y, 0});
    Nodes.push_back(&object.Add<WayPoint>());
    return static_cast<int>(Nodes.size()) - 1;
  }
  void Link(int a, int b) {
    Nodes[a]->ConnectedWayPoints.emplace_back(Nodes[b]);
    Nodes[b]->ConnectedWayPoints.emplace_back(Nodes[a]);
  }
  void Attach(int node) {
    auto& object = _engine->GetWorld().Create("Obstacle_" + std::to_string(node));
    Nodes[node]->AddSceneObjectLink(object);
  }
  PathGraph& Build() {
    _graph = std::make_unique<PathGraph>(Nodes, _bus, _engine->Log());
    // The walk reads the links as the graph does: node numbers, in authored order.
    std::unordered_map<const WayPoint*, int> index;
    for (size_t i = 0; i < Nodes.size(); ++i) index[Nodes[i]] = static_cast<int>(i);
    _links.assign(Nodes.size(), {});
    for (size_t i = 0; i < Nodes.size(); ++i)
      for (const auto& other : Nodes[i]->ConnectedWayPoints) _links[i].push_back(index.at(other.Get()));
    _seen.assign(Nodes.size(), -1);
    _queue.assign(Nodes.size(), 0);
    return *_graph;
  }

  // Breadth-first from `from`: every reachable node once, with its step count; returns how many.
  int Walk(int from) {
    std::fill(_seen.begin(), _seen.end(), -1);
    int head = 0, tail = 0;
    _seen[from] = 0;
    _queue[tail++] = from;
    while (head < tail) {
      const int u = _queue[head++];
      for (int v : _links[u])
        if (_seen[v] < 0) {
          _seen[v] = _seen[u] + 1;
          _queue[tail++] = v;
        }
    }
    return tail;
  }

  // The fill as first written: depth first, a node walked again whenever a cheaper cost reaches it.
  // Returns the number of visits.
  long NaiveFill(int from) {
    _marks.assign(Nodes.size(), -1);
    long visits = 0;
    NaiveVisit(from, 0, visits);
    return visits;
  }

  std::vector<WayPoint*> Nodes;

 private:
  void NaiveVisit(int u, int cost, long& visits) {
    ++visits;
    _marks[u] = cost;
    const Engine::Vec3 at = Nodes[u]->GetGameObject().Position();
    for (int v : _links[u]) {
      const float d = (Nodes[v]->GetGameObject().Position() - at).Length();
      const int next = cost + static_cast<int>(std::nearbyint(d)) + 1 + 10000 * Nodes[v]->GetSceneObjectsCount();
      if (_marks[v] == -1 || next < _marks[v]) NaiveVisit(v, next, visits);
    }
  }

  std::unique_ptr<Engine::Engine> _engine;
  DI::SignalBus _bus;
  Engine::GameObject* _root = nullptr;
  std::unique_ptr<PathGraph> _graph;
  std::vector<std::vector<int>> _links;
  std::vector<int> _seen;
  std::vector<int> _queue;
  std::vector<int> _marks;
};

// A level-sized map: 20 by 15 waypoints about a unit and a half apart, roads to the four
// neighbours and every third diagonal, a few houses, rocks and trees standing on the roads.
void LayLevel(Graph& graph) {
  constexpr int Columns = 20, Rows = 15;
  for (int y = 0; y < Rows; ++y)
    for (int x = 0; x < Columns; ++x) {
      const float jitter = static_cast<float>((x * 7 + y * 13) % 5) * 0.1f;
      graph.Add(1.5f * static_cast<float>(x) + jitter, 1.5f * static_cast<float>(y) - jitter);
    }
  auto at = [](int x, int y) { return y * Columns + x; };
  for (int y = 0; y < Rows; ++y)
    for (int x = 0; x < Columns; ++x) {
      if (x + 1 < Columns) graph.Link(at(x, y), at(x + 1, y));
      if (y + 1 < Rows) graph.Link(at(x, y), at(x, y + 1));
      if (x + 1 < Columns && y + 1 < Rows && (x + y) % 3 == 0) graph.Link(at(x, y), at(x + 1, y + 1));
    }
  for (int node : {at(3, 4), at(4, 4), at(10, 7), at(10, 8), at(15, 2), at(6, 12), at(17, 11), at(12, 13)})
    graph.Attach(node);
}

// `count` diamonds in a row: from each knot two branches meet again at the next, the upper one
// listed first. With `staggered` the upper branch is dearer by 2, 4, 8 … 1024 cost, largest first,
// in runs of ten: a depth-first fill finds every one of the 2^10 costs of a run's end, each time
// cheaper than the last, and walks the rest of the chain again for each. Otherwise both branches
// cost the same.
void LayDiamonds(Graph& graph, int count, bool staggered) {
  constexpr int Run = 10;
  int knot = graph.Add(0, 0);
  for (int i = 0; i < count; ++i) {
    const float x = 2.0f * static_cast<float>(i);
    // Each upper link is 1 + gap units long.
    const float gap = static_cast<float>(1 << (Run - 1 - i % Run));
    const float height = staggered ? std::sqrt((1 + gap) * (1 + gap) - 1) : 1.0f;
    const int upper = graph.Add(x + 1, height);
    const int lower = graph.Add(x + 1, staggered ? 0.0f : -1.0f);
    const int next = graph.Add(x + 2, 0);
    graph.Link(knot, upper);
    graph.Link(knot, lower);
    graph.Link(upper, next);
    graph.Link(lower, next);
    knot = next;
  }
}

enum class Shape { Level, EqualDiamonds, StaggeredDiamonds };

void Lay(Graph& graph, Shape shape) {
  switch (shape) {
    case Shape::Level: LayLevel(graph); break;
    // 100 diamonds: 301 waypoints.
    case Shape::EqualDiamonds: LayDiamonds(graph, 100, false); break;
    case Shape::StaggeredDiamonds: LayDiamonds(graph, 100, true); break;
  }
}

// Corner to corner and a few shorter errands, as workers go.
std::vector<std::pair<int, int>> Errands(int nodes) {
  return {{0, nodes - 1}, {nodes - 1, 0}, {nodes / 3, nodes / 2}, {7, nodes - 20}, {nodes / 2, 3}};
}

void BM_PathSearch(benchmark::State& state, Shape shape) {
  Graph graph;
  Lay(graph, shape);
  PathGraph& paths = graph.Build();
  const auto errands = Errands(static_cast<int>(graph.Nodes.size()));
  size_t i = 0;
  for (auto _ : state) {
    const auto [from, to] = errands[i++ % errands.size()];
    auto path = paths.SearchPath(from, to);
    benchmark::DoNotOptimize(path.WayPoints.data());
  }
  state.counters["waypoints"] = static_cast<double>(graph.Nodes.size());
}

void BM_BreadthFirstWalk(benchmark::State& state, Shape shape) {
  Graph graph;
  Lay(graph, shape);
  graph.Build();
  const auto errands = Errands(static_cast<int>(graph.Nodes.size()));
  size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(graph.Walk(errands[i++ % errands.size()].first));
  state.counters["waypoints"] = static_cast<double>(graph.Nodes.size());
}

// The first-written fill on a short chain of staggered diamonds: the visits double with each diamond.
void BM_NaiveFillOnDiamonds(benchmark::State& state) {
  Graph graph;
  LayDiamonds(graph, static_cast<int>(state.range(0)), true);
  graph.Build();
  long visits = 0;
  for (auto _ : state) benchmark::DoNotOptimize(visits = graph.NaiveFill(0));
  state.counters["visits"] = static_cast<double>(visits);
}

BENCHMARK_CAPTURE(BM_PathSearch, Level, Shape::Level);
BENCHMARK_CAPTURE(BM_BreadthFirstWalk, Level, Shape::Level);
BENCHMARK_CAPTURE(BM_PathSearch, EqualDiamonds, Shape::EqualDiamonds);
BENCHMARK_CAPTURE(BM_BreadthFirstWalk, EqualDiamonds, Shape::EqualDiamonds);
BENCHMARK_CAPTURE(BM_PathSearch, StaggeredDiamonds, Shape::StaggeredDiamonds);
BENCHMARK_CAPTURE(BM_BreadthFirstWalk, StaggeredDiamonds, Shape::StaggeredDiamonds);
BENCHMARK(BM_NaiveFillOnDiamonds)->Arg(4)->Arg(6)->Arg(8)->Arg(10)->Arg(12)->Unit(benchmark::kMicrosecond);

}  // namespace
