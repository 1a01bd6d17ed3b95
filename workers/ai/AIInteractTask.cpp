/*
 * Turns timed work into start, finish and cancel notices for the object. The countdown and the
 * worker's side of the job come from AITimedWork; this class adds a flag, set by Tick when time
 * runs out, which tells Stop whether the object has already heard its ending.
 */
#include "workers/ai/AIInteractTask.h"

#include "kernel/Interactable/IInteractableTarget.h"
#include "kernel/Workers/IAIFacade.h"
#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"

namespace Game::AI {

using Entities::Interactable::IInteractableTarget;
using Entities::Workers::IAIFacade;
using Managers::TaskManager::Task;

void AIInteractTask::BindFactory(DI::Container& container, const Engine::ITime& time) {
  container.BindFactory<AIInteractTask, float, float, IInteractableTarget&, IAIFacade&, std::shared_ptr<Task>>(
      [&time](DI::Resolver& r, float timeout, float interactionType, IInteractableTarget& target, IAIFacade& facade,
              std::shared_ptr<Task> task) {
        return std::make_unique<AIInteractTask>(timeout, interactionType, target, facade, std::move(task),
                                                r.Resolve<DI::SignalBus>(), time);
      });
}

AIInteractTask::AIInteractTask(float timeout, float interactionType, IInteractableTarget& target, IAIFacade&,
                               std::shared_ptr<Task> task, DI::SignalBus& signalBus, const Engine::ITime& time)
    : AITimedWork(timeout, interactionType, target, std::move(task), signalBus, time) {}

void AIInteractTask::Start(IAIFacade& aiFacade) {
  StartWork(aiFacade);
  // Cleared on each start, so a finish from an earlier run cannot hide the cancellation of this
  // one.
  _normalStop = false;
  if (IInteractableTarget* target = Target()) target->OnInteractionStarted();
}

bool AIInteractTask::Tick(IAIFacade&) {
  if (!CountDown()) return false;
  // Set before the object is told, so if its handler stops this task, Stop does not add a
  // cancellation to the finish.
  _normalStop = true;
  if (IInteractableTarget* target = Target()) target->OnInteractionFinished(1);
  return true;
}

// Stop also follows a normal finish; then the flag is true and only StopWork runs.
void AIInteractTask::Stop(IAIFacade& aiFacade) {
  if (!_normalStop)
    if (IInteractableTarget* target = Target()) target->OnInteractionCancelled();
  StopWork(aiFacade);
}

}  // namespace Game::AI
