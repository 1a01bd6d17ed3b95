// What the teleporters cost on a path change: 20 teleporters of three pads each on one graph answer
// a PathChangedSignal with three pad-to-pad checks each: within 1.5x of the same IsPathOk calls made
// directly.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "kernel/Interactable/IState.h"
#include "kernel/Path/Signals/PathChangedSignal.h"
#include "kernel/Path/WayPoint.h"
#include "objects/Teleporter/TeleportState.h"
#include "objects/Teleporter/TeleporterMapEntity.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/PackagedData.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/di/SignalBus.h"
#include "workers/path/PathGraph.h"
#include "bench/objects/WayPointGrid.h"

namespace {

using Game::Entities::Interactable::IState;
using Game::Entities::Teleporter::TeleporterMapEntity;
using Game::Entities::Teleporter::States::TeleportState;
using Game::Managers::PathService::PathGraph;
using Game::Managers::PathService::WayPoint;

constexpr int TeleporterCount = 20;
constexpr int Width = 20, Height = 10;

// A 20 by 10 grid; teleporter i stands on three waypoints of row i % 10, spread along it.
struct Portals {
  Portals() : Core(Bench::FixedFrameConfig()) {
    Bus.DeclareSignal<Game::Managers::PathService::Signals::PathChangedSignal>();
    Engine::World& world = Core.GetWorld();
    Points = Bench::MakeWayPointGrid(world, Width, Height);
    Graph = std::make_unique<PathGraph>(Points, Bus, Core.Log());
    for (int i = 0; i < TeleporterCount; ++i) {
      Engine::GameObject& root = world.Create("Teleporter");
      std::vector<IState*> states;
      const int row = i % Height, first = (i / Height) * 2 + 1;
      for (int x : {first, first + 6, first + 12}) {
        WayPoint* pad = At(x, row);
        Graph->ToggleSceneObjectAttachment(*pad, root, true);
        auto& look = world.Create("Pad", &root);
        look.SetPosition(pad->GetGameObject().Position());
        auto& state = look.Add<TeleportState>();
        state.Construct(nullptr);
        states.push_back(&state);
      }
      auto& teleporter = root.Add<TeleporterMapEntity>();
      teleporter.Construct(states, *Graph, &Bus);
      teleporter.Initialize();
      Teleporters.push_back(&teleporter);
    }
  }
  WayPoint* At(int x, int y) { return Points[static_cast<size_t>(y * Width + x)]; }

  Engine::Engine Core;
  DI::SignalBus Bus;
  std::vector<WayPoint*> Points;
  std::unique_ptr<PathGraph> Graph;
  std::vector<TeleporterMapEntity*> Teleporters;
};

void TeleportersOnPathChanged(benchmark::State& state) {
  Portals portals;
  for (auto _ : state) portals.Bus.Fire(Game::Managers::PathService::Signals::PathChangedSignal{});
}
BENCHMARK(TeleportersOnPathChanged);

void DirectPadChecks(benchmark::State& state) {
  Portals portals;
  for (auto _ : state)
    for (TeleporterMapEntity* teleporter : portals.Teleporters) {
      const auto pads = teleporter->GetWayPoints();
      for (size_t i = 0; i < pads.size(); ++i)
        for (size_t j = i + 1; j < pads.size(); ++j)
          benchmark::DoNotOptimize(portals.Graph->IsPathOk(portals.Graph->GetWayPointIndex(pads[i]),
                                                           portals.Graph->GetWayPointIndex(pads[j])));
    }
}
BENCHMARK(DirectPadChecks);

}  // namespace
