#pragma once
#include <vector>

#include "kernel/Workers/IWorkerManager.h"
#include "platform/core/Object.h"
#include "platform/di/IDisposable.h"

namespace DI {
class SignalBus;
}
namespace Engine {
class GameObject;
}

namespace Game::Managers::WorkerManager {

// The level's registry of playing workers. Buildings and spells register the workers they make;
// everyone else asks it which workers take part. The worker templates and the searches by path
// come with the workers themselves.
class WorkerManager final : public IWorkerManager, public DI::IDisposable {
 public:
  explicit WorkerManager(DI::SignalBus& signalBus);

  void Dispose() override;

  // Appends the worker (no duplicate test), then fires WorkerCreatedSignal with it.
  void RegisterWorker(Entities::Workers::IWorker& worker);
  // Takes the worker's first entry out; nothing is fired.
  void RemoveWorker(Entities::Workers::IWorker& worker);

  std::vector<Entities::Workers::IWorker*> GetAllWorkers() const override;
  Entities::Workers::IWorker* GetWorker(Entities::Enums::EWorkerType workerType) const override;

 private:
  struct Entry {
    Entities::Workers::IWorker* Worker;
    // A worker's object can go before the level does; a gone worker no longer takes part.
    Engine::Handle<Engine::GameObject> Object;
  };

  DI::SignalBus& _signalBus;
  std::vector<Entry> _workers;
};

}  // namespace Game::Managers::WorkerManager
