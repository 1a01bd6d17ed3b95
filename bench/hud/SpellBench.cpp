// The spell bar's frame with three buttons against three float tween steps, and a gamepad family
// switch over 50 registered glyphs against 50 answers of the icon locator from its cache, each pair
// timed in one run (the ratios are reported).
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

#include "bench/common/FloatTweenSteps.h"
#include "bench/common/PlayingLevel0.h"
#include "frame/Input/Signals/GamepadIsAtachedSignal.h"
#include "hud/GamepadIcon/GamepadIcon.h"
#include "hud/UISpellBar/UISpellBar.h"
#include "hud/UISpellBar/UISpellButton.h"
#include "kernel/UIIconLocator/IUIIconLocator.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"
#include "platform/ui/Image.h"
#include "rules/SpellManager/SpellManager.h"

namespace {

using Bench::PlayingLevel0;
using Clock = std::chrono::steady_clock;
using Game::Managers::SpellManager::ESpellType;

// The clock is read inside the call, so call it straight after the timed work; anything placed in
// between is counted too.
double Seconds(Clock::time_point from) { return std::chrono::duration<double>(Clock::now() - from).count(); }

// Three float tweens, as the yardstick of both pairs' frames.
struct ThreeTweens {
  Tween::TweenSystem Tweens{Engine::NullLog()};
  // Parentheses give three zeros, where braces would give a list of two values, 3 and 0. The
  // vector must not grow or shrink later, because the tweens write through raw pointers to its
  // elements.
  std::vector<float> Values = std::vector<float>(3, 0.0f);
  Bench::StepTime Time;
  ThreeTweens() {
    for (int i = 0; i < 3; ++i) {
      float* value = &Values[i];
      // Durations of 0.5, 0.51 and 0.52 keep the three from turning round on the same step. The
      // endless yoyo keeps them running; tweens that ended would leave the later steps with
      // nothing to do.
      Tween::ToFloat(Tweens, {}, [value] { return *value; }, [value](float v) { *value = v; }, 1.0f, 0.5f + 0.01f * i)
          .SetLoops(-1, Tween::LoopType::Yoyo);
    }
  }
  // The frame number goes up before the step, so no two steps carry the same one. The values are
  // then handed to the benchmark library so that the compiler can't drop the writes to them.
  void Step() {
    ++Time.Frame;
    Tweens.Step(Time);
    benchmark::DoNotOptimize(Values.data());
  }
};

// Both sides run in turn within each iteration, so a change in the machine's load falls on both
// and the ratio stays steadier than either time.
void SpellBarFrameOfThreeButtonsAgainstThreeFloatTweenSteps(benchmark::State& state) {
  PlayingLevel0 level;
  if (!level.Ok) {
    state.SkipWithError("level 0 did not reach Gameplay");
    return;
  }
  auto& scope = level.Game->Level();
  auto& bar = scope.Resolve<Game::UI::UISpellBar>();
  // Level 0 offers no spell: the bar gets the three a richer level would, at 20, 50 and 100 points.
  bar.OnSpellCreated({ESpellType::Acceleration, 20});
  bar.OnSpellCreated({ESpellType::AdditionalResources, 50});
  bar.OnSpellCreated({ESpellType::BonusResources, 100});
  // Fetched once, after the three spells are in and outside the timed part, so the frames pay for
  // the updates and not for the list.
  auto buttons = bar.Buttons();
  // With another number of buttons the ratio to three tweens would compare unequal work, so the
  // run is given up.
  if (buttons.size() != 3) {
    state.SkipWithError("the bar did not make three buttons");
    return;
  }
  auto& mana = scope.Resolve<Game::Managers::SpellManager::SpellManager>();
  // On an empty balance, 60 points cover the spells at 20 and 50 but not the one at 100, so the
  // buttons are not all in the same state.
  mana.IncreasePoint(60);
  ThreeTweens yardstick;
  // One pair of clock reads is spread over 1000 frames, which keeps the clock's own cost out of
  // figures counted in nanoseconds.
  constexpr int Frames = 1000;
  double barSeconds = 0, tweenSeconds = 0;
  for (auto _ : state) {
    auto start = Clock::now();
    for (int i = 0; i < Frames; ++i) {
      bar.Update();
      for (auto* button : buttons) button->Update();
    }
    barSeconds += Seconds(start);
    start = Clock::now();
    for (int i = 0; i < Frames; ++i) yardstick.Step();
    tweenSeconds += Seconds(start);
    state.SetIterationTime(barSeconds + tweenSeconds);
  }
  // Both sums run over the whole benchmark: 50 iterations of 1000 frames make 50,000, so a sum of
  // 0.05 s comes out as 1000 ns a frame.
  const double frames = static_cast<double>(state.iterations()) * Frames;
  state.counters["bar_frame_ns"] = barSeconds / frames * 1e9;
  state.counters["three_tweens_ns"] = tweenSeconds / frames * 1e9;
  state.counters["ratio"] = tweenSeconds > 0 ? barSeconds / tweenSeconds : 0;
}
BENCHMARK(SpellBarFrameOfThreeButtonsAgainstThreeFloatTweenSteps)->UseManualTime()->Iterations(50);

// One signal that reaches 50 registered images is timed against 50 separate requests to the
// locator, for the same family in the same iteration.
void SpellGlyphFamilySwitchOver50ImagesAgainst50CachedLocatorAnswers(benchmark::State& state) {
  PlayingLevel0 level;
  if (!level.Ok) {
    state.SkipWithError("level 0 did not reach Gameplay");
    return;
  }
  DI::Container& app = *level.Game->World().contexts->ApplicationContainer();
  auto& glyphs = app.Resolve<Game::UI::GamepadIcon>();
  auto& icons = app.Resolve<Game::UI::IUIIconLocator>();
  auto& bus = app.Resolve<DI::SignalBus>();
  auto& world = level.Game->World().engine->GetWorld();
  Engine::GameObject& holder = world.Create("Buttons");
  for (int i = 0; i < 50; ++i) {
    Engine::GameObject& button = world.Create("Button", &holder);
    // The icon child and its image are made before the registration, which is handed just the
    // parent button.
    world.Create("ButtonIcon", &button).Add<UI::Image>();
    glyphs.GetGamepadIconImage(button, Game::Managers::GamepadInputManager::PlayerActionTypes::Options);
  }
  namespace Input = Game::Managers::InputManager::Signals;
  // Both families once, so every key the switch asks for is in the locator's cache.
  bus.Fire(Input::GamepadIsAtachedSignal{Gamepad::DeviceStyle::Xbox});
  bus.Fire(Input::GamepadIsAtachedSignal{Gamepad::DeviceStyle::PlayStation});
  int answered = 0;
  double switchSeconds = 0, lookupSeconds = 0;
  // The warm-up ended on PlayStation, so starting with Xbox makes the first timed signal a real
  // change of family.
  bool xbox = true;
  for (auto _ : state) {
    auto start = Clock::now();
    bus.Fire(Input::GamepadIsAtachedSignal{xbox ? Gamepad::DeviceStyle::Xbox : Gamepad::DeviceStyle::PlayStation});
    switchSeconds += Seconds(start);
    start = Clock::now();
    for (int i = 0; i < 50; ++i)
      icons.GetGamepadIconAsync(xbox ? "Options_XBOX" : "Options_PS", [&answered](std::shared_ptr<const Render::Sprite> s) {
        answered += s != nullptr;
      });
    lookupSeconds += Seconds(start);
    // Flipped after both halves, so that the lookups ask for the family just switched to and the
    // next signal changes it again.
    xbox = !xbox;
    state.SetIterationTime(switchSeconds + lookupSeconds);
  }
  benchmark::DoNotOptimize(answered);
  const double n = static_cast<double>(state.iterations());
  state.counters["switch_us"] = switchSeconds / n * 1e6;
  // This is the time of fifty lookups together, not of one, to match a switch that covers fifty
  // images.
  state.counters["fifty_lookups_us"] = lookupSeconds / n * 1e6;
  state.counters["ratio"] = lookupSeconds > 0 ? switchSeconds / lookupSeconds : 0;
}
BENCHMARK(SpellGlyphFamilySwitchOver50ImagesAgainst50CachedLocatorAnswers)->UseManualTime()->Iterations(2000);

}  // namespace
