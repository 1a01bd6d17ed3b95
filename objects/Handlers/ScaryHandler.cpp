/*
 * Checks on a timer whether a worker stands within the scary object's radius and frightens the
 * first one found. Tick gates on the object being scary, and the scan reads position and radius
 * anew each time, so a moving object is followed.
 */
#include "objects/Handlers/ScaryHandler.h"

#include <memory>

#include "kernel/Producers/IScaryProvider.h"
#include "kernel/Workers/IWorker.h"
#include "kernel/Workers/IWorkerManager.h"
#include "platform/core/GameObject.h"
#include "platform/di/Container.h"

namespace Game::Entities::Interactable::Handlers {

ScaryHandler::ScaryHandler(const Managers::WorkerManager::IWorkerManager& workerManager,
                           const Interfaces::IScaryProvider& scary, const Engine::ITime& time)
    : _workerManager(workerManager), _scary(scary), _timer(Period, -1, &time) {}

void ScaryHandler::Bind(DI::Container& container, const Engine::ITime& time) {
  if (!container.HasBinding<Managers::WorkerManager::IWorkerManager>()) return;
  const Engine::ITime* clock = &time;
  container.BindInterfacesAndSelfTo<ScaryHandler, DI::ITickable>()
      .FromMethod([clock](DI::Resolver& r) {
        return std::make_unique<ScaryHandler>(r.Resolve<Managers::WorkerManager::IWorkerManager>(),
                                              r.Resolve<Interfaces::IScaryProvider>(), *clock);
      })
      .AsSingle();
}

void ScaryHandler::Tick() {
  // The timer is ticked only while the object is scary.
  if (!_scary.IsScary()) return;
  if (_timer.Tick(-1)) ScareTheFirstWorkerNear();
}

void ScaryHandler::ScareTheFirstWorkerNear() {
  const Engine::Vec2 centre = _scary.GetScaryPosition().XY();
  const float radius = _scary.GetScaryRadius();
  // First means first in the manager's list, not the nearest. The radius itself counts as near:
  // with radius 2, a worker at distance 2 is scared and one at 2.1 is skipped.
  for (Workers::IWorker* worker : _workerManager.GetAllWorkers()) {
    if (!worker) continue;
    if ((worker->GetSceneObject().Position().XY() - centre).Length() > radius) continue;
    worker->Scary();
    return;
  }
}

}  // namespace Game::Entities::Interactable::Handlers
