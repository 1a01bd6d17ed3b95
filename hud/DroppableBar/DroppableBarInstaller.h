#pragma once
#include "hud/ProgressBars/BarKindInstaller.h"
#include "kernel/ProgressBars/ProgressBarSignals.h"

namespace Game::UI::DroppableBar {

// The droppable producers' and several-worker sites' bars: DroppableBarManager and 5 "DroppableBar" bars under the game canvas's "DroppableBar"; 3 "SeveralWorkerBar" bars under the game canvas's "DroppableBar".
struct DroppableBarKind {
  static constexpr const char* First = "DroppableBarPrefab";
  static constexpr const char* Second = "SeveralWorkerBarPrefab";
  using StartSignal = Signals::DroppableProducingStartSignal;
  static void Declare(DI::SignalBus& bus);
  static void Bind(DI::Container& container, Engine::Engine& engine, const Engine::Prefab& first,
                   const Engine::Prefab& second);
};
using DroppableBarInstaller = BarKindInstaller<DroppableBarKind>;

}  // namespace Game::UI::DroppableBar
