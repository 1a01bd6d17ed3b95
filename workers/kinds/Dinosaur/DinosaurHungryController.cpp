/*
 * Runs the dinosaur's jobs as a queue of AI steps: walk to the target, wait for the others,
 * interact, go home and, after a job, grow hungry and wait for food. RunTask fills the queue in
 * one of three ways, for a target with its own pipeline, for the first assigned worker and for a
 * helper. The field _isInteraction links the job to the way home: it is set once the work is done,
 * and GoHomeTask reads it to decide on hunger. Queued steps run later than the code that pushes
 * them.
 */
#include "workers/kinds/Dinosaur/DinosaurHungryController.h"

#include <memory>

#include "kernel/Interactable/IBalanceSettingsProvider.h"
#include "kernel/Interactable/IInteractableTarget.h"
#include "kernel/Settings/BalanceSettings.h"
#include "kernel/Tasks/ITaskTarget.h"
#include "kernel/Tasks/Task.h"
#include "kernel/Workers/IAIFacade.h"
#include "kernel/Workers/IHungryProvider.h"
#include "kernel/Workers/IWorkerFacade.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/di/Container.h"
#include "platform/di/Resolver.h"
#include "rules/BuildingManager/Interfaces/IWorkerProviderBuilding.h"
#include "workers/ai/AIController.h"
#include "workers/tasks/TaskManager.h"
#include "workers/worker/WorkerModel.h"

