/*
 * Uses the timeout itself as the counter, so a task object serves a single wait.
 */
#include "workers/ai/AITimeoutTask.h"

#include <memory>

#include "platform/core/Time.h"
#include "platform/di/Container.h"

namespace Game::AI {

void AITimeoutTask::BindFactory(DI::Container& container, const Engine::ITime& time) {
  container.BindFactory<AITimeoutTask, float>(
      [&time](DI::Resolver&, float timeout) { return std::make_unique<AITimeoutTask>(timeout, time); });
}

bool AITimeoutTask::Tick(Entities::Workers::IAIFacade&) {
  _timeout -= _time.DeltaTime();
  // Exactly 0 is not enough: 1 s in 0.5 s frames completes on the third tick.
  return _timeout < 0;
}

}  // namespace Game::AI
