#pragma once
#include "workers/worker/WorkerController.h"

namespace Game::Entities::Worker::Villager {

// The villager's controller: spells and boosters make it walk faster but never work faster, and
// at the end of a won level it simply goes on with what it is doing.
class VillagerController final : public Workers::WorkerController {
 public:
  using WorkerController::WorkerController;

  // As itself, the plain controller and their interfaces, single, with `goHomeTimeout`.
  static void Bind(DI::Container& container, float goHomeTimeout, Engine::ILog& log);

  // Ignored: the work speed stays, and no work hears of it.
  void SetSpeedMultiplier(float multiplier) override;
  // Lets its animation run on through the pause; its task and queue are left as they are.
  void StartExitSequence(Engine::GameObject* target) override;
};

}  // namespace Game::Entities::Worker::Villager
