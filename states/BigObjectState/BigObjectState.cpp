/*
 * Queues the same opening for every worker of a shared job: become visible, walk to a stand,
 * report waiting and wait for the others. After that the primary worker gets the real interaction
 * and the rest a secondary one of equal length. Both the pipeline and the position queries go
 * through WorkerStands, so they agree on where a worker belongs.
 */
#include "states/BigObjectState/BigObjectState.h"

#include <fmt/format.h>

#include "kernel/Settings/BalanceSettings.h"
#include "kernel/Tasks/ITaskTarget.h"
#include "kernel/Tasks/Task.h"
#include "kernel/Workers/IAIFacade.h"
#include "kernel/Workers/IAIViewController.h"
#include "kernel/Workers/IWorker.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "states/BaseState/StateRefusal.h"
#include "workers/ai/AIController.h"

namespace Game::Entities::Interactable::States {

using Managers::TaskManager::ETaskStatus;
using Workers::IAIFacade;

void BigObjectState::Construct(DI::Resolver& resolver) {
  BaseState::Construct(resolver);
  _steps.Resolve(resolver);
  _log = &Component::GetGameObject().GetWorld().Log();
  if (InteractPositionSettings.Positions.size() < 2) {
    // Remembered because the object lives on until its state change is announced, and a worker
    // could be sent to it before then.
    _refused = true;
    RefuseObject(*this, resolver, "BigObjectState", "InteractPositionSettings.Positions",
                 fmt::format("{} stands, it needs two", InteractPositionSettings.Positions.size()), _refusal);
  }
}

std::vector<Engine::Vec3> BigObjectState::GetWorkerPositions() const {
  std::vector<Engine::Vec3> stands;
  for (const Engine::Vec3& offset : InteractPositionSettings.Positions) stands.push_back(offset + GetPosition());
  return stands;
}

Engine::Vec3 BigObjectState::GetWorkerPosition(int number) const {
  return _stands.At(InteractPositionSettings.Positions, number, GetPosition(), _log, "BigObjectState", FacadePath(*this));
}

Engine::Vec3 BigObjectState::GetWorkerPosition(const Workers::IWorker& worker) const {
  const auto task = worker.GetCurrentTask();
  // A worker without a task counts as the first, so it gets stand 0.
  const bool other = task && !task->IsFirstWorkerAssigned(worker);
  return GetWorkerPosition(other ? 1 : 0);
}

void BigObjectState::ProvisionCustomPipeline(AI::AIController& queue, Managers::TaskManager::Task& task,
                                             IAIFacade& aiFacade, float, bool isPrimaryMode) {
  auto* object = dynamic_cast<IInteractableTarget*>(task.GetTarget());
  // Any of these leaves the queue empty. They are checked before the first push, so a worker never
  // receives half a pipeline.
  if (!object || !BalanceSettings || _refused || !_steps.Ready(*_log, FacadePath(*this))) return;
  const auto handle = _steps.Handle(task, aiFacade);
  const float time = BalanceSettings->InteractionTime;
  const float type = static_cast<float>(BalanceSettings->InteractionType);

  _steps.Do(queue, [](IAIFacade& worker) { worker.GetViewController().SetVisibility(true); });
  // Everyone but the primary worker is sent to stand 1, so a third worker shares it with the
  // second.
  queue.PushTask(_steps.MoveToPosition->Create(GetWorkerPosition(isPrimaryMode ? 0 : 1), 0, false));
  // Queued behind the walk, so the task reports waiting only after this worker has finished
  // moving.
  _steps.Status(queue, handle, ETaskStatus::WaitingOthers);
  queue.PushTask(_steps.WaitOthers->Create(handle));
  if (isPrimaryMode) {
    // Only the primary worker moves the shared task to Running; the others leave its status alone.
    _steps.Status(queue, handle, ETaskStatus::Running);
    queue.PushTask(_steps.Interact->Create(time, type, *object, aiFacade, handle));
  } else {
    queue.PushTask(_steps.SecondaryInteract->Create(time, type, *object, aiFacade, handle));
  }
}

}  // namespace Game::Entities::Interactable::States
