#pragma once
#include "hud/ProgressBars/BarKindInstaller.h"
#include "kernel/ProgressBars/ProgressBarSignals.h"

namespace Game::UI::RestoreableBar {

// The restoring states' bars: RestoreableBarManager and 5 "RestoreableBar" bars under the game canvas's "RestoreableBar".
struct RestoreableBarKind {
  static constexpr const char* First = "RestoreableBarPrefab";
  static constexpr const char* Second = nullptr;
  using StartSignal = Signals::RestoreableStartRestoreSignal;
  static void Declare(DI::SignalBus& bus);
  static void Bind(DI::Container& container, Engine::Engine& engine, const Engine::Prefab& first,
                   const Engine::Prefab& second);
};
using RestoreableBarInstaller = BarKindInstaller<RestoreableBarKind>;

}  // namespace Game::UI::RestoreableBar
