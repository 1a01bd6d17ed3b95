#pragma once
#include "hud/ProgressBars/BarKindInstaller.h"
#include "kernel/ProgressBars/ProgressBarSignals.h"

namespace Game::UI::CooldownBar {

// The cooldowns' bars: CooldownBarManager and 3 "CooldownBar" bars under the game canvas's "CooldownBar".
struct CooldownBarKind {
  static constexpr const char* First = "CooldownBarPrefab";
  static constexpr const char* Second = nullptr;
  using StartSignal = Signals::CooldownStartSignal;
  static void Declare(DI::SignalBus& bus);
  static void Bind(DI::Container& container, Engine::Engine& engine, const Engine::Prefab& first,
                   const Engine::Prefab& second);
};
using CooldownBarInstaller = BarKindInstaller<CooldownBarKind>;

}  // namespace Game::UI::CooldownBar
