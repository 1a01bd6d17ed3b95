/*
 * Runs the undo of single orders and lets the timed ones expire. Task orders go back through the
 * task manager, while orders to a worker alone are undone by CallOffWorker. The timed commands
 * compare the clock with a start time on each Tick until they expire, then turn impossible for
 * good and fire UpdateBonusSignal.
 */
#include "workers/cancel/CancelCommand.h"

#include "kernel/Tasks/ITaskTarget.h"
#include "kernel/Tasks/Task.h"
#include "kernel/Workers/IWorker.h"
#include "kernel/Workers/Signals/WorkerFreeSignal.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/di/SignalBus.h"
#include "rules/BonusManager/Signals/UpdateBonusSignal.h"
#include "services/Analytics/AnalyticsGlobalContext.h"
#include "services/Analytics/IGameAnalyticsGroup.h"
#include "workers/tasks/TaskManager.h"

namespace Game::Managers::CancelManager {

namespace {
// Seconds of real time after which an order that expires can no longer be undone.
constexpr float ExpirySeconds = 10;
}  // namespace

CancelCommand::CancelCommand(DI::SignalBus& signalBus, IWorker& worker)
    : _signalBus(signalBus), _worker(&worker), _workerObject(&worker.GetSceneObject()) {}

void CancelCommand::CallOffWorker() {
  // _worker is a raw pointer, so the handle to its scene object is asked before it is used; for a
  // destroyed worker nothing is cancelled or fired.
  if (!IsWorkerAlive()) return;
  _worker->CancelTask();
  // Fired after CancelTask, so listeners meet a worker that has already been told to drop its
  // task.
  _signalBus.Fire(WorkerManager::Signals::WorkerFreeSignal{_worker});
}

void CancelCommand::AnnounceExpired() {
  _signalBus.Fire(BonusManager::Signals::UpdateBonusSignal{BonusManager::BonusType::CancelTask});
}

TaskCancelCommand::TaskCancelCommand(DI::SignalBus& signalBus, IWorker& worker,
                                     std::shared_ptr<TaskManager::Task> task, TaskManager::TaskManager& taskManager,
                                     Analytics::IGameAnalyticsGroup& gameAnalytics,
                                     Analytics::AnalyticsGlobalContext& analyticsGlobalContext)
    : CancelCommand(signalBus, worker),
      _currentTask(std::move(task)),
      _taskManager(taskManager),
      _gameAnalytics(gameAnalytics),
      _analyticsGlobalContext(analyticsGlobalContext) {}

// A command without a task counts as possible; Execute then skips the task manager and only
// reports.
bool TaskCancelCommand::IsPossible() const { return !_currentTask || !_currentTask->IsIgnoreCancel(); }

void TaskCancelCommand::Execute() {
  // Reported whatever the task manager answers.
  if (auto* target = _currentTask ? _currentTask->GetTarget() : nullptr) _taskManager.TryCancelTask(*target, true);
  _gameAnalytics.TaskCancelled(_analyticsGlobalContext.GetCurrentLevel());
}

HoldCancelCommand::HoldCancelCommand(DI::SignalBus& signalBus, IWorker& worker, std::shared_ptr<TaskManager::Task> task,
                                     TaskManager::TaskManager& taskManager,
                                     Analytics::IGameAnalyticsGroup& gameAnalytics,
                                     Analytics::AnalyticsGlobalContext& analyticsGlobalContext,
                                     const Engine::ITime& time)
    : TaskCancelCommand(signalBus, worker, std::move(task), taskManager, gameAnalytics, analyticsGlobalContext),
      _time(time) {}

void HoldCancelCommand::Tick() {
  // Counted from the task's creation, in real time: it runs on through pauses and windows.
  if (!_isPossible || !_currentTask) return;
  // The comparison is strict: a task made at 100 s can still be undone at 110 s, but not at 110.5
  // s.
  if (static_cast<float>(_time.RealtimeSinceStartup()) - _currentTask->GetCreateTime() > ExpirySeconds) {
    // Cleared before the announcement, so a listener that asks IsPossible gets false; the check at
    // the top then keeps it from being announced twice.
    _isPossible = false;
    AnnounceExpired();
  }
}

// There is no task to take a time from, so the ten seconds start when the command is built.
MoveCancelCommand::MoveCancelCommand(DI::SignalBus& signalBus, IWorker& worker, const Engine::ITime& time)
    : CancelCommand(signalBus, worker), _time(time), _createTime(static_cast<float>(time.RealtimeSinceStartup())) {}

void MoveCancelCommand::Tick() {
  if (!_isPossible) return;
  if (static_cast<float>(_time.RealtimeSinceStartup()) - _createTime > ExpirySeconds) {
    _isPossible = false;
    AnnounceExpired();
  }
}

}  // namespace Game::Managers::CancelManager