namespace Game::Entities::Worker {

namespace {
using Enums::EWorkerState;
using Managers::TaskManager::ETaskStatus;
}  // namespace

DinosaurHungryController::DinosaurHungryController(
    const Parts& parts, AI::AIWaitFoodTask::Factory& aiWaitFoodTaskFactory,
    AI::AISecondaryInteractHungryTask::Factory& aiSecondaryInteractHungryTaskFactory,
    AI::AIInteractHungryTask::Factory& aiInteractHungryTaskFactory, Workers::IHungryProvider& hungryProvider)
    : WorkerController(parts),
      _aiWaitFoodTaskFactory(aiWaitFoodTaskFactory),
      _aiSecondaryInteractHungryTaskFactory(aiSecondaryInteractHungryTaskFactory),
      _aiInteractHungryTaskFactory(aiInteractHungryTaskFactory),
      _hungryProvider(hungryProvider) {}

void DinosaurHungryController::Bind(DI::Container& container, float goHomeTimeout, Engine::ILog& log) {
  container.Bind<float>().WithId(GoHomeTimeoutId).FromValue(goHomeTimeout).WhenInjectedInto<DinosaurHungryController>();
  Engine::ILog* logPtr = &log;
  // Built with the scope instead of on first use, because Initialize has to send the dinosaur to
  // its place without anyone asking for it.
  container
      .BindInterfacesAndSelfTo<DinosaurHungryController, WorkerController, Workers::IWorkerController, DI::ITickable,
                               DI::IInitializable>()
      .FromMethod([logPtr](DI::Resolver& r) {
        return std::make_unique<DinosaurHungryController>(
            ResolveParts(r, *logPtr), r.Resolve<AI::AIWaitFoodTask::Factory>(),
            r.Resolve<AI::AISecondaryInteractHungryTask::Factory>(), r.Resolve<AI::AIInteractHungryTask::Factory>(),
            r.Resolve<Workers::IHungryProvider>());
      })
      .AsSingle()
      .NonLazy();
}

void DinosaurHungryController::Initialize() { GoHomeTask(0); }

void DinosaurHungryController::RunTask(TaskPtr task) {
  // Clears what is still queued, such as the rest of a walk home, before the steps of the new job
  // are added.
  _aiController.Reset();
  // The state is set before the event is fired, so a listener that asks for it already sees Busy.
  SetState(EWorkerState::Busy);
  FireBusy();
  _model.SetCurrentTask(task);
  // In the ordinary course of a job only the first assigned worker reports the task's status, so
  // the helpers do not repeat each change.
  const bool primary = task->IsFirstWorkerAssigned(_workerFacade);

  Managers::TaskManager::ITaskTarget* target = task->GetTarget();
  auto* interactable = dynamic_cast<Interactable::IInteractableTarget*>(target);
  auto* balanceProvider = dynamic_cast<Interactable::Interfaces::IBalanceSettingsProvider*>(target);
  const Settings::BalanceSettings* balance = balanceProvider ? balanceProvider->GetBalanceSettings() : nullptr;
  // The casts give null for a null target, so this test covers a missing target as well as one of
  // the wrong kind. The worker is already marked busy by now, and going home is what frees it
  // again.
  if (!target || !interactable || !balance) {
    _log.ErrorF("DinosaurHungryController: {} cannot be worked by {}; it goes to its place instead",
                target ? target->GetSceneObject().Path() : "the task", _workerFacade.GetSceneObject().Path());
    GoHomeTask(_goHomeTimeout);
    return;
  }
  const float time = balance->InteractionTime;
  const float type = static_cast<float>(balance->InteractionType);

  if (interactable->IsProvideCustomPipeline()) {
    _taskManager.SetTaskStatus(task, ETaskStatus::Preparing);
    // The target pushes its own steps here, so Finished, pushed after them, is reached only when
    // they are done. The two factors are multiplied: 2 and 1.5 reach the target as 3.
    interactable->ProvisionCustomPipeline(_aiController, *task, _aiFacade, _multiplier * _totemMultiplier, primary);
    PushStep([this, task] {
      _taskManager.SetTaskStatus(task, ETaskStatus::Finished);
      _isInteraction = true;
    });
    PushStep([this] { GoHomeTask(_goHomeTimeout); });
    return;
  }

  if (primary) {
    _taskManager.SetTaskStatus(task, ETaskStatus::Preparing);
    _aiController.PushTask(_aiMoveToObjectTaskFactory.Create(target->GetSceneObject(), 0, false));
    // WaitingOthers is set on arrival, not at the start of the walk. The next task holds the
    // worker until the others are there, and only then does the status become Running.
    PushStep([this, task] { _taskManager.SetTaskStatus(task, ETaskStatus::WaitingOthers); });
    _aiController.PushTask(_aiWaitingForOtherWorkersFactory.Create(task));
    PushStep([this, task] { _taskManager.SetTaskStatus(task, ETaskStatus::Running); });
    _aiController.PushTask(_aiInteractHungryTaskFactory.Create(_hungryProvider, time, type, *interactable, _aiFacade, task));
    PushStep([this, task] {
      // Finished is reported before the way home begins, so the task does not wait for the walk or
      // the meal.
      _taskManager.SetTaskStatus(task, ETaskStatus::Finished);
      _isInteraction = true;
    });
    PushStep([this] { GoHomeTask(_goHomeTimeout); });
    return;
  }

  // A helper walks and waits like the first worker but leaves the status alone. It also sets
  // _isInteraction at the end, so it grows hungry after the job too.
  _aiController.PushTask(_aiMoveToObjectTaskFactory.Create(target->GetSceneObject(), 0, false));
  _aiController.PushTask(_aiWaitingForOtherWorkersFactory.Create(task));
  _aiController.PushTask(
      _aiSecondaryInteractHungryTaskFactory.Create(_hungryProvider, time, type, *interactable, _aiFacade, task));
  PushStep([this] {
    _isInteraction = true;
    GoHomeTask(_goHomeTimeout);
  });
}

// The delay is not used. After a job the steps run in this order: A fills the queue, B sets Free,
// then come Busy, the walk, the hunger, the wait for food and at last Free. Without a job the
// state is Free during the walk as well, and there is no hunger.
void DinosaurHungryController::GoHomeTask(float) {
  // A: what follows the instant of freedom of B, queued behind it when A runs.
  PushStep([this] {
    // As it is now: the hunger queued below clears the flag before this step runs.
    const bool afterJob = _isInteraction;
    PushStep([this, afterJob] {
      if (afterJob) {
        SetState(EWorkerState::Busy);
        FireBusy();
      } else {
        SetState(EWorkerState::Free);
        FireFree();
      }
    });
    if (Managers::BuildingManager::Interfaces::IWorkerProviderBuilding* home = Home())
      _aiController.PushTask(_aiMoveToPositionTaskFactory.Create(home->GetWorkerPosition(_workerFacade), 0, false));
    else
      _log.ErrorF("DinosaurHungryController: {} has no feeding building to go to; it stays where it is",
                  _workerFacade.GetSceneObject().Path());
    // Tested when A runs, before the walk: hunger needs a finished job and a provider that does
    // not report all as fed.
    if (!_hungryProvider.IsAllFeed() && _isInteraction) {
      // Calling Hungry from a step puts it after the walk, right before the wait for food, and not
      // at the moment of queuing.
      PushStep([this] { _hungryProvider.Hungry(); });
      _aiController.PushTask(_aiWaitFoodTaskFactory.Create(_hungryProvider));
      // Cleared so that a later walk home without a new job does not bring hunger again.
      _isInteraction = false;
    }
    // Queued last, so that after a job the worker becomes free only when the walk and any meal are
    // over.
    PushStep([this] {
      SetState(EWorkerState::Free);
      FireFree();
    });
  });
  // B.
  PushStep([this] {
    // B was already in the queue when A ran, so it comes before all the steps that A pushed.
    SetState(EWorkerState::Free);
    FireFree();
  });
}

void DinosaurHungryController::StartExitSequence(Engine::GameObject* target) {
  // The building is told before the base starts the exit; without a home only the base's part is
  // done.
  if (auto* home = Home()) home->WorkerExit(_workerFacade);
  WorkerController::StartExitSequence(target);
}

// Only logs and queues nothing, so a call leaves the steps already under way as they are.
void DinosaurHungryController::GoToSpawnPoint(Engine::Vec3) {
  _log.WarningF("DinosaurHungryController: {} does not walk to a spawn point", _workerFacade.GetSceneObject().Path());
}

// As with the spawn point, the request is logged and the position is ignored.
void DinosaurHungryController::DragAndDrop(Engine::Vec3) {
  _log.WarningF("DinosaurHungryController: {} cannot be dragged", _workerFacade.GetSceneObject().Path());
}

}  // namespace Game::Entities::Worker
