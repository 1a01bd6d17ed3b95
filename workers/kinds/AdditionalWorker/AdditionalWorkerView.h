#pragma once
#include "workers/worker/WorkerView.h"

namespace Game::Entities::Worker::AdditionalWorker {

// The additional worker's drawing: the plain worker's three poses and mirroring.
class AdditionalWorkerView final : public Workers::WorkerView {
 public:
  void SetDirection(Workers::eDirection currentDirection) override;
};

}  // namespace Game::Entities::Worker::AdditionalWorker
