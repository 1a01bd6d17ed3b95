// The windows' cost. Level 0 in Gameplay, headless with the interface laid out and drawn through the
// null back end: a frame with the windows the manager's installer makes (all hidden) against the
// same frame with them taken out of the canvas (the ratio is reported). A Show and Hide of the
// tap-to-start prompt through the window manager against two InputWindowsSignal fires to one
// subscriber, in the same run.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

#include "bench/common/PlayingLevel0.h"
#include "kernel/WindowManager/Signals/InputWindowsSignal.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/di/SignalBus.h"
#include "windows/BriefingWindow/BriefingWindow.h"
#include "windows/LoadingLevelWindow/LoadingLevelWindow.h"
#include "windows/PreGameplayWindow/PreGameplayWindow.h"

namespace {

using Game::UI::Windows::PreGameplayWindow::PreGameplayWindow;

// The objects of the windows the installer made.
std::vector<Engine::GameObject*> InstallerWindows(FrameTest::FrameTestWorld& world) {
  auto& windows = world.Windows();
  return {&windows.GetWindow<Game::UI::Windows::LoadingLevelWindow::LoadingLevelWindow>().GetGameObject(),
          &windows.GetWindow<PreGameplayWindow>().GetGameObject(),
          &windows.GetWindow<Game::UI::Windows::BriefingWindow::BriefingWindow>().GetGameObject()};
}

void Level0FrameWithAndWithoutTheWindows(benchmark::State& state) {
  Bench::PlayingLevel0 level(30);  // every fade has ended
  if (!level.Ok) {
    state.SkipWithError("level 0 did not reach Gameplay");
    return;
  }
  auto& world = level.Game->World();
  const std::vector<Engine::GameObject*> windows = InstallerWindows(world);
  std::vector<Engine::GameObject*> places;
  for (auto* window : windows) places.push_back(window->Parent());
  Engine::GameObject& aside = world.engine->GetWorld().Create("WindowsAside");
  aside.SetActive(false);
  constexpr int Frames = 30;
  double with = 0, without = 0;
  for (auto _ : state) {
    with += Bench::FrameSeconds(world, Frames);
    for (auto* window : windows) window->SetParent(&aside, false);
    without += Bench::FrameSeconds(world, Frames);
    for (size_t i = 0; i < windows.size(); ++i) windows[i]->SetParent(places[i], false);
    state.SetIterationTime(0);
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["with_windows_us"] = with / n * 1e6;
  state.counters["without_windows_us"] = without / n * 1e6;
  state.counters["ratio"] = without > 0 ? with / without : 0;
}
BENCHMARK(Level0FrameWithAndWithoutTheWindows)->UseManualTime()->Iterations(20)->Unit(benchmark::kMicrosecond);

void ShowAndHideOfThePromptAgainstTwoInputWindowsFires(benchmark::State& state) {
  Bench::PlayingLevel0 level(30);  // every fade has ended
  if (!level.Ok) {
    state.SkipWithError("level 0 did not reach Gameplay");
    return;
  }
  auto& world = level.Game->World();
  auto& windows = world.Windows();
  DI::SignalBus bus;
  bus.DeclareSignal<Game::UI::Windows::Signals::InputWindowsSignal>();
  int heard = 0;
  auto subscription =
      bus.Subscribe<Game::UI::Windows::Signals::InputWindowsSignal>([&](const auto& s) { heard += s.IsWindowOpen; });
  constexpr int Rounds = 1000;
  double showHide = 0, fires = 0;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < Rounds; ++i) {
      windows.Show<PreGameplayWindow>();
      windows.Hide<PreGameplayWindow>();
    }
    showHide += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    start = std::chrono::steady_clock::now();
    for (int i = 0; i < Rounds; ++i) {
      bus.Fire(Game::UI::Windows::Signals::InputWindowsSignal{true});
      bus.Fire(Game::UI::Windows::Signals::InputWindowsSignal{false});
    }
    fires += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.SetIterationTime(0);
  }
  benchmark::DoNotOptimize(heard);
  const double n = static_cast<double>(state.iterations()) * Rounds;
  state.counters["show_hide_ns"] = showHide / n * 1e9;
  state.counters["two_fires_ns"] = fires / n * 1e9;
  state.counters["ratio"] = fires > 0 ? showHide / fires : 0;
}
BENCHMARK(ShowAndHideOfThePromptAgainstTwoInputWindowsFires)->UseManualTime()->Iterations(20);

}  // namespace
