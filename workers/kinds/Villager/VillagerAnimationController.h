#pragma once
#include <memory>

#include "workers/worker/Animation/WorkerAnimationController.h"

namespace Engine {
class IRandom;
}

namespace Game::Entities::Worker::Villager {

// The villager's animation: each of its animators starts its idle at its own offset, so villagers
// standing side by side do not move in step.
class VillagerAnimationController final : public Workers::WorkerAnimationController {
 public:
  // The plain controller's collaborators, and the draws of the offsets.
  VillagerAnimationController(Workers::WorkerMovementController& workerMovementController, AnimatorList animators,
                              Workers::WorkerAnimatorEventListener& animatorEventListener, DI::SignalBus& signalBus,
                              Workers::WorkerModel& workerModel, Workers::IAIFacade& workerFacade,
                              Engine::IRandom& random);

  // As itself, the plain controller and their interfaces, single, built with the scope. The draws
  // come from the scope's IRandom, or, without one, from a generator of its own.
  static void Bind(DI::Container& container);

  // The plain start, then a fresh "idle_offset" from 0 to 1 (both included) for every animator.
  void Initialize() override;

 private:
  Animation::ParameterId _idleOffsetHash;
  Engine::IRandom& _random;
};

}  // namespace Game::Entities::Worker::Villager
