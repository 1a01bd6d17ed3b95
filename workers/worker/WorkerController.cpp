/*
 * Turns each order given to one worker into a chain of steps on its step queue. Most operations
 * first reset that queue, then set the state and signal busy or free, then push walks, waits, work
 * and small callbacks that run when their turn comes. Values computed while pushing are fixed at
 * that moment, whereas those read inside a callback are current when it runs, and much of the code
 * depends on that difference. The carried yield, the returning-home flag and the model's current
 * task must match what is queued, so a cancel clears them together with the queue.
 */
#include "workers/worker/WorkerController.h"

#include <algorithm>
#include <utility>

#include "kernel/FXDropResourcesManager/IFXDropResourcesManager.h"
#include "kernel/FXFloatingResourcesManager/IFXFloatingResourcesManager.h"
#include "kernel/Tasks/ITaskTarget.h"
#include "kernel/Tasks/Task.h"
#include "kernel/Workers/IAIAnimationController.h"
#include "kernel/Workers/IAIFacade.h"
#include "kernel/Workers/IAIMovementController.h"
#include "kernel/Workers/IAIViewController.h"
#include "kernel/Workers/IWorkerFacade.h"
#include "kernel/Workers/Signals/SpeedInteractUpdatedSignal.h"
#include "kernel/Workers/Signals/WorkerBusySignal.h"
#include "kernel/Workers/Signals/WorkerFreeSignal.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/di/Container.h"
#include "platform/di/Resolver.h"
#include "platform/di/SignalBus.h"
#include "platform/physics2d/Collider2D.h"
#include "kernel/Interactable/IBalanceSettingsProvider.h"
#include "kernel/Interactable/IInteractableTarget.h"
#include "kernel/Interactable/IPathController.h"
#include "kernel/Interfaces/IResourceProvider.h"
#include "kernel/Path/WayPoint.h"
#include "kernel/Settings/BalanceSettings.h"
#include "rules/BuildingManager/Interfaces/IUpgradeProvider.h"
#include "rules/BuildingManager/Interfaces/IWorkerProviderBuilding.h"
#include "rules/ResourceManager/ResourceManager.h"
#include "workers/ai/AIController.h"
#include "workers/tasks/TaskManager.h"
#include "workers/worker/IWorkerComponents.h"
#include "workers/worker/IWorkerHome.h"
#include "workers/worker/WorkerModel.h"

