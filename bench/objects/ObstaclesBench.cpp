// What the one-way obstacles cost. 50 blocks of ice on one graph answer a PathChangedSignal with 50
// path checks (a search from the workers' home and a count of its blocked points each): within 1.5x
// of the same 50 searches and counts made directly. And a frame of 200 idle forward obstacles,
// ticked through their hooks, within 2x of 200 plain facades over the same kind of stage.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "frame/GameManager/GamePauseManager.h"
#include "kernel/GameManager/GameState.h"
#include "kernel/GameManager/IGameManager.h"
#include "kernel/GameManager/Signals/GamePauseChangedSignal.h"
#include "kernel/Interactable/Signals/InteractableCreatedSignal.h"
#include "kernel/Interactable/Signals/InteractableDestroyedSignal.h"
#include "kernel/Interactable/Signals/ObjectSignals.h"
#include "kernel/Path/Path.h"
#include "kernel/Path/Signals/PathChangedSignal.h"
#include "kernel/Path/WayPoint.h"
#include "objects/Forward/ForwardStateController.h"
#include "objects/Forward/IceForwardStateController.h"
#include "objects/Forward/MeteorStateController.h"
#include "objects/Interactable/StateController.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/PackagedData.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/di/SignalBus.h"
#include "rules/BuildingManager/BuildingManager.h"
#include "rules/BuildingManager/Interfaces/IWorkerProviderBuilding.h"
#include "states/BaseState/BaseState.h"
#include "workers/path/PathGraph.h"
#include "bench/objects/WayPointGrid.h"

namespace {

using Game::Entities::Interactable::ForwardStateController;
using Game::Entities::Interactable::IceForwardStateController;
using Game::Entities::Interactable::MeteorStateController;
using Game::Entities::Interactable::IState;
using Game::Entities::Interactable::StateController;
using Game::Entities::Interactable::States::BaseState;
using Game::Managers::GameManager::GameState;
using Game::Managers::PathService::PathGraph;
using Game::Managers::PathService::WayPoint;

constexpr int IceCount = 50;
constexpr int IdleCount = 200;

class Playing final : public Game::Managers::GameManager::IGameManager {
 public:
  GameState GetCurrentState() const override { return GameState::Gameplay; }
  void ChangeState(GameState) override {}
};

// The workers' home at the graph's first waypoint.
class Home final : public Game::Managers::BuildingManager::Interfaces::IWorkerProviderBuilding {
 public:
  explicit Home(Engine::GameObject& object) : _object(object) {}
  Engine::GameObject& GetSceneObject() override { return _object; }
  std::string GetGoalTag() const override { return "House"; }
  bool IsProvideWorkers() const override { return true; }
  Game::Entities::Enums::EWorkerType GetProvidedWorkerType() const override {
    return Game::Entities::Enums::EWorkerType::Worker;
  }
  void WorkerEnter(Game::Entities::Workers::IWorker&) override {}
  void WorkerExit(Game::Entities::Workers::IWorker&) override {}
  void RegisteredWorker(Game::Entities::Workers::IWorker&) override {}
  void UnregisteredWorker(Game::Entities::Workers::IWorker&) override {}
  int WorkerCount() const override { return 1; }
  int WorkerInBuildingCount() const override { return 1; }
  // The home reports one worker but no place for it: the position getters return default values,
  // and the direct searches start from the object's own position.
  std::vector<Engine::Vec3> GetWorkerPositions() const override { return {}; }
  Engine::Vec3 GetWorkerPosition(int) const override { return {}; }
  Engine::Vec3 GetWorkerPosition(const Game::Entities::Workers::IWorker&) const override { return {}; }

 private:
  Engine::GameObject& _object;
};

// A 20 by 10 grid of waypoints with a home in one corner; each ice block stands on its own waypoint
// over an object it guards, so every search crosses the grid.
struct IceField {
  IceField() : Core(Bench::FixedFrameConfig()), Pause(Bus), Buildings(std::nullopt) {
    Bus.DeclareSignal<Game::Managers::PathService::Signals::PathChangedSignal>();
    Bus.DeclareSignal<Game::Managers::GameManager::Signals::GamePauseChangedSignal>();
    // What every object's facade announces on the level's bus as it comes and goes.
    Bus.DeclareSignal<Game::Entities::Interactable::Signals::InteractableCreatedSignal>();
    Bus.DeclareSignal<Game::Entities::Interactable::Signals::InteractableDestroyedSignal>();
    Bus.DeclareSignal<Game::Entities::Interactable::Signals::StateChangedSignal>();
    Bus.DeclareSignal<Game::Entities::Interactable::Signals::InteractionFinishedSignal>();
    Engine::World& world = Core.GetWorld();
    constexpr int Width = 20, Height = 10;
    Points = Bench::MakeWayPointGrid(world, Width, Height);
    Engine::GameObject& house = world.Create("House");
    HomeBuilding = std::make_unique<Home>(house);
    Buildings.RegisterBuilding(*HomeBuilding);
    Graph = std::make_unique<PathGraph>(Points, Bus, Core.Log());
    for (int i = 0; i < IceCount; ++i) {
      // Counts back from the far corner in steps of three, so no two blocks share a waypoint: of
      // 200 points, block 0 takes index 199 and block 49 takes 199 - 147 = 52. The arithmetic is
      // unsigned, so the grid holds at most 67 blocks this way (block 66 takes index 1); one more
      // would wrap round to a huge index.
      WayPoint* point = Points[static_cast<size_t>(Points.size() - 1 - static_cast<size_t>(i) * 3)];
      Engine::GameObject& guarded = world.Create("Guarded");
      guarded.SetPosition(point->GetGameObject().Position());
      // The guarded object is attached to the waypoint before its block is built, so it is already
      // in the graph when the block initializes.
      Graph->ToggleSceneObjectAttachment(*point, guarded, true);
      Engine::GameObject& root = world.Create("Ice");
      root.SetPosition(point->GetGameObject().Position());
      auto& block = world.Create("Block", &root).Add<BaseState>();
      auto& ice = root.Add<IceForwardStateController>();
      // Far longer than any run, so this time does not run out while measured.
      ice.FreezingTime = 1e9f;
      // Unlike the idle obstacles below, these get the graph and the bus, which is why this field
      // declares the created, destroyed, state and interaction signals too.
      ice.Construct(std::vector<IState*>{&block}, Graph.get(), &Pause, nullptr, &Bus, nullptr, &Game);
      // Set between Construct and Initialize, so the block has its building manager by the time it
      // initializes.
      ice.SetBuildingManager(&Buildings);
      ice.Initialize();
      Ice.push_back(&ice);
    }
  }

