/*
 * Keeps the worker hidden while a producer works, as one queue step. Start tells the object and
 * hides the worker, Tick polls the producer, and Stop reverses it. Both references are used up to
 * the last line of Stop, so producer and object must outlive the step.
 */
#include "workers/ai/AIWaitWhileBusyTask.h"

#include <memory>

#include "kernel/Interactable/IInteractableTarget.h"
#include "kernel/Interactable/IProducingProvider.h"
#include "kernel/Workers/IAIFacade.h"
#include "kernel/Workers/IAIViewController.h"
#include "platform/di/Container.h"

namespace Game::AI {

using Entities::Interactable::IInteractableTarget;
using Entities::Interactable::IProducingProvider;

void AIWaitWhileBusyTask::BindFactory(DI::Container& container) {
  container.BindFactory<AIWaitWhileBusyTask, IProducingProvider&>([](DI::Resolver& r, IProducingProvider& provider) {
    return std::make_unique<AIWaitWhileBusyTask>(provider, r.Resolve<IInteractableTarget>());
  });
}

void AIWaitWhileBusyTask::Start(Entities::Workers::IAIFacade& aiFacade) {
  AITask::Start(aiFacade);
  _target.OnInteractionStarted();
  aiFacade.GetViewController().SetVisibility(false);
}

// A producer that is already empty ends the step at its first tick.
bool AIWaitWhileBusyTask::Tick(Entities::Workers::IAIFacade&) { return _producingProvider.IsEmpty(); }

void AIWaitWhileBusyTask::Stop(Entities::Workers::IAIFacade& aiFacade) {
  AITask::Stop(aiFacade);
  _producingProvider.SetEmpty();
  aiFacade.GetViewController().SetVisibility(true);
  // Told last, so the object reacts with the producer emptied and the worker visible again.
  _target.OnInteractionFinished(1);
}

}  // namespace Game::AI
