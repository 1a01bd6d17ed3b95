/*
 * Starts, re-times and stops producing bars in answer to signals, with the state object each of
 * those signals carries as the key into _bars. Initialize must run before a bar can appear, Tick
 * moves the bars on while the game is in play, and Dispose ends both.
 */
#include "hud/ProducingBar/ProducingBarManager.h"

#include "hud/ProgressBars/BarAnchors.h"
#include "kernel/GameManager/Signals/GameStateChangedSignal.h"
#include "kernel/ProgressBars/ProgressBarSignals.h"
#include "platform/di/SignalBus.h"

namespace Game::UI::ProducingBar {

template <typename Start, typename Stop, typename Speed>
void ProducingBarManager::SubscribeKind() {
  _subscriptions.push_back(_signalBus.Subscribe<Start>([this](const Start& s) {
    if (!s.State) return;
    // The time left and the full time both start at the signal's value; a later speed signal
    // changes only Speed, and is dropped if the state has no bar.
    _bars.Start(s.State, LinearAnchorOf(*s.State), {.Timeout = s.Value, .MaxTimeout = s.Value, .Speed = s.Speed});
  }));
  _subscriptions.push_back(_signalBus.Subscribe<Stop>([this](const Stop& s) { _bars.Stop(s.State); }));
  _subscriptions.push_back(_signalBus.Subscribe<Speed>([this](const Speed& s) {
    if (auto* entry = _bars.Find(s.State)) entry->Data.Speed = s.Value;
  }));
  using Managers::GameManager::GameState;
  using Managers::GameManager::Signals::GameStateChangedSignal;
  _subscriptions.push_back(_signalBus.Subscribe<GameStateChangedSignal>([this](const GameStateChangedSignal& s) {
    if (s.NewGameState == GameState::GameOver || s.NewGameState == GameState::Victory) _bars.RemoveAll();
  }));
}

// The template's body is in this source file, so the version for the worker signals is
// instantiated here for other source files to link against.
template void ProducingBarManager::SubscribeKind<
    WorkerProducingBar::Signals::WorkerProducingStartSignal, WorkerProducingBar::Signals::WorkerProducingStopSignal,
    WorkerProducingBar::Signals::WorkerProducingSpeedChangedSignal>();

void ProducingBarManager::Initialize() {
  SubscribeKind<Signals::ProducingStartSignal, Signals::ProducingStopSignal, Signals::ProducingSpeedChangedSignal>();
}

void ProducingBarManager::Tick() {
  if (_clock.InPlay()) _bars.Tick(_clock.DeltaTime());
}

void ProducingBarManager::Dispose() {
  _subscriptions.clear();
  _bars.RemoveAll();
}

}  // namespace Game::UI::ProducingBar
