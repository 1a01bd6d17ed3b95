#pragma once
#include "workers/worker/Animation/WorkerAnimationController.h"

namespace DI {
class Container;
}

namespace Game::Entities::Worker::AdditionalWorker {

// The additional worker's animation: standing, it is turned to face the player on every frame,
// whatever turned it; it follows its walk only while walking, and coming home it keeps the way it
// faced.
class AdditionalWorkerAnimationController final : public Workers::WorkerAnimationController {
 public:
  using WorkerAnimationController::WorkerAnimationController;

  // As itself, the plain controller and their interfaces, single, built with the scope.
  static void Bind(DI::Container& container);

  void Tick() override;
};

}  // namespace Game::Entities::Worker::AdditionalWorker
