// The hint bubbles' and the bars' cost on level 0 in play. A bubble spawned from the warm pool,
// filled with two rows and fitted, against one made from its template and filled the same way
// (the ratio is reported). 200 round bars ticking in a frame, against 2 × 200 float tween steps.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench/common/FloatTweenSteps.h"
#include "bench/common/PlayingLevel0.h"
#include "hud/RoundBar/RoundBarManager.h"
#include "hud/UIHint/UIHintManager.h"
#include "kernel/Interactable/IResourceDropSettingsProvider.h"
#include "kernel/ProgressBars/ProgressBarSignals.h"
#include "kernel/UIHint/IHintProvider.h"
#include "kernel/UIHint/UIRowDefinition.h"
#include "kernel/UIIconLocator/IUIIconLocator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"

namespace {

using Game::Entities::ResourceStack;
using Game::Entities::Enums::EResourceType;

class Anchor final : public Game::UI::IHintProvider {
 public:
  bool IsShowingHint() const override { return true; }
  void OnHintShown(Game::UI::IUIHint&) override {}
  Engine::Vec3 GetHintPosition(Game::UI::EHintPositionType) const override { return {0, 0, 0}; }
};

void Fill(Game::UI::UIHint& hint) {
  Game::UI::UIRowDefinitionNegative cost;
  cost.Resources = {ResourceStack{3, EResourceType::Wood}, ResourceStack{1, EResourceType::Gold}};
  Game::UI::UIRowDefinition yield;
  yield.Resources = {ResourceStack{2, EResourceType::Food}};
  hint.AddRow(cost);
  hint.AddRow(yield);
  hint.FitToScreen();
}

void HintFromTheWarmPoolAgainstItsTemplate(benchmark::State& state) {
  Bench::PlayingLevel0 level;
  if (!level.Ok) {
    state.SkipWithError("level 0 did not reach Gameplay");
    return;
  }
  auto& scope = level.Game->Level();
  auto& world = level.Game->World();
  auto& pool = scope.Resolve<Game::UI::UIHintPool>();
  auto& rows = scope.Resolve<Game::UI::UIHintRowPool>();
  Anchor anchor;
  Engine::SeededRandom random;
  // A bubble made on demand asks for its pictures as every bubble does.
  auto* locator = scope.TryResolve<Game::UI::IUIIconLocator>();
  constexpr int PerIteration = 50;
  double warm = 0, made = 0;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < PerIteration; ++i) {
      Game::UI::UIHint& hint = pool.Spawn(&anchor, Game::UI::UIHintType::Give);
      Fill(hint);
      pool.Despawn(hint);
    }
    warm += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    start = std::chrono::steady_clock::now();
    for (int i = 0; i < PerIteration; ++i) {
      // A pool of one makes its bubble from the template, as a bubble made on demand would be.
      Game::UI::UIHintPool fresh(world.engine->Builder(), pool.Prefab(), *pool.Home(), 1, "Hint",
                                 [&world, &rows, &random, locator](Engine::GameObject& copy) -> Game::UI::UIHint& {
                                   Game::UI::UIHint::Services services{*world.engine, *world.tweens, random,
                                                                       locator, {}};
                                   return Game::UI::InstallUIHint(copy, services, rows);
                                 });
      Game::UI::UIHint& hint = fresh.Spawn(&anchor, Game::UI::UIHintType::Give);
      Fill(hint);
      fresh.Despawn(hint);
      world.engine->GetWorld().Destroy(hint.GetGameObject());
    }
    made += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    world.Step();  // the made bubbles are freed at the end of the frame
    state.SetIterationTime(0);
  }
  const double n = static_cast<double>(state.iterations()) * PerIteration;
  state.counters["warm_us"] = warm / n * 1e6;
  state.counters["from_template_us"] = made / n * 1e6;
  state.counters["ratio"] = made > 0 ? warm / made : 0;
}
BENCHMARK(HintFromTheWarmPoolAgainstItsTemplate)->UseManualTime()->Iterations(20)->Unit(benchmark::kMicrosecond);

// A tap source as the round bars key and anchor it.
class Source final : public Game::Entities::Interactable::Interfaces::IResourceDropSettingsProvider {
 public:
  Engine::Vec3 GetStartResourceDropSettings() const override { return {}; }
  Engine::Vec3 GetEndResourceDropSettings() const override { return {}; }
  Engine::GameObject* GetGameObject() const override { return nullptr; }
};

void BarTicking200RoundBars(benchmark::State& state) {
  Bench::PlayingLevel0 level;
  if (!level.Ok) {
    state.SkipWithError("level 0 did not reach Gameplay");
    return;
  }
  auto& scope = level.Game->Level();
  auto& bars = scope.Resolve<Game::UI::RoundBar::RoundBarManager>();
  auto& bus = scope.Resolve<DI::SignalBus>();
  std::vector<std::unique_ptr<Source>> sources;
  for (int i = 0; i < 200; ++i) {
    sources.push_back(std::make_unique<Source>());
    // Long enough never to run out in the run.
    bus.Fire(Game::UI::RoundBar::Signals::RestoreableTapStartSignal{sources.back().get(), 1e9f, -1, 1});
  }
  for (auto _ : state) bars.Tick();
  state.SetItemsProcessed(state.iterations() * 200);
}
BENCHMARK(BarTicking200RoundBars);

// The yardstick of the bars: 2 × 200 float tweens stepped once a frame.
void BarYardstick400FloatTweenSteps(benchmark::State& state) { Bench::StepFloatTweens(state); }
BENCHMARK(BarYardstick400FloatTweenSteps)->Arg(400);

}  // namespace
