/*
 * Enters the building exactly as the base facade does, adding no step of its own.
 */
#include "workers/kinds/AdditionalWorker/AdditionalWorkerFacade.h"

namespace Game::Entities::Worker::AdditionalWorker {

void AdditionalWorkerFacade::WorkerEnter() { WorkerFacade::WorkerEnter(); }

}  // namespace Game::Entities::Worker::AdditionalWorker
