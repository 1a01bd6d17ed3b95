/*
 * Hides the worker between Start and Stop and runs a caller's action on the way out. The object
 * hears of the start before the worker vanishes and of the finish after it is back.
 */
#include "workers/ai/AIWaitAndFunction.h"

#include <memory>
#include <utility>

#include "kernel/Interactable/IInteractableTarget.h"
#include "kernel/Workers/IAIFacade.h"
#include "kernel/Workers/IAIViewController.h"
#include "platform/di/Container.h"

namespace Game::AI {

using Entities::Interactable::IInteractableTarget;

void AIWaitAndFunction::BindFactory(DI::Container& container) {
  container.BindFactory<AIWaitAndFunction, Action>([](DI::Resolver& r, Action endAction) {
    return std::make_unique<AIWaitAndFunction>(std::move(endAction), r.Resolve<IInteractableTarget>());
  });
}

void AIWaitAndFunction::Start(Entities::Workers::IAIFacade& aiFacade) {
  AITask::Start(aiFacade);
  _target.OnInteractionStarted();
  aiFacade.GetViewController().SetVisibility(false);
}

void AIWaitAndFunction::Stop(Entities::Workers::IAIFacade& aiFacade) {
  AITask::Stop(aiFacade);
  // Calling an empty std::function would throw, hence the test. The action runs while the worker
  // is still hidden.
  if (_endAction) _endAction(aiFacade);
  aiFacade.GetViewController().SetVisibility(true);
  _target.OnInteractionFinished(1);
}

}  // namespace Game::AI
