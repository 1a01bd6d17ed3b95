#pragma once
#include "hud/ProgressBars/BarKindInstaller.h"
#include "kernel/ProgressBars/ProgressBarSignals.h"

namespace Game::UI::WorkerProducingBar {

// The worker pipelines' producing bars: WorkerProducingBarManager and 2 "WorkerProducingBar" bars under the game canvas's "WorkerProducingBar".
struct WorkerProducingBarKind {
  static constexpr const char* First = "ProducingBarPrefab";
  static constexpr const char* Second = nullptr;
  using StartSignal = Signals::WorkerProducingStartSignal;
  static void Declare(DI::SignalBus& bus);
  static void Bind(DI::Container& container, Engine::Engine& engine, const Engine::Prefab& first,
                   const Engine::Prefab& second);
};
using WorkerProducingBarInstaller = BarKindInstaller<WorkerProducingBarKind>;

}  // namespace Game::UI::WorkerProducingBar
