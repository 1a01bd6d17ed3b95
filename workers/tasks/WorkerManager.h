#pragma once
#include <vector>

#include "kernel/Workers/EWorkerState.h"
#include "kernel/Workers/IWorkerManager.h"
#include "kernel/Workers/IWorkerRegistry.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/di/IDisposable.h"
#include "platform/di/IInitializable.h"
#include "workers/worker/WorkerFacade.h"

namespace DI {
class SignalBus;
}
namespace Engine {
class GameObject;
}
namespace Game::Managers::PathService {
class IPathGraph;
}
namespace Game::Managers::TaskManager {
class ITaskTarget;
}

namespace Game::Managers::WorkerManager {

// The registry of the workers that take part in the level, in registration order: that order is
// the order of every search and decides every tie. It keeps no worker state of its own; it asks the
// workers. "Busy" is Busy or Waiting; GetFreeWorker and the last HasWorkers only leave out Busy.
// New workers come from the level's worker templates through the factory.
class WorkerManager final : public IWorkerManager,
                            public IWorkerRegistry,
                            public DI::IInitializable,
                            public DI::IDisposable {
 public:
  using IWorker = Entities::Workers::IWorker;
  using EWorkerType = Entities::Enums::EWorkerType;
  using EWorkerState = Entities::Enums::EWorkerState;

  // Without a factory no worker can be created.
  WorkerManager(Entities::Workers::WorkerFacade::Factory* workerFactory, PathService::IPathGraph& pathGraph,
                DI::SignalBus& signalBus);

  void Initialize() override {}
  // Empties the registry.
  void Dispose() override;

  // Appends the worker (no duplicate test), then fires WorkerCreatedSignal with it.
  void RegisterWorker(IWorker& worker) override;
  // Takes the worker's first entry out; nothing is fired.
  void RemoveWorker(IWorker& worker) override;
  // A new worker of the type from its template, not registered; null (and an error) when none can be
  // made.
  IWorker* CreateWorker(EWorkerType workerType) override;

  bool HasWorker(EWorkerType workerType) const;
  int GetWorkerCount(EWorkerType workerType) const;
  IWorker* GetWorker(EWorkerType workerType) const override;
  IWorker* GetWorker(EWorkerType workerType, EWorkerState workerState) const;
  IWorker* GetFreeWorker(EWorkerType workerType) const;
  std::vector<IWorker*> GetAllWorkers() const override;
  // The not-busy worker of the type with the shortest path to the position; null when none.
  IWorker* GetNearestWorker(EWorkerType workerType, Engine::Vec3 position) const;
  // The assignment rule: the worker of the type, among `workers` in their order, that can be at the
  // target soonest; a busy one counts with its remaining time when that is at most `lastTime`.
  IWorker* GetPriorityWorker(EWorkerType workerType, float lastTime, TaskManager::ITaskTarget& taskTarget,
                             const std::vector<IWorker*>& workers) const;
  // The same rule towards a position, over every registered worker, open paths only.
  IWorker* GetPriorityWorker(EWorkerType workerType, float lastTime, Engine::Vec3 position) const;
  bool HasWorkers(EWorkerType workerType, int count) const;
  bool HasWorkers(EWorkerType workerType, EWorkerState workerState, int count) const;
  bool HasFreeWorkers(EWorkerType workerType, int count) const;
  // At least `count` of the type that are not Busy or will be done within `lastTime`.
  bool HasWorkers(EWorkerType workerType, int count, float lastTime) const;

 private:
  struct Entry {
    IWorker* Worker;
    // A worker's object can go before the level does; a gone worker no longer takes part.
    Engine::Handle<Engine::GameObject> Object;
  };
  template <typename F>
  int Count(F&& match) const;
  template <typename F>
  IWorker* First(F&& match) const;

  Entities::Workers::WorkerFacade::Factory* _workerFactory;
  std::vector<Entry> _workers;
  PathService::IPathGraph& _pathGraph;
  DI::SignalBus& _signalBus;
};

}  // namespace Game::Managers::WorkerManager
