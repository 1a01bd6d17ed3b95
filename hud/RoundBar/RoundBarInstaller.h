#pragma once
#include "hud/ProgressBars/BarKindInstaller.h"
#include "kernel/ProgressBars/ProgressBarSignals.h"

namespace Game::UI::RoundBar {

// The tap sources' round bars: RoundBarManager and 5 "RoundBar" bars under the game canvas's "RoundBar".
struct RoundBarKind {
  static constexpr const char* First = "InteractionBarPrefab";
  static constexpr const char* Second = nullptr;
  using StartSignal = Signals::RestoreableTapStartSignal;
  static void Declare(DI::SignalBus& bus);
  static void Bind(DI::Container& container, Engine::Engine& engine, const Engine::Prefab& first,
                   const Engine::Prefab& second);
};
using RoundBarInstaller = BarKindInstaller<RoundBarKind>;

}  // namespace Game::UI::RoundBar
