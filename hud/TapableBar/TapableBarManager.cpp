/*
 * Drives the tap series' bars from three signals: a start spawns a bar, an update refills it and a
 * stop takes it away. The state pointer carried by each signal is the key that ties them to the
 * same bar.
 */
#include "hud/TapableBar/TapableBarManager.h"

#include "hud/ProgressBars/BarAnchors.h"
#include "kernel/ProgressBars/ProgressBarSignals.h"
#include "platform/di/SignalBus.h"

namespace Game::UI::TapableBar {

void TapableBarManager::Initialize() {
  _subscriptions.push_back(_signalBus.Subscribe<Signals::TapableBarStartedSignal>([this](const Signals::TapableBarStartedSignal& s) {
    if (!s.ManyInteractState || _bars.Find(s.ManyInteractState)) return;
    // The progress is set right away, so the bar does not wait for the first update to show its
    // value.
    _bars.Start(s.ManyInteractState, LinearAnchorOf(*s.ManyInteractState), {}).SetProgress(s.Value);
  }));
  _subscriptions.push_back(_signalBus.Subscribe<Signals::TapableBarUpdatedSignal>([this](const Signals::TapableBarUpdatedSignal& s) {
    // An update for a state without a bar is dropped.
    if (auto* entry = _bars.Find(s.ManyInteractState)) entry->View->SetProgress(s.Value);
  }));
  _subscriptions.push_back(_signalBus.Subscribe<Signals::TapableBarStopedSignal>(
      [this](const Signals::TapableBarStopedSignal& s) { _bars.Stop(s.ManyInteractState); }));
}

void TapableBarManager::Dispose() {
  // Unsubscribing first keeps a late start from adding a bar after the removal.
  _subscriptions.clear();
  _bars.RemoveAll();
}

BarView* TapableBarManager::Find(const Key* key) const {
  const auto* entry = _bars.Find(key);
  return entry ? entry->View : nullptr;
}

}  // namespace Game::UI::TapableBar
