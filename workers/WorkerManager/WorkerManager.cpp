/*
 * Keeps the registered workers in order of registration, each with a handle to its scene object.
 * The queries test that handle before they use the worker, so an entry whose object is gone is
 * passed over, though it stays stored until RemoveWorker or Dispose.
 */
#include "workers/WorkerManager/WorkerManager.h"

#include <algorithm>

#include "kernel/Workers/IWorker.h"
#include "kernel/Workers/Signals/WorkerCreatedSignal.h"
#include "platform/core/GameObject.h"
#include "platform/di/SignalBus.h"

namespace Game::Managers::WorkerManager {

WorkerManager::WorkerManager(DI::SignalBus& signalBus) : _signalBus(signalBus) {}

void WorkerManager::Dispose() { _workers.clear(); }

void WorkerManager::RegisterWorker(Entities::Workers::IWorker& worker) {
  // Stored before the signal is fired, so a listener that queries the manager already finds the
  // new worker.
  _workers.push_back({&worker, &worker.GetSceneObject()});
  _signalBus.Fire(Signals::WorkerCreatedSignal{&worker});
}

void WorkerManager::RemoveWorker(Entities::Workers::IWorker& worker) {
  auto it = std::find_if(_workers.begin(), _workers.end(), [&](const Entry& e) { return e.Worker == &worker; });
  if (it != _workers.end()) _workers.erase(it);
}

// The result is a separate vector, so a caller may register or remove workers while going through
// it.
std::vector<Entities::Workers::IWorker*> WorkerManager::GetAllWorkers() const {
  std::vector<Entities::Workers::IWorker*> workers;
  workers.reserve(_workers.size());
  for (const Entry& entry : _workers)
    if (entry.Object) workers.push_back(entry.Worker);
  return workers;
}

Entities::Workers::IWorker* WorkerManager::GetWorker(Entities::Enums::EWorkerType workerType) const {
  // With several workers of one type, the earliest registered whose object still exists is
  // returned.
  for (const Entry& entry : _workers)
    if (entry.Object && entry.Worker->GetWorkerType() == workerType) return entry.Worker;
  return nullptr;
}

}  // namespace Game::Managers::WorkerManager
