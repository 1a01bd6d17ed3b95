/*
 * Replaces the base building's creation, entry and exit steps, so that one entry runs the whole
 * round trip: the hero is listed inside, the enter signal fires, and the worker's own exit then
 * calls back into WorkerExit here, which takes it off the list.
 */
#include "objects/WorkerBuilding/HeroBuilding.h"

#include <algorithm>

#include <fmt/format.h>

#include "kernel/Workers/IWorker.h"
#include "objects/WorkerIcon/Signals/WorkerComponentSignals.h"
#include "platform/core/GameObject.h"

namespace Game::Entities::Interactable {

namespace ComponentSignals = Components::Signals;

void HeroBuilding::CreatedWorker(IWorker& worker) {
  // The count is read before the push, so the first hero is Hero0.
  worker.GetSceneObject().SetName(fmt::format("Hero{}", _workers.size()));
  _workers.push_back(&worker);
  GiveBoosterMultiplier(worker);
  FireWorkerSignal<ComponentSignals::WorkerCreatedSignal>(worker);
  worker.BuildingRegister(*this);
  WorkerEnter(worker);
  worker.WorkerExit();
}

void HeroBuilding::WorkerEnter(IWorker& worker) {
  AddInside(worker);
  worker.WorkerEnter();
  FireWorkerSignal<ComponentSignals::WorkerEnterSignal>(worker);
  worker.WorkerExit();
}

void HeroBuilding::WorkerExit(IWorker& worker) {
  std::erase(_workersInBuilding, &worker);
  FireWorkerSignal<ComponentSignals::WorkerExitSignal>(worker);
}

}  // namespace Game::Entities::Interactable
