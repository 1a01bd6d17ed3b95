// A gameplay frame of a level with 300 objects, the level's clock running, 30 count goals and one
// stock change a frame, beside the same frame without the goals and the stock change, and beside
// the rules' own work of one frame (the stock change with its 30 goal recounts, the goal scope's
// tick, the clock's tick). The rules should add at most a quarter to the frame.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "rules/TimeManager/TimeManager.h"
#include "tests/rules/GoalFakes.h"
#include "tests/rules/LevelWorld.h"

namespace {

using Game::Entities::Enums::EResourceType;
using Game::Managers::TimeManager::TimeManager;

constexpr int ObjectCount = 300;
constexpr int GoalCount = 30;

// A placeholder for a level object that does a little work each frame.
class Bobbing final : public Engine::Component {
 public:
  void Update() override {
    _phase += 0.01f;
    GetGameObject().SetPosition({_phase, 0, 0});
  }

 private:
  float _phase = 0;
};

// Level 0 in Gameplay with 300 objects in its scene and a goal scope of 30 count goals that no
// stock change in the run completes.
struct BusyLevel {
  BusyLevel() {
    world.EnterGameplay(0);
    auto& engineWorld = world.Game->engine->GetWorld();
    auto* level = engineWorld.FindByName("Level");
    for (int i = 0; i < ObjectCount; ++i) engineWorld.Create("Bench" + std::to_string(i), level).Add<Bobbing>();
    std::vector<std::string> goals;
    for (int i = 0; i < GoalCount; ++i)
      goals.push_back("type=count\nresource=Wood\ncount=" + std::to_string(1000000000 + i) + "\nicon=Wood");
    scope = std::make_unique<GoalTest::GoalScope>(world, GoalTest::GoalScopeOptions{.Goals = goals});
    scope->Build();
    // The level's clock keeps running, far from its end.
    Clock().IncreaseTime(1e7f);
  }
  TimeManager& Clock() { return world.InLevel<TimeManager>(); }
  void StockChange() { scope->Push(EResourceType::Wood, 1 + (_i++ & 1)); }
  void Check(benchmark::State& state) {
    if (world.State() != RulesTest::LevelWorld::GameState::Gameplay) {
      std::fprintf(stderr, "the level is in state %d\n", static_cast<int>(world.State()));
      state.SkipWithError("the level left Gameplay");
    }
  }

  RulesTest::LevelWorld world;
  std::unique_ptr<GoalTest::GoalScope> scope;

 private:
  int _i = 0;
};

void BM_GameplayFrameWithTheRules(benchmark::State& state) {
  BusyLevel level;
  for (auto _ : state) {
    level.StockChange();
    level.scope->Frame();
  }
  level.Check(state);
}
BENCHMARK(BM_GameplayFrameWithTheRules)->Unit(benchmark::kMicrosecond);

void BM_GameplayFrameWithoutGoalsOrStockChange(benchmark::State& state) {
  BusyLevel level;
  for (auto _ : state) level.world.Step();
  level.Check(state);
}
BENCHMARK(BM_GameplayFrameWithoutGoalsOrStockChange)->Unit(benchmark::kMicrosecond);

void BM_TheRulesWorkOfAFrame(benchmark::State& state) {
  BusyLevel level;
  TimeManager& clock = level.Clock();
  for (auto _ : state) {
    level.StockChange();
    level.scope->Scope().Tick();
    clock.Tick();
  }
  level.Check(state);
}
BENCHMARK(BM_TheRulesWorkOfAFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
