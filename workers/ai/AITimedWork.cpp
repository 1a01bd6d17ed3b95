/*
 * Counts work down at a speed that can change midway. StartWork reads the task's multiplier and
 * subscribes to speed changes, CountDown uses the latest value each frame, and StopWork ends the
 * subscription. The derived step must call them in that order.
 */
#include "workers/ai/AITimedWork.h"

#include "kernel/Interactable/IInteractableTarget.h"
#include "kernel/Tasks/Task.h"
#include "kernel/Workers/IAIAnimationController.h"
#include "kernel/Workers/IAIFacade.h"
#include "kernel/Workers/Signals/SpeedInteractUpdatedSignal.h"
#include "platform/core/Time.h"
#include "platform/di/SignalBus.h"

namespace Game::AI {

using Entities::Interactable::IInteractableTarget;
using Entities::Workers::EAIAnimationState;
using Entities::Workers::IAIFacade;
using Managers::TaskManager::Task;
using Managers::WorkerManager::Signals::SpeedInteractUpdatedSignal;

AITimedWork::AITimedWork(float timeout, float interactionType, IInteractableTarget& target, std::shared_ptr<Task> task,
                         DI::SignalBus& signalBus, const Engine::ITime& time)
    : _timeout(timeout),
      _interactionType(interactionType),
      _target(target),
      _task(std::move(task)),
      _signalBus(signalBus),
      _time(time) {}

void AITimedWork::StartWork(IAIFacade& aiFacade) {
  _multiplier = _task->GetTotalMultiplier();
  // The handler only runs on a later signal, hence the first read above. It captures `this`, so it
  // must not fire once the task is gone.
  _speedUpdated =
      _signalBus.Subscribe<SpeedInteractUpdatedSignal>([this] { _multiplier = _task->GetTotalMultiplier(); });
  AITask::Start(aiFacade);
  if (IInteractableTarget* target = _target.Get()) AIWorkerParts::FaceTarget(aiFacade, *target);
  auto& animation = aiFacade.GetAnimationController();
  animation.SetState(EAIAnimationState::Working);
  animation.SetInteractAnimation(_interactionType);
}

bool AITimedWork::CountDown() {
  // With 3 s of work, a multiplier of 2 and frames of 0.5 s, each tick takes 1: 2, 1, 0, then -1
  // completes on the fourth.
  _timeout -= _time.DeltaTime() * _multiplier;
  return _timeout < 0;
}

void AITimedWork::StopWork(IAIFacade& aiFacade) {
  _speedUpdated.Unsubscribe();
  AITask::Stop(aiFacade);
  aiFacade.GetAnimationController().SetState(EAIAnimationState::Staying);
}

}  // namespace Game::AI
