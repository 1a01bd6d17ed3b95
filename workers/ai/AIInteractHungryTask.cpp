/*
 * Extends the timed work of AIInteractTask with a second party, the hunger provider. Start and
 * Tick are inherited, so only the ending differs.
 */
#include "workers/ai/AIInteractHungryTask.h"

#include "kernel/Interactable/IInteractableTarget.h"
#include "kernel/Workers/IHungryProvider.h"
#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"

namespace Game::AI {

using Entities::Interactable::IInteractableTarget;
using Entities::Workers::IAIFacade;
using Entities::Workers::IHungryProvider;
using Managers::TaskManager::Task;

void AIInteractHungryTask::BindFactory(DI::Container& container, const Engine::ITime& time) {
  container.BindFactory<AIInteractHungryTask, IHungryProvider&, float, float, IInteractableTarget&, IAIFacade&,
                        std::shared_ptr<Task>>(
      [&time](DI::Resolver& r, IHungryProvider& hungryProvider, float timeout, float interactionType,
              IInteractableTarget& target, IAIFacade& facade, std::shared_ptr<Task> task) {
        return std::make_unique<AIInteractHungryTask>(hungryProvider, timeout, interactionType, target, facade,
                                                      std::move(task), r.Resolve<DI::SignalBus>(), time);
      });
}

// The base runs first: when work is cut short, the main target hears its cancellation before the
// provider hears a finish. The provider gets that finish after completed and interrupted work
// alike.
void AIInteractHungryTask::Stop(IAIFacade& aiFacade) {
  AIInteractTask::Stop(aiFacade);
  // Casts across to another interface; null, and so no call, when the provider is not an
  // interactable object.
  if (auto* provider = dynamic_cast<IInteractableTarget*>(&_hungryProvider)) provider->OnInteractionFinished(1);
}

}  // namespace Game::AI
