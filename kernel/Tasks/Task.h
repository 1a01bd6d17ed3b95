#pragma once
#include <vector>

#include "kernel/Interfaces/ResourceStack.h"
#include "kernel/Tasks/ETaskStatus.h"
#include "kernel/Tasks/ETaskType.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

namespace Engine {
class ITime;
}
namespace Game::Entities::Workers {
class IWorker;
}

namespace Game::Managers::TaskManager {

class ITaskTarget;

// One order on an object: what it works on, what it took from the stock, which workers have it and
// where it stands. Shared: the task manager lists it, and workers, bars and goals keep it past its
// removal. The target is kept by a generation-checked handle, so a task whose object is gone reads
// its target as none.
class Task {
 public:
  using IWorker = Entities::Workers::IWorker;

  // `clock` stamps the running time (real seconds since start-up); without one it is never stamped.
  Task(ITaskTarget& target, std::vector<Entities::ResourceStack> borrowedResources, float createTime,
       bool ignoreCancel, ETaskType type, const Engine::ITime* clock = nullptr);

  // Appends the worker (no duplicate test); the first is the primary worker.
  void AssignWorker(IWorker& worker) { _assignedWorkers.push_back(&worker); }
  // Takes the worker out of the assigned ones when it is there; the ready ones are left alone.
  bool TryDeleteAssignedWorker(IWorker& worker);
  const std::vector<IWorker*>& GetAssignedWorkers() const { return _assignedWorkers; }
  int GetAssignedWorkersCount() const { return static_cast<int>(_assignedWorkers.size()); }
  bool IsFirstWorkerAssigned(const IWorker& worker) const {
    return !_assignedWorkers.empty() && _assignedWorkers.front() == &worker;
  }
  bool IsAllWorkersReady() const { return _readyWorkers.size() == _assignedWorkers.size(); }
  void SetWorkerReady(IWorker& worker) { _readyWorkers.push_back(&worker); }
  void ClearAssignedWorkers() {
    _assignedWorkers.clear();
    _readyWorkers.clear();
  }
  // The largest work speed among the assigned workers; asked only while one is assigned.
  float GetTotalMultiplier() const;

  float GetCreateTime() const { return _createTime; }
  float GetRunningTime() const { return _runningTime; }
  ETaskStatus GetStatus() const { return _status; }
  ETaskType GetTaskType() const { return _type; }
  bool IsIgnoreCancel() const { return _ignoreCancel; }
  void SetIgnoreCancel(bool ignoreCancel) { _ignoreCancel = ignoreCancel; }
  // The target, or null once its object is gone.
  ITaskTarget* GetTarget() const;
  // The stacks taken for the task, given back by a cancel (shared, not copied).
  const std::vector<Entities::ResourceStack>& GetBorrowedResources() const { return _borrowedResources; }
  // Writes the status; Running also stamps the running time. Fires nothing: the system goes through
  // the task manager's SetTaskStatus, which tells everyone.
  void SetStatus(ETaskStatus status);

 private:
  std::vector<IWorker*> _assignedWorkers;
  std::vector<Entities::ResourceStack> _borrowedResources;
  float _createTime = 0;
  float _runningTime = 3.4028235e38f;
  std::vector<IWorker*> _readyWorkers;
  ITaskTarget* _target;
  // The target's own component when it is one, else its scene object: whichever goes first.
  Engine::Handle<Engine::Component> _targetComponent;
  Engine::Handle<Engine::GameObject> _targetObject;
  ETaskStatus _status = ETaskStatus::Pending;
  ETaskType _type = ETaskType::Sync;
  bool _ignoreCancel = false;
  const Engine::ITime* _clock;
};

}  // namespace Game::Managers::TaskManager
