#pragma once
#include <memory>
#include <optional>

#include "kernel/Interfaces/DropResources.h"
#include "kernel/Tasks/ETaskStatus.h"
#include "kernel/Workers/EWorkerState.h"
#include "platform/core/Math.h"
#include "platform/di/ITickable.h"
#include "workers/ai/AIDragTask.h"
#include "workers/ai/AIDropTask.h"
#include "workers/ai/AIFunctionTask.h"
#include "workers/ai/AIInteractTask.h"
#include "workers/ai/AIMoveToObjectTask.h"
#include "workers/ai/AIMoveToPositionTask.h"
#include "workers/ai/AITeleportToPositionTask.h"
#include "workers/ai/AISecondaryInteractTask.h"
#include "workers/ai/AITimeoutTask.h"
#include "workers/ai/AIWaitForOtherWorkers.h"
#include "workers/worker/IWorkerController.h"

namespace DI {
class Container;
class Resolver;
class SignalBus;
}  // namespace DI
namespace Engine {
class GameObject;
class ILog;
}  // namespace Engine
namespace Game::AI {
class AIController;
}
namespace Game::FX {
class IFXDropResourcesManager;
class IFXFloatingResourcesManager;
}  // namespace Game::FX
namespace Game::Managers::BuildingManager::Interfaces {
class IWorkerProviderBuilding;
}
namespace Game::Managers::ResourceManager {
class ResourceManager;
}
namespace Game::Managers::TaskManager {
class TaskManager;
}

namespace Game::Entities::Workers {

class IAIFacade;
class IWorkerComponents;
class IWorkerFacade;
class WorkerModel;

// Turns what is asked of one worker into steps on its AI queue: a task becomes walk, wait for the
// others, work, carry the yield home or walk home; also the walk home, the teleport home of a
// cut-off worker, the player's drag, the walk out of a won level and the flight from a scary object.
// It keeps the worker's work-speed factors. One per worker, in the worker's scope; the worker kinds
// derive from it and replace the virtual operations.
class WorkerController : public IWorkerController, public DI::ITickable {
 public:
  using TaskPtr = std::shared_ptr<Managers::TaskManager::Task>;
  // The installer's "GoHomeTimeout", given to the controller only.
  static constexpr const char* GoHomeTimeoutId = "GoHomeTimeout";
  // Binds the controller into the worker's scope as itself, IWorkerController and the tick list,
  // with `goHomeTimeout`. The scope must hold the AI queue, the step factories, the model and the
  // facade (IWorkerFacade and IAIFacade); the stock, the task manager, the signal bus and the effect
  // managers come from the level. The facade answers the home building as IWorkerHome and its sound
  // and collider as IWorkerComponents; without them the worker has no home to go to and nothing to
  // silence or enable. Errors go to `log`, which must outlive the scope.
  static void Bind(DI::Container& container, float goHomeTimeout, Engine::ILog& log);

  // Everything the controller is built with, as the worker's scope gives it: what a kind's controller
  // hands on to this one.
  struct Parts {
    AI::AIController& AIController;
    AI::AIDragTask::Factory& DragTaskFactory;
    AI::AIDropTask::Factory& DropTaskFactory;
    AI::AIFunctionTask::Factory& FunctionTaskFactory;
    AI::AIInteractTask::Factory& InteractTaskFactory;
    AI::AIMoveToObjectTask::Factory& MoveToObjectTaskFactory;
    AI::AIMoveToPositionTask::Factory& MoveToPositionTaskFactory;
    AI::AIMoveToPositionWithBagTask::Factory& MoveToPositionWithBagTaskFactory;
    AI::AISecondaryInteractTask::Factory& SecondaryInteractTaskFactory;
    AI::AITeleportToPositionTask::Factory& TeleportToPositionTaskFactory;
    AI::AITimeoutTask::Factory& TimeoutTaskFactory;
    AI::AIWaitForOtherWorkers::Factory& WaitingForOtherWorkersFactory;
    FX::IFXDropResourcesManager& DropResourcesManager;
    FX::IFXFloatingResourcesManager& FloatingResourcesManager;
    float GoHomeTimeout;
    WorkerModel& Model;
    Managers::ResourceManager::ResourceManager& ResourcesManager;
    DI::SignalBus& SignalBus;
    Managers::TaskManager::TaskManager& TaskManager;
    IWorkerFacade& WorkerFacade;
    IAIFacade& AIFacade;
    Engine::ILog& Log;
  };
  // The parts through `resolver`, whose consumer (the kind's controller) is given "GoHomeTimeout".
  static Parts ResolveParts(DI::Resolver& resolver, Engine::ILog& log);
  explicit WorkerController(const Parts& parts);

