/*
 * Wraps a callable as a task that calls it with the worker's facade on start.
 */
#include "workers/ai/AIFunctionTask.h"

#include <memory>
#include <utility>

#include "platform/di/Container.h"

namespace Game::AI {

void AIFunctionTask::BindFactory(DI::Container& container) {
  container.BindFactory<AIFunctionTask, Action>(
      [](DI::Resolver&, Action action) { return std::make_unique<AIFunctionTask>(std::move(action)); });
}

void AIFunctionTask::Start(Entities::Workers::IAIFacade& aiFacade) {
  AITask::Start(aiFacade);
  // Calling an empty std::function would throw, so it is skipped.
  if (_action) _action(aiFacade);
}

}  // namespace Game::AI
