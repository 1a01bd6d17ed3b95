/*
 * Drives the leading worker's share of work that several workers do together. Start announces the
 * interaction to the object, Tick reports to it and then asks the supplied test whether the work
 * is complete, and Stop asks the same test again to pick one of two endings. The test must
 * therefore hold a callable and stay usable until Stop, even when the object is gone.
 */
#include "workers/ai/AIInteractProgressPrimaryTask.h"

#include <memory>

#include "kernel/Interactable/IInteractableTarget.h"
#include "kernel/Interactable/SharedWorkReports.h"
#include "kernel/Workers/IAIAnimationController.h"
#include "kernel/Workers/IAIFacade.h"
#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"

namespace Game::AI {

using Entities::Interactable::IInteractableTarget;
using Entities::Interactable::SharedWorkReports;
using Entities::Workers::EAIAnimationState;
using Entities::Workers::IAIFacade;

void AIInteractProgressPrimaryTask::BindFactory(DI::Container& container) {
  container.BindFactory<AIInteractProgressPrimaryTask, float, IInteractableTarget&, Callback, Callback, CheckProgress>(
      [](DI::Resolver& r, float interactionType, IInteractableTarget& target, Callback callbackSuccess,
         Callback callbackFail, CheckProgress checkProgress) {
        return std::make_unique<AIInteractProgressPrimaryTask>(interactionType, target, std::move(callbackSuccess),
                                                               std::move(callbackFail), std::move(checkProgress),
                                                               r.Resolve<DI::SignalBus>());
      });
}

AIInteractProgressPrimaryTask::AIInteractProgressPrimaryTask(float interactionType, IInteractableTarget& target,
                                                             Callback callbackSuccess, Callback callbackFail,
                                                             CheckProgress checkProgress, DI::SignalBus& signalBus)
    : _interactionType(interactionType),
      _target(target),
      _callbackSuccess(std::move(callbackSuccess)),
      _callbackFail(std::move(callbackFail)),
      _checkProgress(std::move(checkProgress)),
      _signalBus(signalBus) {}

void AIInteractProgressPrimaryTask::Start(IAIFacade& aiFacade) {
  AITask::Start(aiFacade);
  IInteractableTarget* target = _target.Get();
  if (target) AIWorkerParts::FaceTarget(aiFacade, *target);
  auto& animation = aiFacade.GetAnimationController();
  animation.SetState(EAIAnimationState::Working);
  animation.SetInteractAnimation(_interactionType);
  if (target) target->OnInteractionStarted();
}

bool AIInteractProgressPrimaryTask::Tick(IAIFacade&) {
  // The report comes before the test, so one that completes the work ends the step in the same
  // frame, and a live object gets at least one report even if the work was complete beforehand.
  // With the object gone, the test alone decides.
  if (IInteractableTarget* target = _target.Get()) target->OnInteractionProcessed(SharedWorkReports::Primary);
  return _checkProgress();
}

void AIInteractProgressPrimaryTask::Stop(IAIFacade& aiFacade) {
  AITask::Stop(aiFacade);
  // Set before either callback, so an animation state chosen by a callback is not overwritten
  // here.
  aiFacade.GetAnimationController().SetState(EAIAnimationState::Staying);
  // The outcome is read afresh rather than remembered from Tick: work completed by others between
  // the last Tick and an early stop still counts as success.
  if (!_checkProgress()) {
    if (_callbackFail) _callbackFail(aiFacade);
    return;
  }
  if (_callbackSuccess) _callbackSuccess(aiFacade);
  // The target is fetched only after the success callback, so an object that the callback removed
  // is seen as gone.
  if (IInteractableTarget* target = _target.Get()) target->OnInteractionFinished(1);
}

}  // namespace Game::AI
