// The victory's count-down in level 0 of the packaged game: a stock of 200 units flown to the time
// bar by the level's own stock, timer, stock strip and time bar. Each frame of the count-down's
// flights (their tween step, landings included) against as many float tween steps as icons are in
// flight that frame; compare the two per-item figures within one run.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

#include "bench/common/FloatTweenSteps.h"
#include "bench/common/PlayingLevel0.h"
#include "effects/FXWin/FXWin.h"
#include "frame/Helpers/ComponentFromPrefabFactory.h"
#include "kernel/Async/AsyncManager.h"
#include "kernel/UIResourceDisplay/IUIResourceDisplay.h"
#include "kernel/UITimeDisplay/IUITimeDisplay.h"
#include "platform/core/Assets.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/di/Container.h"
#include "rules/ResourceManager/ResourceManager.h"
#include "rules/TimeManager/TimeManager.h"

namespace {

using Game::Entities::Enums::EResourceEffectType;
using Game::Entities::Enums::EResourceType;

void WinCountDownOf200Units(benchmark::State& state) {
  Bench::PlayingLevel0 play;
  if (!play.Ok) {
    state.SkipWithError("level 0 did not start (run the content builder first)");
    return;
  }
  FrameTest::FrameTestWorld& world = play.Game->World();
  DI::Container& level = play.Game->Level();
  // The timer stands still, as after a win: only the landings move it.
  world.Pause().SetGamePaused(true);
  auto& stock = level.Resolve<Game::Managers::ResourceManager::ResourceManager>();
  auto& timer = level.Resolve<Game::Managers::TimeManager::TimeManager>();
  auto& async = world.Resolve<Game::Managers::AsyncManager::AsyncManager>();
  // The count-down's own tweens and icons, so that only its flights are stepped and timed.
  Tween::TweenSystem tweens(Engine::NullLog());
  Engine::GameObject& node = world.engine->GetWorld().Create("WinIcons");
  Game::FX::FXDroppableResourcePool pool(
      DI::MemoryPoolSettings{10, DI::PoolExpandMethod::OneAtATime},
      Game::Helpers::ComponentFromPrefabFactory<Game::FX::FXDroppableResource>(
          world.engine->GetAssets().LoadPrefab("prefabs/fx/DroppableResource.json"), world.engine->Builder(), node, false));
  Engine::SeededRandom random(7);
  const DI::Resolver resolver(level);
  Game::FX::FXWin win({DI::Lazy<Game::UI::IUITimeDisplay>(resolver), DI::Lazy<Game::UI::IUIResourceDisplay>(resolver),
                       stock, timer, pool, nullptr, tweens, random},
                      3.0f);
  Bench::StepTime clock;
  int64_t iconFrames = 0;
  for (auto _ : state) {
    stock.Pop(stock.GetStack());
    stock.Push({{100, EResourceType::Food, EResourceEffectType::Food}, {100, EResourceType::Wood, EResourceEffectType::Wood}});
    timer.IncreaseTime(-600.0f);
    const Engine::RoutineHandle routine = async.StartRoutine(win.Show());
    double seconds = 0;
    while (world.engine->Routines().IsRunning(routine) || win.Flights().FlyingCount() > 0) {
      world.Step();  // the routine sends the next icons off, untimed
      iconFrames += win.Flights().FlyingCount();
      const auto start = std::chrono::steady_clock::now();
      ++clock.Frame;
      tweens.Step(clock);
      seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    state.SetIterationTime(seconds);
  }
  state.SetItemsProcessed(iconFrames);
  win.Dispose();
}
BENCHMARK(WinCountDownOf200Units)->UseManualTime()->Iterations(10)->Unit(benchmark::kMicrosecond);

// The comparison: float tween steps, as many as the count-down has icons in flight at its busiest.
void WinFloatTweenSteps(benchmark::State& state) { Bench::StepFloatTweens(state); }
BENCHMARK(WinFloatTweenSteps)->Arg(200);

}  // namespace
