#pragma once
#include <memory>

#include "kernel/Interfaces/EWorkerType.h"
#include "kernel/Workers/EWorkerState.h"

namespace Game::Managers::TaskManager {
class Task;
}

namespace Game::Entities::Workers {

// One worker's small state: the type it was made as (never changed), what it is doing, and the task
// it was given last. The task is set by RunTask and cleared only by a cancel, so a finished task is
// still answered until the next one.
class WorkerModel {
 public:
  explicit WorkerModel(Enums::EWorkerType workerType) : _workerType(workerType) {}

  Enums::EWorkerType GetWorkerType() const { return _workerType; }
  Enums::EWorkerState GetWorkerState() const { return _workerState; }
  void SetWorkerState(Enums::EWorkerState state) { _workerState = state; }
  const std::shared_ptr<Managers::TaskManager::Task>& GetCurrentTask() const { return _currentTask; }
  void SetCurrentTask(std::shared_ptr<Managers::TaskManager::Task> task) { _currentTask = std::move(task); }

 private:
  Enums::EWorkerType _workerType;
  Enums::EWorkerState _workerState = Enums::EWorkerState::Free;
  std::shared_ptr<Managers::TaskManager::Task> _currentTask;
};

}  // namespace Game::Entities::Workers
