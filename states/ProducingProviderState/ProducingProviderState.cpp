/*
 * Runs a timed producer whose clock moves while a worker is inside. ProvisionCustomPipeline queues
 * the worker's steps, and in primary mode one of them sets the state busy; Tick then counts the
 * cycle down, yields through the inherited DropResources and starts over. The busy flag is the
 * link between the two sides: the queue's last step waits on it and Tick does nothing without it.
 * Start, stop and speed signals keep the worker-producing bar in line with the clock.
 */
#include "states/ProducingProviderState/ProducingProviderState.h"

#include "kernel/ProgressBars/ProgressBarSignals.h"
#include "kernel/Settings/BalanceSettings.h"
#include "kernel/Tasks/ITaskTarget.h"
#include "kernel/Tasks/Task.h"
#include "kernel/Workers/IAIFacade.h"
#include "kernel/Workers/IAIViewController.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/di/SignalBus.h"
#include "states/BaseState/StateRefusal.h"
#include "workers/ai/AIController.h"

namespace Game::Entities::Interactable::States {

namespace WB = UI::WorkerProducingBar::Signals;
using Managers::TaskManager::ETaskStatus;
using Workers::IAIFacade;

namespace {
WB::WorkerProducingStartSignal Started(BaseState* state, float value, float speed) {
  WB::WorkerProducingStartSignal started;
  started.State = state;
  started.Value = value;
  started.Speed = speed;
  return started;
}
WB::WorkerProducingStopSignal Stopped(BaseState* state) {
  WB::WorkerProducingStopSignal stopped;
  stopped.State = state;
  return stopped;
}
}  // namespace

void ProducingProviderState::Construct(DI::Resolver& resolver) {
  ResourceProviderState::Construct(resolver);
  _steps.Resolve(resolver);
}

void ProducingProviderState::Enter() {
  // No yield and no bar on entering: those wait for a worker inside.
  Component::GetGameObject().SetActive(true);
  // Calls BaseState::Enter and not the direct parent's, which would yield and start the producing
  // bar. The clock and the frost subscription that the parent would have set up are therefore set
  // here.
  BaseState::Enter();
  SetSecondsLeft(CycleSeconds());
  ListenFrozen();
}

void ProducingProviderState::Tick() {
  if (IsRefused() || !IsGameplay() || !IsBusy()) return;
  // Time is scaled by the rate in force: a 6 s cycle at rate 2 takes 3 s of frame time, and a
  // frozen object at rate 0 stands still.
  SetSecondsLeft(SecondsLeft() - FrameSeconds() * CurrentMultiplier());
  if (SecondsLeft() >= 0) return;
  auto* bus = _services.SignalBus;
  if (bus) bus->FireIfDeclared(Stopped(this));
  DropResources();
  Restart();
  if (bus) bus->FireIfDeclared(Started(this, CycleSeconds(), CurrentMultiplier()));
}

void ProducingProviderState::OnInteractionStarted() {
  _isInteractaion = true;
  if (auto* bus = _services.SignalBus) bus->FireIfDeclared(Started(this, CycleSeconds(), CurrentMultiplier()));
  // Time left over from an earlier interaction is discarded, so the clock matches the full cycle
  // just sent to the bar.
  SetSecondsLeft(CycleSeconds());
  if (FXSettings.OnStarted) {
    Engine::Vec3 at = Component::GetGameObject().Position();
    at.z -= 2;
    PlayEffect(FXSettings.OnStarted, at, BalanceSettings ? BalanceSettings->InteractionTime : 0);
  }
}

void ProducingProviderState::OnInteractionFinished(int) {
  _isInteractaion = false;
  if (auto* bus = _services.SignalBus) bus->FireIfDeclared(Stopped(this));
  PlayClip(AudioSettings.Finish);
}

void ProducingProviderState::SetSpeedMultiplier(float multiplier) {
  ApplyMultiplier(multiplier);
  if (auto* bus = _services.SignalBus) {
    WB::WorkerProducingSpeedChangedSignal changed;
    changed.State = this;
    changed.Value = CurrentMultiplier();
    bus->FireIfDeclared(changed);
  }
}

void ProducingProviderState::ProvisionCustomPipeline(AI::AIController& queue, Managers::TaskManager::Task& task,
                                                     IAIFacade& aiFacade, float, bool isPrimaryMode) {
  // Leaving before the first push keeps the queue as it was.
  if (IsRefused() || !_steps.Ready(Component::GetGameObject().GetWorld().Log(), FacadePath(*this))) return;
  const auto handle = _steps.Handle(task, aiFacade);
  _steps.Do(queue, [](IAIFacade& worker) { worker.GetViewController().SetVisibility(true); });
  queue.PushTask(_steps.MoveToObject->Create(Component::GetGameObject(), 0, false));
  _steps.Status(queue, handle, ETaskStatus::WaitingOthers);
  queue.PushTask(_steps.WaitOthers->Create(handle));
  // Busy is set from inside the queue, after the wait for the others, so the clock cannot run
  // while workers are still walking. The handle is captured by copy because the step outlives this
  // call.
  if (isPrimaryMode)
    _steps.Do(queue, [this, handle](IAIFacade&) {
      _steps.SetStatus(handle, ETaskStatus::WaitingCancel);
      SetBusy();
    });
  // A worker whose wait begins while the state is still empty is done at once.
  queue.PushTask(_steps.WaitWhileBusy->Create(*this));
}

}  // namespace Game::Entities::Interactable::States
