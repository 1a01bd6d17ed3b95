/*
 * Turns the shared timed work into a queue step by forwarding Start, Tick and Stop to StartWork,
 * CountDown and StopWork of the base. Nothing is added on the way, so the object gets no started
 * or finished call from here.
 */
#include "workers/ai/AISecondaryInteractTask.h"

#include "kernel/Interactable/IInteractableTarget.h"
#include "kernel/Workers/IAIFacade.h"
#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"

namespace Game::AI {

using Entities::Interactable::IInteractableTarget;
using Entities::Workers::IAIFacade;
using Managers::TaskManager::Task;

void AISecondaryInteractTask::BindFactory(DI::Container& container, const Engine::ITime& time) {
  container.BindFactory<AISecondaryInteractTask, float, float, IInteractableTarget&, IAIFacade&, std::shared_ptr<Task>>(
      [&time](DI::Resolver& r, float timeout, float interactionType, IInteractableTarget& target, IAIFacade& facade,
              std::shared_ptr<Task> task) {
        // The bus is looked up each time a task is created, not when the factory is bound, while
        // the clock is the one captured by reference at binding.
        return std::make_unique<AISecondaryInteractTask>(timeout, interactionType, target, facade, std::move(task),
                                                         r.Resolve<DI::SignalBus>(), time);
      });
}

AISecondaryInteractTask::AISecondaryInteractTask(float timeout, float interactionType, IInteractableTarget& target,
                                                 IAIFacade&, std::shared_ptr<Task> task, DI::SignalBus& signalBus,
                                                 const Engine::ITime& time)
    : AITimedWork(timeout, interactionType, target, std::move(task), signalBus, time) {}

void AISecondaryInteractTask::Start(IAIFacade& aiFacade) { StartWork(aiFacade); }

bool AISecondaryInteractTask::Tick(IAIFacade&) { return CountDown(); }

// Takes the same path whether the time ran out or the step was cut short.
void AISecondaryInteractTask::Stop(IAIFacade& aiFacade) { StopWork(aiFacade); }

}  // namespace Game::AI
