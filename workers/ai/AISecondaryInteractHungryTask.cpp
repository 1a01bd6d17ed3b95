/*
 * Extends the plain secondary work with one more notice at its end. Start and Tick are inherited,
 * so facing, animation and countdown run in the base classes, and only Stop differs.
 */
#include "workers/ai/AISecondaryInteractHungryTask.h"

#include "kernel/Interactable/IInteractableTarget.h"
#include "kernel/Workers/IHungryProvider.h"
#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"

namespace Game::AI {

using Entities::Interactable::IInteractableTarget;
using Entities::Workers::IAIFacade;
using Entities::Workers::IHungryProvider;
using Managers::TaskManager::Task;

void AISecondaryInteractHungryTask::BindFactory(DI::Container& container, const Engine::ITime& time) {
  container.BindFactory<AISecondaryInteractHungryTask, IHungryProvider&, float, float, IInteractableTarget&, IAIFacade&,
                        std::shared_ptr<Task>>(
      [&time](DI::Resolver& r, IHungryProvider& provider, float timeout, float interactionType,
              IInteractableTarget& target, IAIFacade& facade, std::shared_ptr<Task> task) {
        return std::make_unique<AISecondaryInteractHungryTask>(provider, timeout, interactionType, target, facade,
                                                      std::move(task), r.Resolve<DI::SignalBus>(), time);
      });
}

void AISecondaryInteractHungryTask::Stop(IAIFacade& aiFacade) {
  // The base goes first, so the provider is told when the worker already stands and the step no
  // longer runs.
  AISecondaryInteractTask::Stop(aiFacade);
  // The provider is known only by its hunger interface, so the cast asks at run time whether the
  // same object is also an interactable target; if not, it yields null and nobody is told.
  if (auto* provider = dynamic_cast<IInteractableTarget*>(&_provider)) provider->OnInteractionFinished(1);
}

}  // namespace Game::AI
