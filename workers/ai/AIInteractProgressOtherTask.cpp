/*
 * Lets an additional worker contribute to shared work whose completion is judged by a supplied
 * test, not by this task. Start checks the test before involving the object, Tick reports to the
 * object between two checks, and Stop checks once more to choose whether the callback runs. The
 * object gets no finish from here; AIInteractProgressPrimaryTask sends that.
 */
#include "workers/ai/AIInteractProgressOtherTask.h"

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

void AIInteractProgressOtherTask::BindFactory(DI::Container& container) {
  container.BindFactory<AIInteractProgressOtherTask, float, IInteractableTarget&, Callback, CheckProgress>(
      [](DI::Resolver& r, float interactionType, IInteractableTarget& target, Callback callback,
         CheckProgress checkProgress) {
        return std::make_unique<AIInteractProgressOtherTask>(interactionType, target, std::move(callback),
                                                             std::move(checkProgress), r.Resolve<DI::SignalBus>());
      });
}

AIInteractProgressOtherTask::AIInteractProgressOtherTask(float interactionType, IInteractableTarget& target,
                                                         Callback callback, CheckProgress checkProgress,
                                                         DI::SignalBus& signalBus)
    : _interactionType(interactionType),
      _target(target),
      _callback(std::move(callback)),
      _checkProgress(std::move(checkProgress)),
      _signalBus(signalBus) {}

void AIInteractProgressOtherTask::Start(IAIFacade& aiFacade) {
  AITask::Start(aiFacade);
  // The test is called unguarded here and in Tick and Stop, so it must hold a callable; the
  // callback may be empty.
  if (_checkProgress()) {
    // Makes the next Tick complete and keeps Stop from running the callback, even if the test has
    // turned false by then.
    _forceExit = true;
    return;
  }
  IInteractableTarget* target = _target.Get();
  if (target) AIWorkerParts::FaceTarget(aiFacade, *target);
  auto& animation = aiFacade.GetAnimationController();
  animation.SetState(EAIAnimationState::Working);
  animation.SetInteractAnimation(_interactionType);
  if (target) target->OnInteractionStarted();
}

bool AIInteractProgressOtherTask::Tick(IAIFacade&) {
  // Checked before reporting, so work completed by another worker since the last frame gets no
  // extra report.
  if (_forceExit || _checkProgress()) return true;
  IInteractableTarget* target = _target.Get();
  if (!target) return true;
  target->OnInteractionProcessed(SharedWorkReports::Other);
  // Checked again because the report itself may complete the work; the step then ends in this
  // frame, not the next.
  return _checkProgress();
}

void AIInteractProgressOtherTask::Stop(IAIFacade& aiFacade) {
  AITask::Stop(aiFacade);
  aiFacade.GetAnimationController().SetState(EAIAnimationState::Staying);
  // A target that vanished also ends the step through Tick, and if the test is still false the
  // callback runs for it too.
  if (!_checkProgress() && !_forceExit && _callback) _callback(aiFacade);
}

}  // namespace Game::AI
