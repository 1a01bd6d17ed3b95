#pragma once
#include "hud/ProgressBars/BarKindInstaller.h"
#include "kernel/ProgressBars/ProgressBarSignals.h"

namespace Game::UI::ProducingBar {

// The producing cycles' bars: ProducingBarManager and 5 "ProducingBar" bars under the game canvas's "ProducingBar".
struct ProducingBarKind {
  static constexpr const char* First = "ProducingBarPrefab";
  static constexpr const char* Second = nullptr;
  using StartSignal = Signals::ProducingStartSignal;
  static void Declare(DI::SignalBus& bus);
  static void Bind(DI::Container& container, Engine::Engine& engine, const Engine::Prefab& first,
                   const Engine::Prefab& second);
};
using ProducingBarInstaller = BarKindInstaller<ProducingBarKind>;

}  // namespace Game::UI::ProducingBar
