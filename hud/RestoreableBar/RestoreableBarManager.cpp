/*
 * Turns restore signals into calls on the shared bar set, keyed by the restoring state. Start,
 * stop and speed signals act on one state's bar, while GameOver or Victory removes them all. Tick
 * then advances what is left by the clock's time.
 */
#include "hud/RestoreableBar/RestoreableBarManager.h"

#include "hud/ProgressBars/BarAnchors.h"
#include "kernel/GameManager/Signals/GameStateChangedSignal.h"
#include "kernel/ProgressBars/ProgressBarSignals.h"
#include "platform/di/SignalBus.h"

namespace Game::UI::RestoreableBar {

void RestoreableBarManager::Initialize() {
  _subscriptions.push_back(_signalBus.Subscribe<Signals::RestoreableStartRestoreSignal>([this](const Signals::RestoreableStartRestoreSignal& s) {
    if (!s.RestoreableState) return;
    // The countdown may start part way: CurrentValue 3 with MaxValue 12 opens the bar with 3 left
    // of 12.
    _bars.Start(s.RestoreableState, RoundAnchorOf(*s.RestoreableState),
                {.Timeout = s.CurrentValue, .MaxTimeout = s.MaxValue, .Speed = s.Multiplier});
  }));
  _subscriptions.push_back(_signalBus.Subscribe<Signals::RestoreableStopRestoreSignal>(
      [this](const Signals::RestoreableStopRestoreSignal& s) { _bars.Stop(s.RestoreableState); }));
  _subscriptions.push_back(_signalBus.Subscribe<Signals::RestoreableSpeedChangedSignal>([this](const Signals::RestoreableSpeedChangedSignal& s) {
    // Changes the rate only, so the time already counted stays; a state without a bar is ignored.
    if (auto* entry = _bars.Find(s.RestoreableState)) entry->Data.Speed = s.Value;
  }));
  using Managers::GameManager::GameState;
  using Managers::GameManager::Signals::GameStateChangedSignal;
  _subscriptions.push_back(_signalBus.Subscribe<GameStateChangedSignal>([this](const GameStateChangedSignal& s) {
    if (s.NewGameState == GameState::GameOver || s.NewGameState == GameState::Victory) _bars.RemoveAll();
  }));
}

void RestoreableBarManager::Tick() {
  if (!_clock.IsPaused()) _bars.Tick(_clock.DeltaTime());
}

}  // namespace Game::UI::RestoreableBar
