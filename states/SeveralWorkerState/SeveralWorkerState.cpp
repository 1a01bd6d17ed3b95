/*
 * Runs one timed job that several workers shorten together. For each worker
 * ProvisionCustomPipeline queues the steps: enter the list, walk to a stand, then work. While they
 * work, animation reports reach OnInteractionProcessed and lower _progress, the time left, until
 * IsDone ends the progress steps. _workers holds walkers and workers alike, while
 * _currentWorkerCount counts only those who have arrived. The primary worker's steps set the
 * task's status, and the others only join and leave.
 */
#include "states/SeveralWorkerState/SeveralWorkerState.h"

#include <algorithm>

#include <fmt/format.h>

#include "kernel/Interactable/SharedWorkReports.h"
#include "kernel/ProgressBars/ProgressBarSignals.h"
#include "kernel/Settings/BalanceSettings.h"
#include "kernel/Tasks/ITaskTarget.h"
#include "kernel/Tasks/Task.h"
#include "kernel/Workers/IAIFacade.h"
#include "kernel/Workers/IAIViewController.h"
#include "kernel/Workers/IWorker.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/di/SignalBus.h"
#include "states/BaseState/StateRefusal.h"
#include "workers/ai/AIController.h"

namespace Game::Entities::Interactable::States {

namespace DB = UI::DroppableBar::Signals;
using Managers::TaskManager::ETaskStatus;
using Workers::IAIFacade;

void SeveralWorkerState::Construct(DI::Resolver& resolver) {
  BaseState::Construct(resolver);
  _steps.Resolve(resolver);
  _log = &Component::GetGameObject().GetWorld().Log();
  _time = &Component::GetGameObject().GetWorld().Time();
  const int workers = BalanceSettings ? BalanceSettings->WorkerCount : 0;
  // Stands 0 to WorkerCount - 1 are for working, and the spawn place uses _currentWorkerCount as
  // its index, which can reach WorkerCount. So 3 workers need 4 positions. After a refusal
  // ProvisionCustomPipeline queues nothing.
  if (static_cast<int>(InteractPositionSettings.Positions.size()) < workers + 1) {
    _refused = true;
    RefuseObject(*this, resolver, "SeveralWorkerState", "InteractPositionSettings.Positions",
                 fmt::format("{} stands for {} workers, it needs one per worker and one more",
                             InteractPositionSettings.Positions.size(), workers),
                 _refusal);
  }
}

void SeveralWorkerState::Enter() {
  BaseState::Enter();
  Restart();
}

const Engine::ITime& SeveralWorkerState::FrameTime() const {
  return _time ? *_time : Component::GetGameObject().GetWorld().Time();
}

float SeveralWorkerState::InteractionTime() const { return BalanceSettings ? BalanceSettings->InteractionTime : 0.0f; }

void SeveralWorkerState::OnInteractionProcessed(const std::string& animationEvent) {
  if (SharedWorkReports::Is(animationEvent, SharedWorkReports::Primary)) {
    _progress -= FrameTime().DeltaTime() * _multiplier;
  } else if (SharedWorkReports::Is(animationEvent, SharedWorkReports::Other)) {
    const float koef = BalanceSettings ? BalanceSettings->FloatParam0 : 1.0f;
    // Adds only the extra share of a further worker. With a multiplier of 1 and FloatParam0 of
    // 1.5, the primary takes off 1 per second and each other 0.5, so two workers finish a time of
    // 9 in 6 seconds. Without settings the factor is 1 and the others add nothing.
    _progress -= _multiplier * FrameTime().DeltaTime() * (koef - 1);
  } else {
    BaseState::OnInteractionProcessed(animationEvent);
  }
}

// Workers still on their way do not hide the hint; the first one at work does.
bool SeveralWorkerState::IsShowingHint() const { return BaseState::IsShowingHint() && _currentWorkerCount == 0; }

Workers::IWorker* SeveralWorkerState::GetWorker() const {
  return _workers.empty() ? nullptr : PipelineSteps::WorkerOf(*_workers.back());
}

Engine::Vec3 SeveralWorkerState::Stand(int index) const {
  return _stands.At(InteractPositionSettings.Positions, index, GetPosition(), _log, "SeveralWorkerState", FacadePath(*this));
}

Engine::Vec3 SeveralWorkerState::GetWorkerSpawnPosition() const { return Stand(_currentWorkerCount); }
Engine::Vec3 SeveralWorkerState::GetWorkerPosition(int number) const { return Stand(number); }

Engine::Vec3 SeveralWorkerState::GetWorkerPosition(const Workers::IWorker& worker) const {
  for (size_t i = 0; i < _workers.size(); ++i)
    if (PipelineSteps::WorkerOf(*_workers[i]) == &worker) return Stand(static_cast<int>(i));
  return GetWorkerSpawnPosition();
}

std::vector<Engine::Vec3> SeveralWorkerState::GetWorkerPositions() const {
  std::vector<Engine::Vec3> stands;
  for (const Engine::Vec3& offset : InteractPositionSettings.Positions) stands.push_back(offset + GetPosition());
  return stands;
}

float SeveralWorkerState::GetCurrentProgress() const {
  const float time = InteractionTime();
  // With a time of 10 and 4 left this gives 0.6. The last frame can push _progress below zero, so
  // the result may slightly exceed 1. A missing or zero time reads as complete.
  return time > 0 ? 1 - _progress / time : 1.0f;
}

bool SeveralWorkerState::Forget(IAIFacade& facade) {
  auto found = std::find(_workers.begin(), _workers.end(), &facade);
  if (found == _workers.end()) return false;
  // Erasing keeps the order of the rest, on which GetWorker relies to find the last one in.
  _workers.erase(found);
  return true;
}

void SeveralWorkerState::FireStarted() {
  if (!_services.SignalBus) return;
  _services.SignalBus->FireIfDeclared(DB::SeveralWorkerInteractStartSignal{
      this, _currentWorkerCount, InteractionTime(), _multiplier, BalanceSettings ? BalanceSettings->FloatParam0 : 1});
}

void SeveralWorkerState::FireChanged() {
  if (!_services.SignalBus) return;
  DB::SeveralWorkerInteractChangedSignal changed;
  changed.State = this;
  changed.WorkerCount = _currentWorkerCount;
  changed.Value = InteractionTime();
  changed.Speed = _multiplier;
  changed.WorkerKoef = BalanceSettings ? BalanceSettings->FloatParam0 : 1;
  _services.SignalBus->FireIfDeclared(changed);
}

void SeveralWorkerState::FireStopped() {
  if (_services.SignalBus) _services.SignalBus->FireIfDeclared(DB::SeveralWorkerInteractStopSignal{this});
}

void SeveralWorkerState::ProvisionCustomPipeline(AI::AIController& queue, Managers::TaskManager::Task& task,
                                                 IAIFacade& aiFacade, float, bool isPrimaryMode) {
  auto* object = dynamic_cast<IInteractableTarget*>(task.GetTarget());
  // Nothing is queued if the target is not interactable, the stands were refused or the steps are
  // not ready. Construct must have run, since _log is dereferenced here.
  if (!object || _refused || !_steps.Ready(*_log, FacadePath(*this))) return;
  const auto handle = _steps.Handle(task, aiFacade);
  // The assigned count is taken to include this worker, so the first gets stand 0 and the second
  // stand 1. It is read now, not when the walk begins.
  const int stand = task.GetAssignedWorkersCount() - 1;
  const float interactionType = BalanceSettings ? static_cast<float>(BalanceSettings->InteractionType) : 0.0f;

  // The worker is listed before its walk, so GetCurrentWorkerCount and GetWorker already see it on
  // the way.
  _steps.Do(queue, [this](IAIFacade& worker) {
    worker.GetViewController().SetVisibility(true);
    _workers.push_back(&worker);
  });
  queue.PushTask(_steps.MoveWithCancel->Create(GetWorkerPosition(stand), 0, [this, handle, isPrimaryMode](IAIFacade& worker) {
    // Runs when the walk is cancelled. The worker is unassigned only if it was still listed.
    // Losing the primary also cancels the whole task and restores the full time, while another
    // worker just drops out.
    if (Forget(worker))
      if (Workers::IWorker* held = PipelineSteps::WorkerOf(worker)) handle->TryDeleteAssignedWorker(*held);
    if (!isPrimaryMode) return;
    _steps.SetStatus(handle, ETaskStatus::Cancelled);
    Restart();
  }));

  if (isPrimaryMode) {
    // Queued behind the walk, so the task becomes Running and the start signal goes out only once
    // the primary has arrived.
    _steps.Do(queue, [this, handle](IAIFacade&) {
      ++_currentWorkerCount;
      _steps.SetStatus(handle, ETaskStatus::Running);
      FireStarted();
    });
    queue.PushTask(_steps.ProgressPrimary->Create(
        interactionType, *object,
        [this, handle](IAIFacade& worker) {
          --_currentWorkerCount;
          Forget(worker);
          FireStopped();
          _steps.SetStatus(handle, ETaskStatus::Finished);
        },
        [this, handle, object](IAIFacade& worker) {
          // Lowered before the test below, so that zero means nobody else is still at work. Only
          // then is the object told that its interaction was cancelled.
          --_currentWorkerCount;
          Forget(worker);
          if (_currentWorkerCount == 0) object->OnInteractionCancelled();
          Restart();
          FireStopped();
          _steps.SetStatus(handle, ETaskStatus::Cancelled);
        },
        [this] { return IsDone(); }));
    return;
  }

  // A further worker announces a change of count rather than a start, and leaves the task's status
  // alone.
  _steps.Do(queue, [this](IAIFacade&) {
    ++_currentWorkerCount;
    FireChanged();
  });
  queue.PushTask(_steps.ProgressOther->Create(
      interactionType, *object,
      [this, handle](IAIFacade& worker) {
        --_currentWorkerCount;
        Forget(worker);
        if (Workers::IWorker* held = PipelineSteps::WorkerOf(worker)) handle->TryDeleteAssignedWorker(*held);
        FireChanged();
      },
      [this] { return IsDone(); }));
  // Covers the normal end of the work. The worker is not unassigned here as it is on a cancel, and
  // finishing the task is left to the primary's steps.
  _steps.Do(queue, [this](IAIFacade& worker) {
    --_currentWorkerCount;
    Forget(worker);
    FireChanged();
  });
}

}  // namespace Game::Entities::Interactable::States
