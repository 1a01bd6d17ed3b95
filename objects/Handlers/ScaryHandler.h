#pragma once
#include "kernel/Helpers/Timer.h"
#include "platform/di/ITickable.h"

namespace DI {
class Container;
}
namespace Engine {
class ITime;
}
namespace Game::Managers::WorkerManager {
class IWorkerManager;
}
namespace Game::Entities::Interactable::Interfaces {
class IScaryProvider;
}

namespace Game::Entities::Interactable::Handlers {

// Frightens the workers who come near a scary object (a moving enemy while it walks): every tenth
// of a second while the object is scary, the first worker within its radius, in the plane, runs
// home; one worker at a time.
class ScaryHandler final : public DI::ITickable {
 public:
  static constexpr float Period = 0.1f;

  // The workers, the object and the clock must outlive the handler.
  ScaryHandler(const Managers::WorkerManager::IWorkerManager& workerManager, const Interfaces::IScaryProvider& scary,
               const Engine::ITime& time);

  // Binds the handler in the scary object's scope, made when the scope's tick list gathers it;
  // nothing in a scope without the level's workers.
  static void Bind(DI::Container& container, const Engine::ITime& time);

  void Tick() override;

 private:
  void ScareTheFirstWorkerNear();

  const Managers::WorkerManager::IWorkerManager& _workerManager;
  const Interfaces::IScaryProvider& _scary;
  Helpers::Timer _timer;
};

}  // namespace Game::Entities::Interactable::Handlers
