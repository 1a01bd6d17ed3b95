/*
 * Gives the worker handlers their pair of references, taken from the one AI facade of the scope.
 */
#include "workers/worker/Handlers/WorkerParts.h"

#include <string>

#include "kernel/Workers/IAIFacade.h"
#include "platform/di/ResolveError.h"
#include "platform/di/Resolver.h"
#include "workers/worker/IWorkerComponents.h"

namespace Game::Entities::Worker::Handlers {

WorkerParts WorkerParts::Resolve(DI::Resolver& resolver, const char* handler) {
  auto& facade = resolver.Resolve<Workers::IAIFacade>();
  // Both references in the result belong to this one object, so the facade has to outlive the
  // handlers that store them.
  auto* components = dynamic_cast<Workers::IWorkerComponents*>(&facade);
  if (!components)
    throw DI::ResolveError(std::string(handler) + " needs a worker facade with the worker's controller, model and view");
  return {facade, *components};
}

}  // namespace Game::Entities::Worker::Handlers
