/*
 * Queues the work of a dropped worker on a building stage: walk to the target, wait for the task's
 * other workers, then interact. The status is updated between the steps so that the workers
 * sharing the task can follow its progress. All checks come before the first push, so a rejected
 * worker's queue stays untouched.
 */
#include "states/ResourceIncreamentProviderState/ResourceIncreamentProviderState.h"

#include "kernel/Settings/BalanceSettings.h"
#include "kernel/Tasks/ITaskTarget.h"
#include "kernel/Tasks/Task.h"
#include "kernel/Workers/IAIFacade.h"
#include "kernel/Workers/IWorker.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "states/BaseState/StateRefusal.h"
#include "workers/ai/AIController.h"

namespace Game::Entities::Interactable::States {

using Managers::TaskManager::ETaskStatus;

void ResourceIncreamentProviderState::Construct(DI::Resolver& resolver) {
  BaseState::Construct(resolver);
  _steps.Resolve(resolver);
}

void ResourceIncreamentProviderState::ProvisionCustomPipeline(AI::AIController& queue, Managers::TaskManager::Task& task,
                                                              Workers::IAIFacade& aiFacade, float, bool) {
  const Workers::IWorker* worker = PipelineSteps::WorkerOf(aiFacade);
  // Only a plain worker builds: anything else is finished by the common ending at once.
  if (!worker || worker->GetWorkerType() != Enums::EWorkerType::Worker) return;
  // The interaction step takes a reference to an IInteractableTarget, so a target of another kind
  // must be turned away here.
  auto* object = dynamic_cast<IInteractableTarget*>(task.GetTarget());
  if (!object || !BalanceSettings || !_steps.Ready(Component::GetGameObject().GetWorld().Log(), FacadePath(*this)))
    return;
  const auto handle = _steps.Handle(task, aiFacade);
  // This status is set at once, while the later ones are queued and take effect when the worker
  // gets to them.
  _steps.SetStatus(handle, ETaskStatus::Preparing);
  queue.PushTask(_steps.MoveToObject->Create(task.GetTarget()->GetSceneObject(), 0, false));
  _steps.Status(queue, handle, ETaskStatus::WaitingOthers);
  queue.PushTask(_steps.WaitOthers->Create(handle));
  _steps.Status(queue, handle, ETaskStatus::Running);
  queue.PushTask(_steps.Interact->Create(BalanceSettings->InteractionTime,
                                         static_cast<float>(BalanceSettings->InteractionType), *object, aiFacade, handle));
}

}  // namespace Game::Entities::Interactable::States