  WorkerController(AI::AIController& aiController, AI::AIDragTask::Factory& aiDragTaskFactory,
                   AI::AIDropTask::Factory& aiDropTaskFactory, AI::AIFunctionTask::Factory& aiFunctionTaskFactory,
                   AI::AIInteractTask::Factory& aiInteractTaskFactory,
                   AI::AIMoveToObjectTask::Factory& aiMoveToObjectTaskFactory,
                   AI::AIMoveToPositionTask::Factory& aiMoveToPositionTaskFactory,
                   AI::AIMoveToPositionWithBagTask::Factory& aiMoveToPositionWithBagTaskFactory,
                   AI::AISecondaryInteractTask::Factory& aiSecondaryInteractTaskFactory,
                   AI::AITeleportToPositionTask::Factory& aiTeleportToPositionTaskFactory,
                   AI::AITimeoutTask::Factory& aiTimeoutTaskFactory,
                   AI::AIWaitForOtherWorkers::Factory& aiWaitingForOtherWorkersFactory,
                   FX::IFXDropResourcesManager& dropResourcesManager,
                   FX::IFXFloatingResourcesManager& fxFloatingResourcesManager, float goHomeTimeout,
                   WorkerModel& model, Managers::ResourceManager::ResourceManager& resourcesManager,
                   DI::SignalBus& signalBus, Managers::TaskManager::TaskManager& taskManager,
                   IWorkerFacade& workerFacade, IAIFacade& aiFacade, Engine::ILog& log);

  // Nothing each frame: the queue does the work.
  void Tick() override;

  void RunTask(TaskPtr task) override;
  float GetLastTimeCurrentTask() const override;
  // The walk out of a won level: dancing, ignoring the pause; with a target, after 2 s it walks there
  // at double speed and vanishes on arrival.
  void StartExitSequence(Engine::GameObject* target) override;
  void CancelTask(bool withCallback) override;
  // Walks to the point, free, leaving the task, the home and the visibility alone.
  void GoToSpawnPoint(Engine::Vec3 point) override;
  void GoToWorkInDelayTask(TaskPtr task, float delay) override;
  // Free, waits `delay`, walks into the home building (taken now).
  void GoHomeTask(float delay) override;
  void DragAndDrop(Engine::Vec3 lastPosition) override;
  void SetSpeedMultiplier(float multiplier) override;
  void SetTotemMultiplier(float multiplier) final;
  // Unless forced, only when the way home is closed: the worker vanishes, crosses the graph to its
  // stand point at 100 times its speed, drops what it carries there, reappears and walks in.
  void TeleportationToHome(bool force) override;
  // Flees into the home building; the task is called off and the carried yield is lost.
  void Scary() final;
  bool IsContainsResources() const final;
  bool IsReturningHome() const final { return _isReturningHome; }
  void TeleportWhileReturningHome() final;
  float GetTotalMultiplier() const final;

 protected:
  // The icons fly to the display, the stacks join the stock, a second golden flight for additional
  // resources, then the "+n" labels. Nothing without a record.
  virtual void DropResources(Engine::Vec3 position, const std::optional<Game::Interfaces::DropResources>& resource);
  // Queues the walk to the task's target: to the point in front of a worker house, else to the
  // waypoint before the target's own.
  virtual void CustomMovementAITask(const TaskPtr& task);

  // Queues a step that runs `action` once when the queue reaches it.
  void PushStep(std::function<void()> action);
  void SetState(Enums::EWorkerState state);
  void FireBusy();
  void FireFree();
  // The home building, null before one registered the worker.
  Managers::BuildingManager::Interfaces::IWorkerProviderBuilding* Home() const;
  // The home building's position now; the worker's own when it has none.
  Engine::Vec3 HomePosition() const;
  // Queues WorkerEnter of the home building and InBuilding.
  void PushEnterHome();
  // Queues the end of a task without a yield to carry: free, then home after `delay`.
  void PushGoHomeStep(float delay);
  // Queues the carry of the yield to the home building (position taken now) and the delivery.
  void PushCarryHome();
  // Takes the worker off an order whose object cannot be worked and cancels the order.
  void CallOffUnworkable(const TaskPtr& task);

  AI::AIController& _aiController;
  AI::AIDragTask::Factory& _aiDragTaskFactory;
  AI::AIDropTask::Factory& _aiDropTaskFactory;
  AI::AIFunctionTask::Factory& _aiFunctionTaskFactory;
  AI::AIInteractTask::Factory& _aiInteractTaskFactory;
  AI::AIMoveToObjectTask::Factory& _aiMoveToObjectTaskFactory;
  AI::AIMoveToPositionTask::Factory& _aiMoveToPositionTaskFactory;
  AI::AIMoveToPositionWithBagTask::Factory& _aiMoveToPositionWithBagTaskFactory;
  AI::AISecondaryInteractTask::Factory& _aiSecondaryInteractTaskFactory;
  // Not queued here: the worker kinds teleport with it.
  AI::AITeleportToPositionTask::Factory& _aiTeleportToPositionTaskFactory;
  AI::AITimeoutTask::Factory& _aiTimeoutTaskFactory;
  AI::AIWaitForOtherWorkers::Factory& _aiWaitingForOtherWorkersFactory;
  FX::IFXDropResourcesManager& _dropResourcesManager;
  FX::IFXFloatingResourcesManager& _fxFloatingResourcesManager;
  float _goHomeTimeout;
  WorkerModel& _model;
  Managers::ResourceManager::ResourceManager& _resourcesManager;
  DI::SignalBus& _signalBus;
  Managers::TaskManager::TaskManager& _taskManager;
  IWorkerFacade& _workerFacade;
  IAIFacade& _aiFacade;
  // The facade's parts (sound, collider), when it has them.
  IWorkerComponents* _components;
  Engine::ILog& _log;
  // The carried yield: taken from the target by the primary worker, delivered at home.
  std::optional<Game::Interfaces::DropResources> _isContainsResources;
  bool _isReturningHome = false;
  bool _isScary = false;
  float _multiplier = 1;
  float _totemMultiplier = 1;
};

}  // namespace Game::Entities::Workers