  Engine::Engine Core;
  DI::SignalBus Bus;
  Game::Managers::GameManager::GamePauseManager Pause;
  Playing Game;
  Game::Managers::BuildingManager::BuildingManager Buildings;
  // Held by pointer because a Home needs its object at construction, and the house is created only
  // in the constructor's body.
  std::unique_ptr<Home> HomeBuilding;
  std::vector<WayPoint*> Points;
  std::unique_ptr<PathGraph> Graph;
  std::vector<IceForwardStateController*> Ice;
};

void IcePathChecksOfOneSignal(benchmark::State& state) {
  IceField field;
  // One iteration is one signal and so 50 checks, the same number of searches as one iteration of
  // the direct bench. No frame is stepped, so the blocks' per-frame work stays out of it.
  for (auto _ : state) field.Bus.Fire(Game::Managers::PathService::Signals::PathChangedSignal{});
  // The first block stands at index 199, the corner farthest from the home. Its last answer is
  // reported as 1 or 0, which shows what the checks concluded.
  state.counters["within_reach"] = static_cast<double>(field.Ice.front()->IsWithinReach());
}
BENCHMARK(IcePathChecksOfOneSignal);

void DirectSearchesAndCounts(benchmark::State& state) {
  IceField field;
  const Engine::Vec3 home = field.HomeBuilding->GetSceneObject().Position();
  for (auto _ : state)
    for (IceForwardStateController* ice : field.Ice) {
      const auto path = field.Graph->SearchPath(home, ice->GetSceneObject().Position());
      // Four blocked points give true and five give false; DoNotOptimize keeps the compiler from
      // dropping the answer and, with it, the count.
      benchmark::DoNotOptimize(path.CountBlockedPoints() < 5);
    }
}
BENCHMARK(DirectSearchesAndCounts);

// 200 obstacles of one plain stage each, never finished while measured.
template <typename Controller>
struct Idle {
  Idle() : Core(Bench::FixedFrameConfig()), Pause(Bus) {
    Bus.DeclareSignal<Game::Managers::GameManager::Signals::GamePauseChangedSignal>();
    Engine::World& world = Core.GetWorld();
    for (int i = 0; i < IdleCount; ++i) {
      Engine::GameObject& root = world.Create("Obstacle");
      // Twenty to a row: obstacle 0 stands at (0, 0), obstacle 45 at (5, 2) and obstacle 199 at
      // (19, 9).
      root.SetPosition({static_cast<float>(i % 20), static_cast<float>(i / 20), 0});
      auto& stage = world.Create("Stage", &root).template Add<BaseState>();
      auto& facade = root.template Add<Controller>();
      // Graph and bus are null, so only the pause manager's signal had to be declared above. Ice
      // obstacles get no building manager here either.
      facade.Construct(std::vector<IState*>{&stage}, nullptr, &Pause, nullptr, nullptr, nullptr, &Game);
      facade.Initialize();
      Facades.push_back(&facade);
    }
    // One frame runs before the timing starts, so first-frame work is not counted.
    Core.StepFrame();
  }
  Engine::Engine Core;
  DI::SignalBus Bus;
  Game::Managers::GameManager::GamePauseManager Pause;
  Playing Game;
  std::vector<Controller*> Facades;
};

// The frame hook of each: Update, which runs Tick and the obstacle's own per-frame part.
template <typename Controller>
void IdleFrame(benchmark::State& state) {
  Idle<Controller> idle;
  // Update is called directly instead of stepping the engine, so the engine's own frame work is
  // not counted.
  for (auto _ : state)
    for (Controller* facade : idle.Facades) facade->Update();
}
// All four run the same template body and differ only in the controller, with the plain facade as
// the baseline for the forward obstacles.
BENCHMARK(IdleFrame<StateController>)->Name("IdlePlainFacadesFrame");
BENCHMARK(IdleFrame<ForwardStateController>)->Name("IdleForwardObstaclesFrame");
BENCHMARK(IdleFrame<IceForwardStateController>)->Name("IdleIceObstaclesFrame");
BENCHMARK(IdleFrame<MeteorStateController>)->Name("IdleMeteorObstaclesFrame");

}  // namespace
