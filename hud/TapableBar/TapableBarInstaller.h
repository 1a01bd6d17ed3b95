#pragma once
#include "hud/ProgressBars/BarKindInstaller.h"
#include "kernel/ProgressBars/ProgressBarSignals.h"

namespace Game::UI::TapableBar {

// The tap series' bars: TapableBarManager and 2 "TapableBar" bars under the game canvas's "TapableBar".
struct TapableBarKind {
  static constexpr const char* First = "TapableBarPrefab";
  static constexpr const char* Second = nullptr;
  using StartSignal = Signals::TapableBarStartedSignal;
  static void Declare(DI::SignalBus& bus);
  static void Bind(DI::Container& container, Engine::Engine& engine, const Engine::Prefab& first,
                   const Engine::Prefab& second);
};
using TapableBarInstaller = BarKindInstaller<TapableBarKind>;

}  // namespace Game::UI::TapableBar
