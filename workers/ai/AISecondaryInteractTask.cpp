#include "workers/ai/AISecondaryInteractTask.h"

#include "kernel/Interactable/IInteractableTarget.h"
#include "kernel/Tasks/Task.h"
#include "kernel/Workers/IAIAnimationController.h"
#include "kernel/Workers/IAIFacade.h"
#include "kernel/Workers/Signals/SpeedInteractUpdatedSignal.h"
#include "platform/core/Time.h"
#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"

namespace Game::AI {

using Entities::Interactable::IInteractableTarget;
using Entities::Workers::EAIAnimationState;
using Entities::Workers::IAIFacade;
using Managers::TaskManager::Task;
using Managers::WorkerManager::Signals::SpeedInteractUpdatedSignal;

void AISecondaryInteractTask::BindFactory(DI::Container& container, const Engine::ITime& time) {
  container.BindFactory<AISecondaryInteractTask, float, float, IInteractableTarget&, IAIFacade&, std::shared_ptr<Task>>(
      [&time](DI::Resolver& r, float timeout, float interactionType, IInteractableTarget& target, IAIFacade& facade,
              std::shared_ptr<Task> task) {
        return std::make_unique<AISecondaryInteractTask>(timeout, interactionType, target, facade, std::move(task),
                                                         r.Resolve<DI::SignalBus>(), time);
      });
}

AISecondaryInteractTask::AISecondaryInteractTask(float timeout, float interactionType, IInteractableTarget& target,
                                                 IAIFacade& facade, std::shared_ptr<Task> task,
                                                 DI::SignalBus& signalBus, const Engine::ITime& time)
    : _timeout(timeout),
      _interactionType(interactionType),
      _target(target),
      _facade(facade),
      _task(std::move(task)),
      _signalBus(signalBus),
      _time(time) {}

void AISecondaryInteractTask::Start(IAIFacade& aiFacade) {
  _multiplier = _task->GetTotalMultiplier();
  _speedUpdated = _signalBus.Subscribe<SpeedInteractUpdatedSignal>([this] { _multiplier = _task->GetTotalMultiplier(); });
  AITask::Start(aiFacade);
  if (IInteractableTarget* target = _target.Get()) AIWorkerParts::FaceTarget(aiFacade, *target);
  auto& animation = aiFacade.GetAnimationController();
  animation.SetState(EAIAnimationState::Working);
  animation.SetInteractAnimation(_interactionType);
}

bool AISecondaryInteractTask::Tick(IAIFacade&) {
  _timeout -= _time.DeltaTime() * _multiplier;
  return _timeout < 0;
}

void AISecondaryInteractTask::Stop(IAIFacade& aiFacade) {
  _speedUpdated.Unsubscribe();
  AITask::Stop(aiFacade);
  aiFacade.GetAnimationController().SetState(EAIAnimationState::Staying);
}

}  // namespace Game::AI
