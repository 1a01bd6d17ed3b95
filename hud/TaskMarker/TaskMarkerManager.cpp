/*
 * Keeps a marker on each order that is still waiting, driven by task and game state signals. A
 * created task spawns a marker and records it under the task's address; the other signals lead to
 * Remove, which drops the record and returns the marker to its pool. Remove does nothing for a
 * task without a record, so signals may overlap or repeat, as when a task starts running and is
 * removed later.
 */
#include "hud/TaskMarker/TaskMarkerManager.h"

#include "kernel/GameManager/Signals/GameStateChangedSignal.h"
#include "kernel/Interfaces/EHandleType.h"
#include "kernel/Tasks/ITaskTarget.h"
#include "kernel/Tasks/Signals/TaskCreatedSignal.h"
#include "kernel/Tasks/Signals/TaskRemovedSignal.h"
#include "kernel/Tasks/Signals/TaskStatusChangedSignal.h"
#include "kernel/Tasks/Task.h"
#include "platform/di/SignalBus.h"

namespace Game::UI {

namespace TaskSignals = Managers::TaskManager::Signals;
using Managers::GameManager::GameState;
using Managers::TaskManager::ETaskStatus;

TaskMarkerManager::TaskMarkerManager(TaskMarkerPool& taskMarkerPool, DI::SignalBus& signalBus)
    : _taskMarkerPool(taskMarkerPool), _signalBus(signalBus) {}

TaskMarkerManager::~TaskMarkerManager() = default;

void TaskMarkerManager::Initialize() {
  _subscriptions.push_back(_signalBus.Subscribe<TaskSignals::TaskCreatedSignal>([this](const TaskSignals::TaskCreatedSignal& s) {
    // A repeated signal is ignored; a second spawn would overwrite the entry and lose track of the
    // first marker.
    if (!s.Task || _taskMarkers.contains(s.Task.get())) return;
    TaskMarker& marker = _taskMarkerPool.Spawn(s.Task->GetTarget());
    _taskMarkers[s.Task.get()] = Entry{s.Task, Engine::Handle<Engine::Component>(&marker)};
  }));
  _subscriptions.push_back(
      _signalBus.Subscribe<TaskSignals::TaskStatusChangedSignal>([this](const TaskSignals::TaskStatusChangedSignal& s) {
        if (!s.Task) return;
        if (s.ETaskStatus == ETaskStatus::Running) {
          Remove(s.Task.get());
        } else if (s.ETaskStatus == ETaskStatus::WaitingCancel) {
          auto* target = s.Task->GetTarget();
          // Other kinds of target keep their marker while waiting to be cancelled, until the task
          // runs or is removed.
          if (target && target->GetHandleType() == Entities::Enums::EHandleType::DragAndDrop) Remove(s.Task.get());
        }
      }));
  _subscriptions.push_back(_signalBus.Subscribe<TaskSignals::TaskRemovedSignal>(
      [this](const TaskSignals::TaskRemovedSignal& s) { Remove(s.Task.get()); }));
  _subscriptions.push_back(_signalBus.Subscribe<Managers::GameManager::Signals::GameStateChangedSignal>(
      [this](const Managers::GameManager::Signals::GameStateChangedSignal& s) {
        // The end of the level clears the markers at once, without waiting for each task to be
        // removed.
        if (s.NewGameState == GameState::GameOver || s.NewGameState == GameState::Victory) RemoveAll();
      }));
}

void TaskMarkerManager::Remove(const Managers::TaskManager::Task* task) {
  auto it = _taskMarkers.find(task);
  if (it == _taskMarkers.end()) return;
  // The cast holds because only TaskMarker objects are stored in these handles. The pointer is
  // read before the erase destroys the entry.
  auto* marker = static_cast<TaskMarker*>(it->second.Marker.Get());
  // This may release the last hold on the task, so the task pointer must not be used after it.
  _taskMarkers.erase(it);
  // An empty handle or a marker that is no longer active is skipped, so no marker goes back to the
  // pool twice.
  if (marker && _taskMarkerPool.IsActive(*marker)) _taskMarkerPool.Despawn(*marker);
}

void TaskMarkerManager::RemoveAll() {
  while (!_taskMarkers.empty()) Remove(_taskMarkers.begin()->first);
}

void TaskMarkerManager::Dispose() {
  _subscriptions.clear();
  RemoveAll();
}

TaskMarker* TaskMarkerManager::Find(const Managers::TaskManager::Task& task) const {
  auto it = _taskMarkers.find(&task);
  return it == _taskMarkers.end() ? nullptr : static_cast<TaskMarker*>(it->second.Marker.Get());
}

}  // namespace Game::UI
