/*
 * Turns cooldown signals into timed bars keyed by the cooling state. A start signal takes a bar
 * and gives it its anchor, Tick runs the time down, and a stop signal or the level's end removes
 * it. Hiding touches the view alone, so a hidden bar keeps its entry and its remaining time.
 */
#include "hud/CooldownBar/CooldownBarManager.h"

#include "hud/ProgressBars/BarAnchors.h"
#include "kernel/GameManager/Signals/GameStateChangedSignal.h"
#include "kernel/ProgressBars/ProgressBarSignals.h"
#include "platform/core/GameObject.h"
#include "platform/di/SignalBus.h"

namespace Game::UI::CooldownBar {

void CooldownBar::Show() {
  GetGameObject().SetActive(true);
  GetGameObject().SetPosition(_mainVector);
}

void CooldownBar::Hide() { GetGameObject().SetActive(false); }

void CooldownBarManager::Initialize() {
  _subscriptions.push_back(_signalBus.Subscribe<Signals::CooldownStartSignal>([this](const Signals::CooldownStartSignal& s) {
    // A null state is dropped here because the anchor is read from it.
    if (!s.State || _bars.Find(s.State)) return;
    const Engine::Vec3 anchor = RoundAnchorOf(*s.State);
    // Time and MaxTime are passed separately, so a cooldown can start partway, for example with 4
    // left of 10.
    auto& bar = static_cast<CooldownBar&>(
        _bars.Start(s.State, anchor, {.Timeout = s.Time, .MaxTimeout = s.MaxTime, .Speed = 1, .Empties = true}));
    // Show moves the bar to this anchor, so it has to be stored before any state change can call
    // Show.
    bar.Remember(anchor);
  }));
  _subscriptions.push_back(
      _signalBus.Subscribe<Signals::CooldownStopSignal>([this](const Signals::CooldownStopSignal& s) { _bars.Stop(s.State); }));
  using Managers::GameManager::GameState;
  using Managers::GameManager::Signals::GameStateChangedSignal;
  _subscriptions.push_back(_signalBus.Subscribe<GameStateChangedSignal>([this](const GameStateChangedSignal& s) {
    if (s.NewGameState == GameState::PreGameplay) ToggleVisibility(false);
    if (s.NewGameState == GameState::Gameplay) ToggleVisibility(true);
    if (s.NewGameState == GameState::GameOver || s.NewGameState == GameState::Victory) _bars.RemoveAll();
  }));
}

void CooldownBarManager::ToggleVisibility(bool value) {
  for (auto& entry : _bars.Entries()) {
    auto* bar = static_cast<CooldownBar*>(entry.View);
    if (value)
      bar->Show();
    else
      bar->Hide();
  }
}

void CooldownBarManager::Tick() {
  if (_clock.InPlay()) _bars.Tick(_clock.DeltaTime());
}

}  // namespace Game::UI::CooldownBar
