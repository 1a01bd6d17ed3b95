#pragma once
#include <memory>
#include <utility>
#include <vector>

#include "kernel/Interfaces/EWorkerType.h"
#include "kernel/Interfaces/ResourceStack.h"
#include "kernel/Tasks/ETaskStatus.h"
#include "kernel/Tasks/ITaskCancelProvider.h"
#include "platform/di/IDisposable.h"
#include "platform/di/IInitializable.h"
#include "platform/di/ITickable.h"
#include "platform/di/Subscription.h"
#include "workers/tasks/ITaskCancelControl.h"
#include "workers/tasks/ITaskPredictionProvider.h"

namespace DI {
class SignalBus;
}
namespace Engine {
class ILog;
class ITime;
}  // namespace Engine
namespace Game::Entities::Workers {
class IWorker;
}
namespace Game::Managers::BuildingManager {
class BuildingManager;
}
namespace Game::Managers::CancelManager {
class CancelCommandFactory;
}
namespace Game::Managers::PathService {
class IPathGraph;
class Path;
class WayPoint;
}  // namespace Game::Managers::PathService
namespace Game::Managers::ResourceManager {
class ResourceManager;
}
namespace Game::Managers::WorkerManager {
class WorkerManager;
}

namespace Game::Managers::TaskManager {

class ITaskTarget;
class Task;

// The one service of a level that turns an order on an object into a Task. It refuses an order it
// cannot carry out, saying why through one of four refusal signals; each frame it gives waiting
// tasks the worker that can be at them soonest, finishes fast tasks and drops ended ones; it cancels
// on request, and answers path and worker questions for the rest of the level. Main thread only.
class TaskManager final : public DI::IInitializable,
                          public DI::IDisposable,
                          public DI::ITickable,
                          public ITaskPredictionProvider,
                          public ITaskCancelControl,
                          public ITaskCancelProvider {
 public:
  using IWorker = Entities::Workers::IWorker;
  using TaskPtr = std::shared_ptr<Task>;
  using Workers = std::vector<IWorker*>;

  // Seconds after an order in which a checked cancel is refused.
  static constexpr float CancelTimeLock = 0.1f;

  TaskManager(WorkerManager::WorkerManager& workerManager, PathService::IPathGraph& pathGraph,
              BuildingManager::BuildingManager& buildingManager, DI::SignalBus& signalBus,
              CancelManager::CancelCommandFactory& cancelCommandFactory,
              ResourceManager::ResourceManager& resourceManager, float predictionTimeForNewTask,
              const Engine::ITime& time, Engine::ILog& log);

  // Subscribes the path-change re-check, fires one PathChangedSignal and TaskManagerRegisterSignal.
  void Initialize() override;
  // Unsubscribes; the lists stay as they are.
  void Dispose() override;
  // The four passes: the task scan, the waiting pass, the fast pass and the many-worker pass.
  void Tick() override;

  void EnablePrediction() override;
  void DisablePrediction() override;
  void ToggleCancel(bool flag) override { _allowCancel = flag; }

  // An ordinary order; true when the task was made.
  bool TryPushTask(ITaskTarget& target, bool ignoreCancel);
  // Every precondition of an ordinary order, firing the refusal signal of the first that fails.
  bool CheckAbilityCreateTask(ITaskTarget& target);
  bool CheckTaskNotDuplicated(ITaskTarget& target) const;
  bool CheckWorkerTypeAvailable(ITaskTarget& target) const;
  // Worker filters: each returns a new list in the order of its input.
  Workers CheckFreeWorkerAvailable(ITaskTarget& target, const Workers& workers) const;
  Workers CheckFreeWorkerAvailable(ITaskTarget& target) const;
  Workers CheckPathAvailableWithPrediction(ITaskTarget& target, const Workers& workers) const;
  Workers CheckBlockedPathHome(ITaskTarget& target, const Workers& workers) const;
  bool CheckRequireResources(ITaskTarget& target) const;

  // Path queries: true only when both waypoints are found and the way between them is open.
  bool CheckPathAvailable(ITaskTarget& target, IWorker* worker) const;
  Workers CheckPathAvailable(ITaskTarget& target, const Workers& workers) const;
  bool CheckPathAvailable(ITaskTarget& target) const;
  bool CheckWorkerPathAvailable(ITaskTarget& target) const;
  bool CheckWorkerPathHomeAvailable(ITaskTarget& target) const;
  bool CheckWorkerPathAvailableForHero(ITaskTarget& target) const;
  bool CheckPathHomeAvailable(ITaskTarget& target) const;
  bool CheckPathAvailable(ITaskTarget& target, PathService::WayPoint& wayPoint) const;
  // Open, or blocked only by an object whose order finishes within the window.
  bool CheckPathAvailableFromBuild(ITaskTarget& target, ITaskTarget* home) const;

  TaskPtr GetTaskForTarget(const ITaskTarget& target) const;
  TaskPtr GetTaskForWorker(const IWorker& worker) const override;
  std::vector<TaskPtr> GetCurrentTasks() const;
  bool IsHaveAnyRunningTasks() const;

  // Writes the status (Running stamps the running time) and fires TaskStatusChangedSignal, every call.
  void SetTaskStatus(const TaskPtr& task, ETaskStatus status);
  // A checked or unchecked cancel of the object's order; true when cancelled or a held worker let go.
  bool TryCancelTask(ITaskTarget& target, bool checkTime) override;
  // A cancel without the gate, the time rules and the held-worker case.
  bool TryForceCancelTask(ITaskTarget& target);

  // Orders that do not go through the scan: a tap on an interactable worker, a worker dropped onto
  // an object, a tap on a drag-and-drop object, and a task that collects its workers call by call.
  bool TryPushFastTask(ITaskTarget& target);
  bool TryPushDropTask(ITaskTarget& target, IWorker& worker);
  bool TryPushRedropTask(ITaskTarget& target);
  bool TryPushManyWorkerTask(ITaskTarget& target);
  Workers CheckFreeWorkerAvailableWithoutPrediction(ITaskTarget& target) const;
  // Whether the stock, with what orders and producers about to finish will bring, covers the cost.
  bool CheckRequireResourcesWithPrediction(ITaskTarget& target) const;

 private:
  float Now() const;
  void FirstWorkerAssigned(const TaskPtr& task);
  void Assign(const TaskPtr& task, IWorker& worker);
  bool TickScan();
  void TickWaiting();
  void TickFast();
  void TickManyWorker();
  void Cancel(const TaskPtr& task);
  void OnPathChanged();
  TaskPtr GetManyWorkerTask(const ITaskTarget& target) const;
  TaskPtr FindTaskOf(const ITaskTarget& target) const;
  ITaskTarget* HomeOf(Entities::Enums::EWorkerType workerType) const;
  int TargetWayPoint(ITaskTarget& target) const;
  int WorkerWayPoint(IWorker& worker) const;
  bool IsOpen(int from, int to) const;
  bool AllWorkersDoneWithin(const Task& task) const;
  // The blocked-path refusal towards the nearest free worker; false in every case.
  bool RefuseBlockedTowardsNearest(ITaskTarget& target, Entities::Enums::EWorkerType workerType);
  bool RefuseBlockedTowardsHome(ITaskTarget& target, Entities::Enums::EWorkerType workerType);
  bool HasToolBoxFor(ITaskTarget& target) const;

  BuildingManager::BuildingManager& _buildingManager;
  CancelManager::CancelCommandFactory& _cancelCommandFactory;
  std::vector<TaskPtr> _fastTasks;
  std::vector<TaskPtr> _manyWorkerTasks;
  PathService::IPathGraph& _pathGraph;
  float _predictionTimeForNewTask;
  ResourceManager::ResourceManager& _resourceManager;
  DI::SignalBus& _signalBus;
  std::vector<TaskPtr> _tasks;
  std::vector<std::pair<IWorker*, TaskPtr>> _waitingTasks;
  WorkerManager::WorkerManager& _workerManager;
  bool _allowCancel = true;
  float _currentPredictionTime;
  const Engine::ITime& _time;
  Engine::ILog& _log;
  DI::Subscription _pathChanged;
};

}  // namespace Game::Managers::TaskManager
