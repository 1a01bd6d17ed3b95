/*
 * Runs a worker's job whose end is set by the object's tap stage rather than by a clock. The
 * constructor picks that stage from the target, Start turns the worker to the object and sets the
 * work animation, and Tick polls the stage until it reports its end. Stop reports a finish to the
 * object however the job ended.
 */
#include "workers/ai/AIFastInteractTask.h"

#include <memory>

#include "kernel/Interactable/IInteractableTarget.h"
#include "kernel/Interactable/IManyInteractState.h"
#include "kernel/Interactable/IState.h"
#include "kernel/Interactable/IStateController.h"
#include "kernel/Workers/IAIAnimationController.h"
#include "kernel/Workers/IAIFacade.h"
#include "platform/di/Container.h"

namespace Game::AI {

using Entities::Interactable::IInteractableTarget;
using Entities::Workers::EAIAnimationState;
using Entities::Workers::IAIFacade;

void AIFastInteractTask::BindFactory(DI::Container& container) {
  container.BindFactory<AIFastInteractTask, float, IInteractableTarget&>(
      [](DI::Resolver&, float interactionType, IInteractableTarget& target) {
        return std::make_unique<AIFastInteractTask>(interactionType, target);
      });
}

AIFastInteractTask::AIFastInteractTask(float interactionType, IInteractableTarget& target)
    : _interactionType(interactionType), _target(target) {
  // Either cast may give null: a target without a state controller, or a stage without a tap bar,
  // leaves _state null. The stage is read only here, so one entered later is not picked up.
  if (auto* controller = dynamic_cast<Entities::Interactable::IStateController*>(&target))
    _state = dynamic_cast<Entities::Interactable::IManyInteractState*>(controller->GetCurrentState());
}

void AIFastInteractTask::Start(IAIFacade& aiFacade) {
  AITask::Start(aiFacade);
  IInteractableTarget* target = _target.Get();
  if (target) AIWorkerParts::FaceTarget(aiFacade, *target);
  auto& animation = aiFacade.GetAnimationController();
  animation.SetState(EAIAnimationState::Working);
  animation.SetInteractAnimation(_interactionType);
  if (target) target->OnInteractionStarted();
}

bool AIFastInteractTask::Tick(IAIFacade& aiFacade) {
  // The target is tested before the stage is used, because _state is a bare pointer that cannot
  // tell whether its object is gone.
  if (!_state || !_target.Get()) return true;
  if (_state->Tapping()) aiFacade.GetAnimationController().SetState(EAIAnimationState::Working);
  return _state->IsEndInteraction();
}

void AIFastInteractTask::Stop(IAIFacade& aiFacade) {
  AITask::Stop(aiFacade);
  if (IInteractableTarget* target = _target.Get()) target->OnInteractionFinished(1);
}

}  // namespace Game::AI
