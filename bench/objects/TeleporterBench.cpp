// What the teleporters cost on a path change: 20 teleporters of three pads each on one graph answer
// a PathChangedSignal with three pad-to-pad checks each: within 1.5x of the same IsPathOk calls made
// directly. And what one teleporter costs the workers walking through it: twelve workers crossing
// it back and forth, a frame of their walks within 1.2x of the same walks on the same graph without
// the teleporter.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "kernel/Interactable/IState.h"
#include "kernel/Path/Signals/PathChangedSignal.h"
#include "kernel/Path/WayPoint.h"
#include "kernel/Workers/IAIAnimationController.h"
#include "kernel/Workers/IAIFacade.h"
#include "kernel/Workers/IAIViewController.h"
#include "kernel/GameManager/IGameManager.h"
#include "frame/GameManager/GamePauseManager.h"
#include "workers/path/PathSeeker.h"
#include "workers/worker/WorkerMovementController.h"
#include "objects/Teleporter/TeleportState.h"
#include "objects/Teleporter/TeleporterMapEntity.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/PackagedData.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/di/SignalBus.h"
#include "workers/path/PathGraph.h"
#include "bench/objects/BenchStandIns.h"
#include "bench/objects/WayPointGrid.h"

namespace {

using Game::Entities::Interactable::IState;
using Game::Entities::Teleporter::TeleporterMapEntity;
using Game::Entities::Teleporter::States::TeleportState;
using Game::Managers::PathService::PathGraph;
using Game::Managers::PathService::WayPoint;

constexpr int TeleporterCount = 20;
constexpr int Width = 20, Height = 10;

// A teleporter on `pads`, a pad state on each, built and listening to path changes.
TeleporterMapEntity& PlaceTeleporter(Engine::World& world, PathGraph& graph, DI::SignalBus& bus,
                                     const std::vector<WayPoint*>& pads) {
  Engine::GameObject& root = world.Create("Teleporter");
  std::vector<IState*> states;
  for (WayPoint* pad : pads) {
    graph.ToggleSceneObjectAttachment(*pad, root, true);
    auto& look = world.Create("Pad", &root);
    look.SetPosition(pad->GetGameObject().Position());
    auto& state = look.Add<TeleportState>();
    state.Construct(nullptr);
    states.push_back(&state);
  }
  auto& teleporter = root.Add<TeleporterMapEntity>();
  teleporter.Construct(states, graph, &bus);
  teleporter.Initialize();
  return teleporter;
}

// A 20 by 10 grid; teleporter i stands on three waypoints of row i % 10, spread along it.
struct Portals {
  Portals() : Core(Bench::FixedFrameConfig()) {
    Bus.DeclareSignal<Game::Managers::PathService::Signals::PathChangedSignal>();
    Engine::World& world = Core.GetWorld();
    Points = Bench::MakeWayPointGrid(world, Width, Height);
    Graph = std::make_unique<PathGraph>(Points, Bus, Core.Log());
    for (int i = 0; i < TeleporterCount; ++i) {
      const int row = i % Height, first = (i / Height) * 2 + 1;
      Teleporters.push_back(&PlaceTeleporter(world, *Graph, Bus, {At(first, row), At(first + 6, row), At(first + 12, row)}));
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

// --- twelve workers through one teleporter ---------------------------------------------------------

using Game::Entities::Workers::WorkerMovementController;

using Bench::Playing;
using Bench::StillAnimation;
using Bench::TenthOfASecond;

// A worker as far as walking goes: its object, the game's own movement over a path seeker, and a view
// that only remembers whether it shows.
class Walker final : public Engine::Component,
                     public Game::Entities::Workers::IAIFacade,
                     public Game::Entities::Workers::IAIViewController {
 public:
  void Start(PathGraph& graph, Game::Managers::GameManager::GamePauseManager& pause,
             Game::Managers::GameManager::IGameManager& game, const Engine::ITime& time) {
    Seeker = std::make_unique<Game::Managers::PathService::PathSeeker>(graph, GetGameObject());
    Movement = std::make_unique<WorkerMovementController>(*Seeker, GetGameObject(), pause, game, *this, 1.5f, 0.05f, time);
  }
  Game::Entities::Workers::IAIMovementController& GetMovementController() override { return *Movement; }
  Game::Entities::Workers::IAIViewController& GetViewController() override { return *this; }
  Game::Entities::Workers::IAIAnimationController& GetAnimationController() override { return Animation; }
  void SetVisibility(bool flag) override {
    if (Visible && !flag) ++Hidings;
    Visible = flag;
  }
  void SetDirection(Game::Entities::Workers::eDirection) override {}
  Engine::Vec3 GetPosition() const override { return GetGameObject().Position(); }
  void ShowTeleportationEffect() override {}

  std::unique_ptr<Game::Managers::PathService::PathSeeker> Seeker;
  std::unique_ptr<WorkerMovementController> Movement;
  StillAnimation Animation;
  bool Visible = true;
  // Times it went out of sight.
  long Hidings = 0;
};

// The 20 by 10 grid, with or without a teleporter whose pads stand on row 5 at x = 4 and x = 15;
// twelve workers walk row 5 from one end to the other and back, setting out a few frames apart.
struct Crossing {
  static constexpr int Workers = 12;
  static constexpr int Row = 5;

  explicit Crossing(bool withTeleporter) : Core(Bench::FixedFrameConfig()), Pause(Bus) {
    Bus.DeclareSignal<Game::Managers::PathService::Signals::PathChangedSignal>();
    Engine::World& world = Core.GetWorld();
    Points = Bench::MakeWayPointGrid(world, Width, Height);
    Graph = std::make_unique<PathGraph>(Points, Bus, Core.Log());
    if (withTeleporter) {
      for (int x : {4, 15}) {
        // The pad's first two links: along the row, towards the other pad first.
        auto& links = At(x, Row)->ConnectedWayPoints;
        const int inward = x == 4 ? x + 1 : x - 1, outward = x == 4 ? x - 1 : x + 1;
        std::erase_if(links, [&](const auto& link) { return link.Get() == At(inward, Row) || link.Get() == At(outward, Row); });
        links.insert(links.begin(), {Engine::Handle<WayPoint>(At(inward, Row)), Engine::Handle<WayPoint>(At(outward, Row))});
      }
      Teleporter = &PlaceTeleporter(world, *Graph, Bus, {At(4, Row), At(15, Row)});
    }
    for (int i = 0; i < Workers; ++i) {
      Engine::GameObject& object = world.Create("Worker");
      object.SetPosition(At(i % 2 == 0 ? 0 : Width - 1, Row)->GetGameObject().Position());
      auto& walker = object.Add<Walker>();
      walker.Start(*Graph, Pause, Play, Clock);
      Walkers.push_back(&walker);
    }
  }
  WayPoint* At(int x, int y) { return Points[static_cast<size_t>(y * Width + x)]; }

  // One frame: a worker that stands still sets out for the far end of the row; every worker steps.
  void Frame() {
    ++FrameCount;
    for (int i = 0; i < Workers; ++i) {
      Walker& walker = *Walkers[static_cast<size_t>(i)];
      if (!walker.Movement->IsMoving() && FrameCount > i * 3) {
        const bool atLeft = walker.GetGameObject().Position().x < Width / 2.0f;
        walker.Movement->MoveTo(At(atLeft ? Width - 1 : 0, Row)->GetGameObject().Position(), true);
        ++Trips;
      }
      walker.Movement->Tick();
    }
  }

  Engine::Engine Core;
  DI::SignalBus Bus;
  Game::Managers::GameManager::GamePauseManager Pause;
  Playing Play;
  TenthOfASecond Clock;
  std::vector<WayPoint*> Points;
  std::unique_ptr<PathGraph> Graph;
  TeleporterMapEntity* Teleporter = nullptr;
  std::vector<Walker*> Walkers;
  long FrameCount = 0;
  long Trips = 0;
};

// What a run did: the walks set out and, through the teleporter, how often a worker went out of sight.
void Count(benchmark::State& state, const Crossing& crossing) {
  long hidings = 0;
  for (const Walker* walker : crossing.Walkers) hidings += walker->Hidings;
  state.counters["trips"] = static_cast<double>(crossing.Trips);
  state.counters["hidings"] = static_cast<double>(hidings);
}

void TwelveWorkersThroughATeleporter(benchmark::State& state) {
  Crossing crossing(true);
  for (auto _ : state) crossing.Frame();
  Count(state, crossing);
}
BENCHMARK(TwelveWorkersThroughATeleporter);

void TwelveWorkersWithoutTheTeleporter(benchmark::State& state) {
  Crossing crossing(false);
  for (auto _ : state) crossing.Frame();
  Count(state, crossing);
}
BENCHMARK(TwelveWorkersWithoutTheTeleporter);

}  // namespace
