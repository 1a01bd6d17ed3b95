/*
 * Runs a countdown as a small state machine driven by Tick: Process, then PreComplete, then
 * Completed. Task signals for the stage's own object move it to Waiting and back to Process, and
 * the remaining seconds survive the pause. The bar is driven only by start and stop signals keyed
 * by this stage, so a resumed count sends a start with the time left. Enter makes the
 * subscriptions and Exit drops them.
 */
#include "states/CooldownState/CooldownState.h"

#include "kernel/GameManager/Signals/GameStateChangedSignal.h"
#include "kernel/ProgressBars/ProgressBarSignals.h"
#include "kernel/Settings/BalanceSettings.h"
#include "kernel/Tasks/ITaskTarget.h"
#include "kernel/Tasks/Signals/TaskCreatedSignal.h"
#include "kernel/Tasks/Signals/TaskRemovedSignal.h"
#include "kernel/Tasks/Task.h"
#include "platform/core/FieldTable.h"
#include "platform/core/Time.h"
#include "platform/di/Resolver.h"
#include "platform/di/SignalBus.h"
#include "states/BaseState/StateRefusal.h"

namespace Game::Entities::Interactable::States {

namespace CB = UI::CooldownBar::Signals;
namespace TS = Managers::TaskManager::Signals;
using Managers::GameManager::GameState;
using Managers::GameManager::Signals::GameStateChangedSignal;

namespace {
// Below this share of the time left the countdown is about to complete.
constexpr float PreCompleteShare = 0.2f;
}  // namespace

const Engine::FieldTable<CooldownState>& CooldownState::Fields() {
  static const Engine::FieldTable<CooldownState> table{{"IsJolting", &CooldownState::IsJolting}};
  return table;
}

void CooldownState::Construct(DI::Resolver& resolver) {
  BaseState::Construct(resolver);
  _owner = resolver.TryResolve<Managers::TaskManager::ITaskTarget>();
  if (!HasPositiveParam(*this))
    RefuseObject(*this, resolver, "CooldownState", "BalanceSettings",
                 "the countdown (FloatParam0 of " + BalanceSettings->Name + ") must be above 0 seconds", _refusal);
}

float CooldownState::FullSeconds() const {
  const auto* balance = GetBalanceSettings();
  return balance ? balance->FloatParam0 : 0.0f;
}

bool CooldownState::IsOwnTask(const Managers::TaskManager::Task* task) const {
  // Without a resolved owner no task matches, so orders do not pause the count.
  return task && _owner && task->GetTarget() == _owner;
}

void CooldownState::FireStop() {
  if (auto* bus = _services.SignalBus) bus->FireIfDeclared(CB::CooldownStopSignal{this});
}

void CooldownState::Enter() {
  BaseState::Enter();
  // Each entry begins a full countdown, whatever was left from an earlier one.
  _lastTime = FullSeconds();
  auto* bus = _services.SignalBus;
  if (bus) bus->FireIfDeclared(CB::CooldownStartSignal{this, _lastTime, FullSeconds()});
  _state = EState::Process;
  if (!bus) return;
  if (bus->IsDeclared<GameStateChangedSignal>())
    _gameStateChanged = bus->Subscribe<GameStateChangedSignal>([this](const GameStateChangedSignal& signal) {
      // Only the sound ends when gameplay is left; the phase and the seconds stay as they are.
      if (signal.OldGameState == GameState::Gameplay) StopSound();
    });
  if (bus->IsDeclared<TS::TaskCreatedSignal>())
    _taskCreated = bus->Subscribe<TS::TaskCreatedSignal>([this](const TS::TaskCreatedSignal& signal) {
      if (!IsOwnTask(signal.Task.get())) return;
      // Tick ignores Waiting, which is what freezes the remaining time.
      _state = EState::Waiting;
      FireStop();
    });
  if (bus->IsDeclared<TS::TaskRemovedSignal>())
    _taskRemoved = bus->Subscribe<TS::TaskRemovedSignal>([this](const TS::TaskRemovedSignal& signal) {
      if (!IsOwnTask(signal.Task.get())) return;
      if (_state == EState::PreComplete) StopJolting();
      // The count resumes in Process even when little time is left. With 1 of 10 seconds
      // remaining, the next Tick finds a share below 0.2 and enters PreComplete again.
      _state = EState::Process;
      if (auto* signals = _services.SignalBus)
        signals->FireIfDeclared(CB::CooldownStartSignal{this, _lastTime, FullSeconds()});
    });
}

void CooldownState::Tick() {
  if (_state != EState::Process && _state != EState::PreComplete) return;
  _lastTime -= _time.DeltaTime();
  const float full = FullSeconds();
  if (_state == EState::Process) {
    // With 10 seconds in full, 2.5 left gives 0.25 and stays in Process, while 1.5 gives 0.15 and
    // switches. The check for a positive length also keeps the division valid.
    if (full > 0 && _lastTime / full < PreCompleteShare) {
      _state = EState::PreComplete;
      if (IsJolting) StartJolting();
      // The loop may still be held from before an order paused the count, so a second one is not
      // started over it.
      if (!_precompleteAudio) _precompleteAudio = PlayLoopedClip(AudioSettings.Special1);
    }
  } else if (_lastTime < 0) {
    // Reached only from PreComplete, so a frame long enough to skip that phase still passes
    // through it and completes on the next Tick.
    _state = EState::Completed;
    if (IsJolting) StopJolting();
    StopSound();
  }
}

void CooldownState::OnInteractionStarted() {
  BaseState::OnInteractionStarted();
  FireStop();
  StopSound();
}

void CooldownState::OnInteractionFinished(int multiplier) {
  BaseState::OnInteractionFinished(multiplier);
  StopSound();
}

void CooldownState::ApplyHammerBonus(float) { FireStop(); }

void CooldownState::Exit() {
  BaseState::Exit();
  FireStop();
  // Once these are dropped, a later order on the same object can no longer change this stage or
  // restart its bar.
  _gameStateChanged = {};
  _taskCreated = {};
  _taskRemoved = {};
  StopSound();
}

}  // namespace Game::Entities::Interactable::States
