// The HUD's cost. Level 0 in Gameplay, headless with the interface laid out and drawn through the
// null back end: a frame with the game canvas on against a frame with it off (the ratio is
// reported). A strip of 100 counters easing at once, against 300 float tween steps in the same run.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/common/FloatTweenSteps.h"
#include "bench/common/PlayingLevel0.h"
#include "frame/Canvases/UIGameCanvas.h"
#include "hud/UIResourceDisplay/UIResourceDisplaySlot.h"
#include "platform/core/GameObject.h"
#include "platform/di/Container.h"
#include "rules/ResourceManager/ResourceManager.h"

namespace {

using Game::Entities::ResourceStack;
using Game::Entities::Enums::EResourceType;

using Bench::FrameSeconds;
using Bench::PlayingLevel0;

void Level0FrameWithAndWithoutTheHud(benchmark::State& state) {
  PlayingLevel0 level;
  if (!level.Ok) {
    state.SkipWithError("level 0 did not reach Gameplay");
    return;
  }
  auto& world = level.Game->World();
  Engine::GameObject& canvas = level.Game->Level().Resolve<Game::UI::UIGameCanvas>().GetGameObject();
  constexpr int Frames = 30;
  double with = 0, without = 0;
  for (auto _ : state) {
    canvas.SetActive(true);
    with += FrameSeconds(world, Frames);
    canvas.SetActive(false);
    without += FrameSeconds(world, Frames);
    state.SetIterationTime(0);
  }
  canvas.SetActive(true);
  const double n = static_cast<double>(state.iterations());
  state.counters["with_hud_us"] = with / n * 1e6;
  state.counters["without_hud_us"] = without / n * 1e6;
  state.counters["ratio"] = without > 0 ? with / without : 0;
}
// One run of a few rounds is short and swings with the machine's load: the figure to read is the median
// ratio of fifteen runs of 40 rounds, each on a level of its own (40 rounds stay well within its time).
BENCHMARK(Level0FrameWithAndWithoutTheHud)
    ->UseManualTime()
    ->Iterations(40)
    ->Repetitions(15)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);

void StripOf100EasingCounters(benchmark::State& state) {
  PlayingLevel0 level;
  if (!level.Ok) {
    state.SkipWithError("level 0 did not reach Gameplay");
    return;
  }
  auto& scope = level.Game->Level();
  auto& factory = scope.Resolve<Game::UI::UIResourceDisplaySlotFactory>();
  auto& stock = scope.Resolve<Game::Managers::ResourceManager::ResourceManager>();
  std::vector<Game::UI::UIResourceDisplaySlot*> slots;
  for (int i = 0; i < 100; ++i) slots.push_back(&factory.Create(EResourceType::Food, nullptr));
  bool up = true;
  auto change = [&] {
    const std::vector<ResourceStack> stacks{ResourceStack{100000, EResourceType::Food, {}}};
    if (up) stock.Push(stacks);
    else stock.Pop(stacks);
    up = !up;
  };
  change();
  for (auto _ : state) {
    for (auto* slot : slots) slot->Update();
    if (static_cast<int>(slots[0]->CurrentValue() + 0.5f) == slots[0]->RealValue()) {
      state.PauseTiming();
      change();  // settled: the next change keeps all of them easing
      state.ResumeTiming();
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(slots.size()));
}
BENCHMARK(StripOf100EasingCounters);

// The yardstick of the strip: 3 × 100 float tweens stepped once a frame.
BENCHMARK(Bench::StepFloatTweens)->Arg(300);

}  // namespace
