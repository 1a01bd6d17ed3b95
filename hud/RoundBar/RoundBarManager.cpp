/*
 * Turns tap signals into calls on the shared bar set, keyed by the tap source. A start signal
 * opens a bar, later signals change its speed or visibility or stop it, and GameOver or Victory
 * removes them all. Tick advances the bars only while the clock reports play.
 */
#include "hud/RoundBar/RoundBarManager.h"

#include "hud/ProgressBars/BarAnchors.h"
#include "kernel/GameManager/Signals/GameStateChangedSignal.h"
#include "kernel/Interactable/IResourceDropSettingsProvider.h"
#include "kernel/ProgressBars/ProgressBarSignals.h"
#include "platform/core/GameObject.h"
#include "platform/di/SignalBus.h"

namespace Game::UI::RoundBar {

void RoundBarManager::Initialize() {
  _subscriptions.push_back(_signalBus.Subscribe<Signals::RestoreableTapStartSignal>([this](const Signals::RestoreableTapStartSignal& s) {
    if (!s.ResourceTapProviderState) return;
    // A positive Offset is the time left, otherwise the full Value is. With Value 10, Offset 4
    // starts at 4 of 10 and Offset 0 starts at 10 of 10.
    const float left = s.Offset > 0 ? s.Offset : s.Value;
    _bars.Start(s.ResourceTapProviderState, RoundAnchorOf(*s.ResourceTapProviderState),
                {.Timeout = left, .MaxTimeout = s.Value, .Speed = s.Speed});
  }));
  _subscriptions.push_back(_signalBus.Subscribe<Signals::RestoreableTapStopSignal>(
      [this](const Signals::RestoreableTapStopSignal& s) { _bars.Stop(s.ResourceTapProviderState); }));
  _subscriptions.push_back(_signalBus.Subscribe<Signals::RestoreableTapSpeedChangedSignal>([this](const Signals::RestoreableTapSpeedChangedSignal& s) {
    if (auto* entry = _bars.Find(s.State)) entry->Data.Speed = s.Value;
  }));
  _subscriptions.push_back(_signalBus.Subscribe<Signals::RestoreableTapHideSignal>([this](const Signals::RestoreableTapHideSignal& s) {
    // The flag works inverted here: _isShowing true switches the bar's object off. Its entry stays
    // in the set, so a later false brings back the same bar.
    if (auto* entry = _bars.Find(s.ResourceTapProviderState)) entry->View->GetGameObject().SetActive(!s._isShowing);
  }));
  using Managers::GameManager::GameState;
  using Managers::GameManager::Signals::GameStateChangedSignal;
  _subscriptions.push_back(_signalBus.Subscribe<GameStateChangedSignal>([this](const GameStateChangedSignal& s) {
    if (s.NewGameState == GameState::GameOver || s.NewGameState == GameState::Victory) _bars.RemoveAll();
  }));
}

void RoundBarManager::Tick() {
  if (_clock.InPlay()) _bars.Tick(_clock.DeltaTime());
}

}  // namespace Game::UI::RoundBar
