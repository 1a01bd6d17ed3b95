#pragma once
#include "workers/worker/WorkerInstaller.h"

namespace Game::Entities::Worker::Villager {

// The villager's template: the plain worker's, with the villager's controller and animation.
class VillagerInstaller final : public Workers::WorkerInstaller {
 public:
  using WorkerInstaller::WorkerInstaller;

 protected:
  void BindWorkerController(DI::Container& container) override;
  void BindWorkerView(DI::Container& container) override;
};

}  // namespace Game::Entities::Worker::Villager
