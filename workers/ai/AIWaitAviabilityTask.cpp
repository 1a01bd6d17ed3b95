/*
 * Polls the object's state on each tick and stores nothing, so the step completes on its first
 * tick if the object is not in the pre-last state by then.
 */
#include "workers/ai/AIWaitAviabilityTask.h"

#include <memory>

#include "kernel/Interactable/IStateController.h"
#include "platform/di/Container.h"

namespace Game::AI {

using Entities::Interactable::IStateController;

void AIWaitAviabilityTask::BindFactory(DI::Container& container) {
  container.BindFactory<AIWaitAviabilityTask, IStateController&>(
      [](DI::Resolver&, IStateController& target) { return std::make_unique<AIWaitAviabilityTask>(target); });
}

bool AIWaitAviabilityTask::Tick(Entities::Workers::IAIFacade&) { return !_target.IsPreLastState(); }

}  // namespace Game::AI
