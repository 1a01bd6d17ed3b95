#pragma once

namespace DI {
class Resolver;
}
namespace Game::Entities::Workers {
class IAIFacade;
class IWorkerComponents;
}  // namespace Game::Entities::Workers

namespace Game::Entities::Worker::Handlers {

// The worker's facade as its handlers reach it: as the AI steps see it, and its own parts.
struct WorkerParts {
  Workers::IAIFacade& Facade;
  Workers::IWorkerComponents& Components;

  // The scope's IAIFacade, which must be a worker of the usual parts: else a DI::ResolveError naming
  // the handler that needs it.
  static WorkerParts Resolve(DI::Resolver& resolver, const char* handler);
};

}  // namespace Game::Entities::Worker::Handlers
