/*
 * Runs a button press as one step of the worker's queue: Start tells the button and turns the
 * worker to it, Tick only polls the producer, and Stop ends the pose and empties the producer. The
 * button sits behind a reference that can turn null, while the producer is held directly and must
 * outlive the step.
 */
#include "workers/ai/AIPressingButtonTask.h"

#include <memory>

#include "kernel/Interactable/IInteractableTarget.h"
#include "kernel/Interactable/IProducingProvider.h"
#include "kernel/Workers/IAIAnimationController.h"
#include "kernel/Workers/IAIFacade.h"
#include "platform/di/Container.h"

namespace Game::AI {

using Entities::Interactable::IInteractableTarget;
using Entities::Interactable::IProducingProvider;
using Entities::Workers::EAIAnimationState;
using Entities::Workers::IAIFacade;

void AIPressingButtonTask::BindFactory(DI::Container& container) {
  container.BindFactory<AIPressingButtonTask, IProducingProvider&, IInteractableTarget&>(
      [](DI::Resolver&, IProducingProvider& provider, IInteractableTarget& target) {
        return std::make_unique<AIPressingButtonTask>(provider, target);
      });
}

void AIPressingButtonTask::Start(IAIFacade& aiFacade) {
  AITask::Start(aiFacade);
  // With the button gone, the worker still takes the working pose and waits on the producer.
  IInteractableTarget* target = _target.Get();
  if (target) {
    target->OnInteractionStarted();
    AIWorkerParts::FaceTarget(aiFacade, *target);
  }
  auto& animation = aiFacade.GetAnimationController();
  animation.SetState(EAIAnimationState::Working);
  animation.SetInteractAnimation(ButtonInteraction);
}

bool AIPressingButtonTask::Tick(IAIFacade&) { return _provider.IsEmpty(); }

void AIPressingButtonTask::Stop(IAIFacade& aiFacade) {
  AITask::Stop(aiFacade);
  aiFacade.GetAnimationController().SetState(EAIAnimationState::Staying);
  // Done on every Stop, so a press cut short before Tick saw the producer empty still leaves it
  // empty.
  _provider.SetEmpty();
  if (IInteractableTarget* target = _target.Get()) target->OnInteractionFinished(1);
}

}  // namespace Game::AI
