/*
 * Hands each direction change straight to the plain worker's view and adds nothing to it.
 */
#include "workers/kinds/AdditionalWorker/AdditionalWorkerView.h"

namespace Game::Entities::Worker::AdditionalWorker {

void AdditionalWorkerView::SetDirection(Workers::eDirection currentDirection) {
  WorkerView::SetDirection(currentDirection);
}

}  // namespace Game::Entities::Worker::AdditionalWorker
