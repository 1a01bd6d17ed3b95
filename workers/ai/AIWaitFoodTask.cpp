/*
 * Checks hunger on every tick and runs a short delay down only while the worker is fed.
 */
#include "workers/ai/AIWaitFoodTask.h"

#include <limits>
#include <memory>

#include "kernel/Workers/IHungryProvider.h"
#include "platform/core/Time.h"
#include "platform/di/Container.h"

namespace Game::AI {

using Entities::Workers::IHungryProvider;

void AIWaitFoodTask::BindFactory(DI::Container& container, const Engine::ITime& time) {
  container.BindFactory<AIWaitFoodTask, IHungryProvider&>(
      [&time](DI::Resolver&, IHungryProvider& provider) { return std::make_unique<AIWaitFoodTask>(provider, time); });
}

bool AIWaitFoodTask::Tick(Entities::Workers::IAIFacade&) {
  // Hunger returning midway does not restart the delay: with 0.1 s left, it resumes from 0.1.
  if (!_hungryProvider.IsHungry()) _delay -= _time.DeltaTime();
  return _delay < 0;
}

float AIWaitFoodTask::LastTime() const {
  // The largest float outweighs the other steps in the queue's sum.
  return _hungryProvider.IsHungry() ? std::numeric_limits<float>::max() : _delay;
}

}  // namespace Game::AI
