// The dead-end watch on level 0 with 100 registered objects, every one reachable from the house
// and starved (it wants wood, which nothing gives), so both walks go over the whole registry and the
// check ends in a report. BM_CheckOverItsTests times CheckForDeadlock beside the path and stock tests
// it makes of each object (CheckPathAvailable and CheckRequireResources), replayed alone on the same
// objects in the same run: "ratio" = check / tests, the aim at most 1.5. BM_TickOverTimer times the
// watch's Tick on frames where its timer does not fire beside a bare Timer.Tick on the same clock:
// "ratio" = Tick / Timer.Tick, the aim at most 2.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "kernel/GameManager/IGameManager.h"
#include "kernel/Helpers/Timer.h"
#include "kernel/Interactable/IInteractableManager.h"
#include "kernel/Settings/BalanceSettings.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "rules/LevelSettingsManager/LevelSettingsManager.h"
#include "services/Analytics/AnalyticsGlobalContext.h"
#include "services/Analytics/GameAnalyticsGroup.h"
#include "states/BaseState/BaseState.h"
#include "tests/objects/ObjectWorld.h"
#include "workers/DeadlockManager/DeadlockManager.h"

namespace {

using Clock = std::chrono::steady_clock;
using Game::Entities::Interactable::States::BaseState;
using Game::Managers::DeadlockManager::DeadlockManager;
using TasksTest::EResourceType;

constexpr int ObjectCount = 100;

// Level 0 in play with its house, one worker and the 100 objects on the two waypoints at the end of
// the road; the watch reports to no bus, no log and no analytics service, so a report costs only the
// check itself.
class DeadlockBenchWorld {
 public:
  explicit DeadlockBenchWorld(const Engine::ITime& clock) : _analytics({}, Engine::NullLog()) {
    _world.Home();
    _world.Worker("Ann", "Yard");
    auto balance = std::make_shared<Game::Entities::Settings::BalanceSettings>();
    balance->Cost = {TasksTest::Stack(EResourceType::Wood, 5)};
    balance->Give = {TasksTest::Stack(EResourceType::Food, 2)};
    for (int i = 0; i < ObjectCount; ++i) {
      auto built = _world.Make<BaseState>("Farm_" + std::to_string(i), i % 2 ? "Bush_1" : "Bush_2", 1, 0, nullptr);
      BaseState& state = *built.States[0];
      state.BalanceSettings = balance;
      state.PathSettings.Attached = true;
      Game::Entities::Interactable::States::BaseStateServices services;
      services.Aviability = built.Aviability.get();
      services.PathController = built.Controller;
      state.Construct(services);
      built.Controller->Initialize();
      built.Aviability->Initialize();
      Targets.push_back(built.Controller);
      _objects.push_back(std::move(built));
    }
    auto& level = _world.world;
    Manager = std::make_unique<DeadlockManager>(
        level.InLevel<Game::Managers::InteractableManager::IInteractableManager>(), _world.Tasks(),
        level.InLevel<Game::Managers::GameManager::IGameManager>(), nullptr,
        level.InLevel<Game::Managers::LevelSettingsManager::LevelSettingsManager>(), _analytics,
        level.App<Game::Analytics::AnalyticsGlobalContext>(), _world.Registry(), clock, Engine::NullLog());
    _world.StopListening();
  }

  Game::Managers::TaskManager::TaskManager& Tasks() { return _world.Tasks(); }
  std::vector<Game::Entities::Interactable::StateController*> Targets;
  std::unique_ptr<DeadlockManager> Manager;

 private:
  ObjectsTest::ObjectWorld _world{ObjectsTest::ObjectWorld::Stage::Gameplay};
  Game::Analytics::GameAnalyticsGroup _analytics;
  std::vector<ObjectsTest::Built<BaseState>> _objects;
};

void BM_CheckOverItsTests(benchmark::State& state) {
  Engine::FrameTime clock;
  DeadlockBenchWorld world(clock);
  auto& tasks = world.Tasks();
  Clock::duration checking{}, testing{};
  int reachable = 0;
  for (auto _ : state) {
    const auto start = Clock::now();
    world.Manager->CheckForDeadlock();
    const auto between = Clock::now();
    reachable = 0;
    for (auto* target : world.Targets) {
      const bool open = tasks.CheckPathAvailable(*target);
      const bool paid = tasks.CheckRequireResources(*target);
      benchmark::DoNotOptimize(paid);
      reachable += open;
    }
    const auto end = Clock::now();
    checking += between - start;
    testing += end - between;
  }
  const double runs = static_cast<double>(state.iterations());
  state.counters["check_us"] = std::chrono::duration<double, std::micro>(checking).count() / runs;
  state.counters["tests_us"] = std::chrono::duration<double, std::micro>(testing).count() / runs;
  state.counters["reachable"] = reachable;
  state.counters["ratio"] =
      std::chrono::duration<double>(checking).count() / std::chrono::duration<double>(testing).count();
}

// A clock whose frames take no time: neither timer ever fires.
void BM_TickOverTimer(benchmark::State& state) {
  Engine::FrameTime clock;
  DeadlockBenchWorld world(clock);
  Game::Helpers::Timer timer(1.0f, -1, &clock);
  constexpr int Batch = 1000;
  Clock::duration ticking{}, timing{};
  for (auto _ : state) {
    const auto start = Clock::now();
    for (int i = 0; i < Batch; ++i) world.Manager->Tick();
    const auto between = Clock::now();
    for (int i = 0; i < Batch; ++i) benchmark::DoNotOptimize(timer.Tick(-1));
    const auto end = Clock::now();
    ticking += between - start;
    timing += end - between;
  }
  const double ticks = static_cast<double>(state.iterations()) * Batch;
  state.counters["tick_ns"] = std::chrono::duration<double, std::nano>(ticking).count() / ticks;
  state.counters["timer_ns"] = std::chrono::duration<double, std::nano>(timing).count() / ticks;
  state.counters["ratio"] =
      std::chrono::duration<double>(ticking).count() / std::chrono::duration<double>(timing).count();
}

BENCHMARK(BM_CheckOverItsTests);
BENCHMARK(BM_TickOverTimer);

}  // namespace