namespace Game::Entities::Workers {

namespace {

using Enums::EResourceType;
using Enums::EWorkerState;
using Enums::EWorkerType;
using Managers::BuildingManager::Interfaces::IWorkerProviderBuilding;
using Managers::TaskManager::ETaskStatus;
using Managers::TaskManager::ITaskTarget;
namespace WorkerSignals = Managers::WorkerManager::Signals;

// How many times faster a cut-off worker crosses the graph while it is out of sight.
constexpr float TeleportMultiplier = 100;
// The cap on the work-speed factor.
constexpr float MaxTotalMultiplier = 2.5f;
// Seconds a worker dances before it walks out of a won level, and its speed on the way.
constexpr float ExitDanceSeconds = 2;
constexpr float ExitSpeedMultiplier = 2;
// Each further worker on a task sets out this many seconds after the one before.
constexpr float JoinDelaySeconds = 0.14f;
// A toolbox does any job in a second.
constexpr float ToolBoxInteractionSeconds = 1;

// The worker houses are the worker-providing buildings that upgrade (the geyser is built once).
bool IsWorkerBuilding(ITaskTarget& target) {
  // Both interfaces are needed: a building that provides workers but cannot be upgraded is
  // approached like an ordinary object.
  return dynamic_cast<IWorkerProviderBuilding*>(&target) &&
         dynamic_cast<Interactable::Interfaces::IUpgradeProvider*>(&target);
}

// Lets a delayed step tell whether the order it remembers is already over.
bool IsEndedStatus(ETaskStatus status) { return status == ETaskStatus::Finished || status == ETaskStatus::Cancelled; }

// One matching stack is enough, whatever its amount; an empty list gives false.
bool HasToolBox(const std::vector<ResourceStack>& stacks) {
  return std::any_of(stacks.begin(), stacks.end(),
                     [](const ResourceStack& stack) { return stack.ResourceType == EResourceType::ToolBox; });
}

}  // namespace

// The timeout is bound under an id because a bare float would say nothing about its use. The log
// is held by pointer in the factory method and by reference in the controller, so it must outlive
// the scope. The resolved arguments have to follow the constructor's parameter order.
void WorkerController::Bind(DI::Container& container, float goHomeTimeout, Engine::ILog& log) {
  container.Bind<float>().WithId(GoHomeTimeoutId).FromValue(goHomeTimeout).WhenInjectedInto<WorkerController>();
  Engine::ILog* logPtr = &log;
  container.BindInterfacesAndSelfTo<WorkerController, IWorkerController, DI::ITickable>()
      .FromMethod([logPtr](DI::Resolver& r) {
        return std::make_unique<WorkerController>(
            r.Resolve<AI::AIController>(), r.Resolve<AI::AIDragTask::Factory>(), r.Resolve<AI::AIDropTask::Factory>(),
            r.Resolve<AI::AIFunctionTask::Factory>(), r.Resolve<AI::AIInteractTask::Factory>(),
            r.Resolve<AI::AIMoveToObjectTask::Factory>(), r.Resolve<AI::AIMoveToPositionTask::Factory>(),
            r.Resolve<AI::AIMoveToPositionWithBagTask::Factory>(), r.Resolve<AI::AISecondaryInteractTask::Factory>(),
            r.Resolve<AI::AITeleportToPositionTask::Factory>(), r.Resolve<AI::AITimeoutTask::Factory>(),
            r.Resolve<AI::AIWaitForOtherWorkers::Factory>(), r.Resolve<FX::IFXDropResourcesManager>(),
            r.Resolve<FX::IFXFloatingResourcesManager>(), r.Resolve<float>(GoHomeTimeoutId), r.Resolve<WorkerModel>(),
            r.Resolve<Managers::ResourceManager::ResourceManager>(), r.Resolve<DI::SignalBus>(),
            r.Resolve<Managers::TaskManager::TaskManager>(), r.Resolve<IWorkerFacade>(), r.Resolve<IAIFacade>(),
            *logPtr);
      })
      .AsSingle();
}

// The facade is asked once whether it also offers the worker's parts. When it does not,
// _components is null and the code that uses it must check first, as the sound and collider calls
// below do.
WorkerController::WorkerController(
    AI::AIController& aiController, AI::AIDragTask::Factory& aiDragTaskFactory,
    AI::AIDropTask::Factory& aiDropTaskFactory, AI::AIFunctionTask::Factory& aiFunctionTaskFactory,
    AI::AIInteractTask::Factory& aiInteractTaskFactory, AI::AIMoveToObjectTask::Factory& aiMoveToObjectTaskFactory,
    AI::AIMoveToPositionTask::Factory& aiMoveToPositionTaskFactory,
    AI::AIMoveToPositionWithBagTask::Factory& aiMoveToPositionWithBagTaskFactory,
    AI::AISecondaryInteractTask::Factory& aiSecondaryInteractTaskFactory,
    AI::AITeleportToPositionTask::Factory& aiTeleportToPositionTaskFactory,
    AI::AITimeoutTask::Factory& aiTimeoutTaskFactory, AI::AIWaitForOtherWorkers::Factory& aiWaitingForOtherWorkersFactory,
    FX::IFXDropResourcesManager& dropResourcesManager,
    FX::IFXFloatingResourcesManager& fxFloatingResourcesManager, float goHomeTimeout, WorkerModel& model,
    Managers::ResourceManager::ResourceManager& resourcesManager, DI::SignalBus& signalBus,
    Managers::TaskManager::TaskManager& taskManager, IWorkerFacade& workerFacade, IAIFacade& aiFacade,
    Engine::ILog& log)
    : _aiController(aiController),
      _aiDragTaskFactory(aiDragTaskFactory),
      _aiDropTaskFactory(aiDropTaskFactory),
      _aiFunctionTaskFactory(aiFunctionTaskFactory),
      _aiInteractTaskFactory(aiInteractTaskFactory),
      _aiMoveToObjectTaskFactory(aiMoveToObjectTaskFactory),
      _aiMoveToPositionTaskFactory(aiMoveToPositionTaskFactory),
      _aiMoveToPositionWithBagTaskFactory(aiMoveToPositionWithBagTaskFactory),
      _aiSecondaryInteractTaskFactory(aiSecondaryInteractTaskFactory),
      _aiTeleportToPositionTaskFactory(aiTeleportToPositionTaskFactory),
      _aiTimeoutTaskFactory(aiTimeoutTaskFactory),
      _aiWaitingForOtherWorkersFactory(aiWaitingForOtherWorkersFactory),
      _dropResourcesManager(dropResourcesManager),
      _fxFloatingResourcesManager(fxFloatingResourcesManager),
      _goHomeTimeout(goHomeTimeout),
      _model(model),
      _resourcesManager(resourcesManager),
      _signalBus(signalBus),
      _taskManager(taskManager),
      _workerFacade(workerFacade),
      _aiFacade(aiFacade),
      _components(dynamic_cast<IWorkerComponents*>(&workerFacade)),
      _log(log) {}

// Gathers the same parts that Bind resolves into one struct for the constructor taking Parts. The
// braces fill the fields by position, so this order must follow the struct's declaration.
WorkerController::Parts WorkerController::ResolveParts(DI::Resolver& r, Engine::ILog& log) {
  return Parts{r.Resolve<AI::AIController>(),
               r.Resolve<AI::AIDragTask::Factory>(),
               r.Resolve<AI::AIDropTask::Factory>(),
               r.Resolve<AI::AIFunctionTask::Factory>(),
               r.Resolve<AI::AIInteractTask::Factory>(),
               r.Resolve<AI::AIMoveToObjectTask::Factory>(),
               r.Resolve<AI::AIMoveToPositionTask::Factory>(),
               r.Resolve<AI::AIMoveToPositionWithBagTask::Factory>(),
               r.Resolve<AI::AISecondaryInteractTask::Factory>(),
               r.Resolve<AI::AITeleportToPositionTask::Factory>(),
               r.Resolve<AI::AITimeoutTask::Factory>(),
               r.Resolve<AI::AIWaitForOtherWorkers::Factory>(),
               r.Resolve<FX::IFXDropResourcesManager>(),
               r.Resolve<FX::IFXFloatingResourcesManager>(),
               r.Resolve<float>(GoHomeTimeoutId),
               r.Resolve<WorkerModel>(),
               r.Resolve<Managers::ResourceManager::ResourceManager>(),
               r.Resolve<DI::SignalBus>(),
               r.Resolve<Managers::TaskManager::TaskManager>(),
               r.Resolve<IWorkerFacade>(),
               r.Resolve<IAIFacade>(),
               log};
}

// Unpacks the struct into the long constructor, so both ways of building share one set of
// initialisers, the lookup of _components included.
WorkerController::WorkerController(const Parts& p)
    : WorkerController(p.AIController, p.DragTaskFactory, p.DropTaskFactory, p.FunctionTaskFactory,
                       p.InteractTaskFactory, p.MoveToObjectTaskFactory, p.MoveToPositionTaskFactory,
                       p.MoveToPositionWithBagTaskFactory, p.SecondaryInteractTaskFactory,
                       p.TeleportToPositionTaskFactory, p.TimeoutTaskFactory, p.WaitingForOtherWorkersFactory,
                       p.DropResourcesManager, p.FloatingResourcesManager, p.GoHomeTimeout, p.Model,
                       p.ResourcesManager, p.SignalBus, p.TaskManager, p.WorkerFacade, p.AIFacade, p.Log) {}

void WorkerController::Tick() {}

float WorkerController::GetLastTimeCurrentTask() const { return _aiController.GetLastTimeCurrentTask(); }

// --- Helpers ---

void WorkerController::PushStep(std::function<void()> action) {
  // The callback runs when the queue reaches it, not now, and is dropped if the queue is reset
  // before that. Callbacks capture this controller, so it must outlive the steps it has queued.
  _aiController.PushTask(_aiFunctionTaskFactory.Create([action = std::move(action)](IAIFacade&) { action(); }));
}

void WorkerController::SetState(EWorkerState state) { _model.SetWorkerState(state); }

void WorkerController::FireBusy() { _signalBus.Fire(WorkerSignals::WorkerBusySignal{&_workerFacade}); }

void WorkerController::FireFree() { _signalBus.Fire(WorkerSignals::WorkerFreeSignal{&_workerFacade}); }

// Null in two cases: the facade has no home interface, or no building has registered the worker
// yet. Callers handle both alike.
IWorkerProviderBuilding* WorkerController::Home() const {
  const auto* home = dynamic_cast<const IWorkerHome*>(&_workerFacade);
  return home ? home->GetWorkerProviderBuilding() : nullptr;
}

// Without a house the worker's present position stands in, so a walk home ends where the worker
// stood when this was called.
Engine::Vec3 WorkerController::HomePosition() const {
  if (auto* home = Home()) return home->GetSceneObject().Position();
  return _aiFacade.GetViewController().GetPosition();
}

// The house is looked up when the step runs, so one registered after queueing still counts.
// Without a house the worker still ends in the InBuilding state.
void WorkerController::PushEnterHome() {
  PushStep([this] {
    if (auto* home = Home()) home->WorkerEnter(_workerFacade);
    SetState(EWorkerState::InBuilding);
  });
}

// The walk home is queued from inside the step, so its goal is read once the job is done and not
// when the order was given. FireFree comes last: a listener that answers with a new task at once
// resets the queue through RunTask, and go-home steps pushed after that would end up behind the
// new task.
void WorkerController::PushGoHomeStep(float delay) {
  PushStep([this, delay] {
    _isContainsResources.reset();
    SetState(EWorkerState::Free);
    GoHomeTask(delay);
    FireFree();
  });
}

// Walks home with the bag and hands over the yield there. The two flag steps enclose the walk, so
// _isReturningHome is true only while the yield is on its way. The goal is taken now, and the drop
// uses the same point.
void WorkerController::PushCarryHome() {
  const Engine::Vec3 home = HomePosition();
  PushStep([this] { _isReturningHome = true; });
  _aiController.PushTask(_aiMoveToPositionWithBagTaskFactory.Create(home, true));
  PushStep([this] { _isReturningHome = false; });
  PushStep([this, home] {
    // The yield is dropped before it is forgotten, because DropResources reads it through a
    // reference to this very member.
    DropResources(home, _isContainsResources);
    _isContainsResources.reset();
    SetState(EWorkerState::Free);
    FireFree();
    SetState(EWorkerState::InBuilding);
    if (auto* building = Home()) building->WorkerEnter(_workerFacade);
  });
}

// Queues the walk to the work place. For a house whose first waypoint A is linked to B and C, the
// worker goes to B's position. With no path, no waypoints, an empty first entry or no links, it
// goes to the house object's own position.
void WorkerController::CustomMovementAITask(const TaskPtr& task) {
  ITaskTarget* target = task->GetTarget();
  if (!target) return;
  if (!IsWorkerBuilding(*target)) {
    // To the waypoint before the target's own.
    _aiController.PushTask(_aiMoveToObjectTaskFactory.Create(target->GetSceneObject(), 0, false));
    return;
  }
  // In front of the house: the first waypoint linked to the house's own.
  Engine::GameObject* front = &target->GetSceneObject();
  if (auto* path = dynamic_cast<Interactable::Interfaces::IPathController*>(target)) {
    const auto wayPoints = path->GetWayPoints();
    if (!wayPoints.empty() && wayPoints.front() && !wayPoints.front()->ConnectedWayPoints.empty())
      if (auto* linked = wayPoints.front()->ConnectedWayPoints.front().Get()) front = &linked->GetGameObject();
  }
  _aiController.PushTask(_aiMoveToPositionTaskFactory.Create(front->Position(), 0, true));
}

// --- Operations ---

void WorkerController::RunTask(TaskPtr task) {
  _workerFacade.WorkerExit();
  _aiController.Reset();
  SetState(EWorkerState::Busy);
  FireBusy();
  _model.SetCurrentTask(task);
  const bool primary = task->IsFirstWorkerAssigned(_workerFacade);

  ITaskTarget* target = task->GetTarget();
  // A dynamic_cast of a null target gives null, so these lookups need no check of their own; the
  // chain below sorts out what is absent.
  auto* interactable = dynamic_cast<Interactable::IInteractableTarget*>(target);
  auto* resources = dynamic_cast<Game::Interfaces::IResourceProvider*>(target);
  auto* balanceProvider = dynamic_cast<Interactable::Interfaces::IBalanceSettingsProvider*>(target);
  const Settings::BalanceSettings* balance = balanceProvider ? balanceProvider->GetBalanceSettings() : nullptr;
  const bool custom = interactable && interactable->IsProvideCustomPipeline();
  // An object that cannot be worked this way is an authoring fault: say which, and go home.
  const char* missing = nullptr;
  // Only the first worker needs the resource provider, since it alone takes the yield, and a
  // custom pipeline needs no balance settings. Past this check the target and interactable are not
  // null, and outside the custom branch neither is balance.
  if (!target) missing = "object";
  else if (primary && !resources) missing = "IResourceProvider";
  else if (!custom && !interactable) missing = "IInteractableTarget";
  else if (!custom && !balanceProvider) missing = "IBalanceSettingsProvider";
  else if (!custom && !balance) missing = "BalanceSettings";
  if (missing) {
    _log.ErrorF("WorkerController: {} has no {} to work by; {} goes home instead",
                target ? target->GetSceneObject().Path() : "the task", missing, _workerFacade.GetSceneObject().Path());
    if (target) CallOffUnworkable(task);
    PushGoHomeStep(_goHomeTimeout);
    return;
  }

  if (primary) {
    // The worker keeps its own copy of the yield, so the filter below leaves the target's data
    // alone. A yield of gems alone becomes an empty list, IsContainsResources then answers false,
    // and the worker takes the plain way home instead of the carry.
    _isContainsResources = resources->GetDropResources();
    // Gems are never carried home.
    std::erase_if(_isContainsResources->ResourceStacks,
                  [](const ResourceStack& stack) { return stack.ResourceType == EResourceType::HardGem; });
  }
  GoToWorkInDelayTask(task, JoinDelaySeconds);
  // A house is left at once after the job; anything else after the installer's wait.
  const float homeDelay = dynamic_cast<IWorkerProviderBuilding*>(target) ? 0 : _goHomeTimeout;

  // The target puts its own steps on this worker's queue during the call, so the delay step must
  // already be there and the Finished step must follow. The factor passed on is the plain product
  // of both multipliers, without the square and the cap of GetTotalMultiplier.
  if (custom) {
    _taskManager.SetTaskStatus(task, ETaskStatus::Preparing);
    interactable->ProvisionCustomPipeline(_aiController, *task, _aiFacade, _multiplier * _totemMultiplier, primary);
    if (!primary) {
      PushGoHomeStep(homeDelay);
      return;
    }
    PushStep([this, task] { _taskManager.SetTaskStatus(task, ETaskStatus::Finished); });
    if (IsContainsResources()) PushCarryHome();
    else PushGoHomeStep(homeDelay);
    return;
  }

  const float interactionType = static_cast<float>(balance->InteractionType);
  if (primary) {
    // Preparing is set at once, before the first step runs. The later statuses are steps, so each
    // takes effect only after the walk, the wait or the work queued before it has ended.
    _taskManager.SetTaskStatus(task, ETaskStatus::Preparing);
    CustomMovementAITask(task);
    PushStep([this, task] { _taskManager.SetTaskStatus(task, ETaskStatus::WaitingOthers); });
    _aiController.PushTask(_aiWaitingForOtherWorkersFactory.Create(task));
    PushStep([this, task] { _taskManager.SetTaskStatus(task, ETaskStatus::Running); });
    // A borrowed toolbox replaces the authored time: a job of 8 seconds takes 1.
    const float time = HasToolBox(task->GetBorrowedResources()) ? ToolBoxInteractionSeconds : balance->InteractionTime;
    _aiController.PushTask(_aiInteractTaskFactory.Create(time, interactionType, *interactable, _aiFacade, task));
    PushStep([this, task] { _taskManager.SetTaskStatus(task, ETaskStatus::Finished); });
    if (IsContainsResources()) PushCarryHome();
    else PushGoHomeStep(homeDelay);
    return;
  }

  // Helpers walk and wait like the first worker but set no status here; they follow the task
  // through the shared pointer given to their steps.
  CustomMovementAITask(task);
  _aiController.PushTask(_aiWaitingForOtherWorkersFactory.Create(task));
  _aiController.PushTask(
      _aiSecondaryInteractTaskFactory.Create(balance->InteractionTime, interactionType, *interactable, _aiFacade, task));
  // A helper at its own kind's house, or the player's hero anywhere but a house, walks back at once.
  const EWorkerType type = _workerFacade.GetWorkerType();
  auto* building = dynamic_cast<IWorkerProviderBuilding*>(target);
  // At a house the worker's kind must match the kind that house provides; elsewhere only the
  // Player type qualifies. A Villager helping at a house that provides Worker therefore waits out
  // the timeout first.
  const bool atOnce = building ? building->GetProvidedWorkerType() == type : type == EWorkerType::Player;
  const float delay = atOnce ? 0 : _goHomeTimeout;
  PushStep([this, delay] {
    SetState(EWorkerState::Free);
    GoHomeTask(delay);
    FireFree();
  });
}

void WorkerController::CallOffUnworkable(const TaskPtr& task) {
  // Nobody can ever work it: left waiting, with this worker on it, no other worker would take it and
  // nothing would give its cost back. Off it first, so the cancel does not reset this worker's queue;
  // the go-home step that follows frees it.
  task->TryDeleteAssignedWorker(_workerFacade);
  _model.SetCurrentTask(nullptr);
  ITaskTarget* target = task->GetTarget();
  // The target may hold another order by now, and cancelling by target would then hit the wrong
  // one.
  if (!target || _taskManager.GetTaskForTarget(*target) != task) return;
  task->SetIgnoreCancel(false);
  _taskManager.TryForceCancelTask(*target);
}

// Ends with an empty queue, so callers such as StartExitSequence and Scary call it first and push
// their own steps afterwards.
void WorkerController::CancelTask(bool withCallback) {
  if (_components) _components->StopMoveAudio();
  SetState(EWorkerState::Free);
  _isContainsResources.reset();
  // The carry home is over with the queue.
  _isReturningHome = false;
  // The task is cleared before the signal, so listeners see a worker without one. A second cancel
  // in a row finds no task and sends no free signal.
  if (_model.GetCurrentTask()) {
    _model.SetCurrentTask(nullptr);
    if (withCallback) FireFree();
  }
  _aiController.Reset();
}

// The worker counts as free from the start of the walk and can be given a task on the way; that
// resets the queue and ends the walk. SetColliderEnabled respects the permission to be picked.
void WorkerController::GoToSpawnPoint(Engine::Vec3 point) {
  _aiController.Reset();
  SetState(EWorkerState::Free);
  FireFree();
  if (_components) _components->SetColliderEnabled(true);
  _aiController.PushTask(_aiMoveToPositionTaskFactory.Create(point, 0, true));
  PushStep([this] {
    SetState(EWorkerState::Free);
    FireFree();
  });
}

// The count is read when the order arrives, which spaces the workers out as they join: alone there
// is no wait, the second waits 2 x 0.14 = 0.28 seconds and the third 0.42.
void WorkerController::GoToWorkInDelayTask(TaskPtr task, float delay) {
  const int workers = task->GetAssignedWorkersCount();
  if (workers > 1) _aiController.PushTask(_aiTimeoutTaskFactory.Create(static_cast<float>(workers) * delay));
}

// Appends to the queue without resetting it, so callers can put it behind other steps. The goal is
// fixed now. The worker is free during both the wait and the walk, so a new task can replace the
// rest of the way; the free signal is sent again on arrival, before it enters the house.
void WorkerController::GoHomeTask(float delay) {
  const Engine::Vec3 goal = HomePosition();
  PushStep([this] { SetState(EWorkerState::Free); });
  _aiController.PushTask(_aiTimeoutTaskFactory.Create(delay));
  _aiController.PushTask(_aiMoveToPositionTaskFactory.Create(goal, 0, true));
  PushStep([this] {
    _isContainsResources.reset();
    FireFree();
  });
  PushEnterHome();
}

// Does nothing without a yield. The parameter usually refers to the carried yield itself, so
// callers must clear that only after this returns.
void WorkerController::DropResources(Engine::Vec3 position,
                                     const std::optional<Game::Interfaces::DropResources>& resource) {
  if (!resource) return;
  const auto& stacks = resource->ResourceStacks;
  _dropResourcesManager.DropResources(stacks, position, false);
  // The stock grows once, even when AdditionalResources asks for a second drop call with the same
  // stacks.
  _resourcesManager.Push(stacks);
  if (resource->AdditionalResources) _dropResourcesManager.DropResources(stacks, position, true);
  _fxFloatingResourcesManager.DropResources(stacks, position, false);
}

// Crosses the graph as a hidden, very fast walk, not as a jump. Unless forced, it leaves the queue
// alone when a path to the house still exists. A worker without a house has no target to check and
// goes on.
void WorkerController::TeleportationToHome(bool force) {
  IWorkerProviderBuilding* home = Home();
  if (!force) {
    auto* homeTarget = dynamic_cast<ITaskTarget*>(home);
    if (homeTarget && _taskManager.CheckPathAvailable(*homeTarget, &_workerFacade)) return;
  }
  _aiController.Reset();
  PushStep([this] {
    SetState(EWorkerState::Busy);
    auto& view = _aiFacade.GetViewController();
    view.ShowTeleportationEffect();
    view.SetVisibility(false);
    _aiFacade.GetMovementController().SetTeleportMultiplier(TeleportMultiplier);
  });
  // A registered worker goes to its own place at the house; one without a house stays at its
  // present position.
  const Engine::Vec3 stand = home ? home->GetWorkerPosition(_workerFacade) : HomePosition();
  // The kind of walk is chosen now, but the drop step after it is queued either way and does
  // nothing when there is no yield.
  if (IsContainsResources())
    _aiController.PushTask(_aiMoveToPositionWithBagTaskFactory.Create(stand, true));
  else
    _aiController.PushTask(_aiMoveToPositionTaskFactory.Create(stand, 0, true));
  PushStep([this, stand] {
    DropResources(stand, _isContainsResources);
    _isContainsResources.reset();
  });
  // Speed and visibility are restored before GoHomeTask, so the last stretch from the stand into
  // the house is an ordinary visible walk.
  PushStep([this] {
    SetState(EWorkerState::Free);
    _aiFacade.GetMovementController().SetTeleportMultiplier(1);
    _aiFacade.GetViewController().SetVisibility(true);
    FireFree();
  });
  GoHomeTask(0);
}

// Only the queue and the flag are cleared, not the carried yield, so the forced teleport still
// takes it along and drops it at the house. CancelTask would lose it.
void WorkerController::TeleportWhileReturningHome() {
  _aiController.Reset();
  _isReturningHome = false;
  TeleportationToHome(true);
}

void WorkerController::StartExitSequence(Engine::GameObject* target) {
  // The cancel frees the worker, so Busy has to be set after it.
  CancelTask(true);
  SetState(EWorkerState::Busy);
  // If the cancel cut a teleport short, the step that shows the worker again went with the queue,
  // so the view is switched on here.
  PushStep([this] { _aiFacade.GetViewController().SetVisibility(true); });
  PushStep([this] {
    auto& animation = _aiFacade.GetAnimationController();
    animation.SetIgnorePause(true);
    animation.SetState(EAIAnimationState::Dancing);
  });
  // Without a target the worker keeps dancing where it is and stays busy.
  if (!target) return;
  _aiController.PushTask(_aiTimeoutTaskFactory.Create(ExitDanceSeconds));
  // Animation and movement get the same factor, so the steps keep pace with the ground covered.
  PushStep([this] {
    _aiFacade.GetAnimationController().SetSpeedMultiplier(ExitSpeedMultiplier);
    _aiFacade.GetMovementController().SetSpeedMultiplier(ExitSpeedMultiplier);
  });
  _aiController.PushTask(_aiMoveToObjectTaskFactory.Create(*target, 0, true));
  PushStep([this] { _aiFacade.GetViewController().SetVisibility(false); });
}

void WorkerController::Scary() {
  // A further scare during the flight is ignored and does not restart it.
  if (_isScary) return;
  // The task is kept in a local because CancelTask clears it from the model, while the step below
  // still needs it.
  const TaskPtr task = _model.GetCurrentTask();
  CancelTask(true);
  PushStep([this, task] {
    // An order already over (finished or called off) is no longer this worker's to cancel: the
    // object may hold a newer order of another worker's by now.
    if (!task || IsEndedStatus(task->GetStatus())) return;
    // Off the task first: the cancel sends every worker still on it home, and that would reset this
    // worker's own flight. Not before this step: a task short of a worker is handed out again by the
    // task manager's next pass, to this very worker.
    task->TryDeleteAssignedWorker(_workerFacade);
    ITaskTarget* target = task->GetTarget();
    if (!target || _taskManager.GetTaskForTarget(*target) != task) return;
    if (_taskManager.TryCancelTask(*target, false)) return;
    // Refused (it runs past its cancel limit, or cancels are off) while nobody is left on it: the
    // task would stay running with its object locked for ever.
    if (task->GetAssignedWorkersCount() == 0 && _taskManager.GetTaskForTarget(*target) == task)
      _taskManager.TryForceCancelTask(*target);
  });
  // Marked busy only after the cancel step above, then run home. The goal of the run was fixed
  // when the scare began.
  PushStep([this] {
    _isScary = true;
    FireBusy();
    SetState(EWorkerState::Busy);
  });
  _aiController.PushTask(_aiMoveToPositionTaskFactory.Create(HomePosition(), 0, true));
  PushStep([this] {
    _isScary = false;
    FireFree();
    SetState(EWorkerState::Free);
  });
  PushEnterHome();
}

// The worker stays busy through the drag and the drop and becomes free only after both.
void WorkerController::DragAndDrop(Engine::Vec3 lastPosition) {
  _aiController.Reset();
  if (_components)
    if (auto* collider = _components->GetCollider()) collider->SetEnabled(true);
  SetState(EWorkerState::Busy);
  FireBusy();
  _aiController.PushTask(_aiDragTaskFactory.Create(_aiFacade));
  // The drop step gets the place where the drag began, as a flat point without its z.
  _aiController.PushTask(_aiDropTaskFactory.Create(Engine::Vec2{lastPosition.x, lastPosition.y}));
  PushStep([this] {
    SetState(EWorkerState::Free);
    FireFree();
  });
}

// Either setter sends the product of both factors, so listeners get the full value whichever one
// changed: 1.5 and 1.2 give 1.8.
void WorkerController::SetSpeedMultiplier(float multiplier) {
  _multiplier = multiplier;
  _signalBus.Fire(WorkerSignals::SpeedInteractUpdatedSignal{&_aiFacade, _multiplier * _totemMultiplier});
}

void WorkerController::SetTotemMultiplier(float multiplier) {
  _totemMultiplier = multiplier;
  _signalBus.Fire(WorkerSignals::SpeedInteractUpdatedSignal{&_aiFacade, _multiplier * _totemMultiplier});
}

// A spell factor of 1.5 with a totem factor of 1 gives 2.25; with a totem factor of 1.2 it would
// be 2.7 and is cut to 2.5. There is no lower limit.
float WorkerController::GetTotalMultiplier() const {
  // The spell factor counts twice, on purpose.
  return std::min(_multiplier * _multiplier * _totemMultiplier, MaxTotalMultiplier);
}

// A yield that is present but has no stacks counts as nothing to carry.
bool WorkerController::IsContainsResources() const {
  return _isContainsResources && !_isContainsResources->ResourceStacks.empty();
}

}  // namespace Game::Entities::Workers
