#pragma once
#include "workers/worker/WorkerFacade.h"

namespace Game::Entities::Worker::AdditionalWorker {

// The facade of the worker the additional-worker spell brings into the level. It goes into its
// building as any worker does.
class AdditionalWorkerFacade final : public Workers::WorkerFacade {
 public:
  // Hidden, in the building, not clickable.
  void WorkerEnter() override;
};

}  // namespace Game::Entities::Worker::AdditionalWorker
