/*
 * Shows one figure for each worker inside the building and moves the whole group to the building's
 * current stage. Construct takes the figures and subscribes; worker signals lead to a full recount
 * in OnWorkerUpdated, state signals to a new parent in OnStateChanged. Dispose ends the listening.
 */
#include "objects/Components/WorkerCounter.h"

#include <algorithm>

#include "kernel/Interactable/IState.h"
#include "kernel/Interactable/Signals/ObjectSignals.h"
#include "objects/WorkerBuilding/WorkerBuilding.h"
#include "objects/WorkerIcon/Signals/WorkerComponentSignals.h"
#include "platform/core/GameObject.h"
#include "platform/di/Resolver.h"
#include "platform/di/SignalBus.h"
#include "platform/skeleton/SkeletalView.h"

namespace Game::Entities::Interactable::Components {

void WorkerCounter::Construct(DI::Resolver& resolver) {
  auto* parts = resolver.TryResolve<Parts>();
  auto* bus = resolver.TryResolve<DI::SignalBus>();
  if (!parts || !bus) return;
  _skeletonAnimations = parts->Figures;
  // Null when the controller in scope is not a WorkerBuilding; the counter then shows no figures
  // and finds no stage.
  _workerBuilding = dynamic_cast<WorkerBuilding*>(resolver.TryResolve<StateController>());
  if (bus->IsDeclared<Signals::WorkerEnterSignal>() && bus->IsDeclared<Signals::WorkerExitSignal>()) {
    _subscriptions.push_back(bus->Subscribe<Signals::WorkerEnterSignal>([this] { OnWorkerUpdated(); }));
    _subscriptions.push_back(bus->Subscribe<Signals::WorkerExitSignal>([this] { OnWorkerUpdated(); }));
  }
  if (bus->IsDeclared<Interactable::Signals::StateChangedSignal>())
    _subscriptions.push_back(bus->Subscribe<Interactable::Signals::StateChangedSignal>([this] { OnStateChanged(); }));
  OnWorkerUpdated();
}

// The callbacks hold a bare this, so the subscriptions must not outlive the counter.
void WorkerCounter::Dispose() { _subscriptions.clear(); }

void WorkerCounter::OnWorkerUpdated() {
  for (auto* figure : _skeletonAnimations) figure->GetGameObject().SetActive(false);
  const int inside = _workerBuilding ? _workerBuilding->WorkerInBuildingCount() : 0;
  // More workers inside than figures: every figure shows.
  const size_t shown = std::min(_skeletonAnimations.size(), static_cast<size_t>(std::max(inside, 0)));
  for (size_t i = 0; i < shown; ++i) _skeletonAnimations[i]->GetGameObject().SetActive(true);
}

void WorkerCounter::OnStateChanged() {
  IState* current = _workerBuilding ? _workerBuilding->GetCurrentState() : nullptr;
  Engine::GameObject* stage = current ? current->GetGameObject() : nullptr;
  GetGameObject().SetParent(stage, false);
}

}  // namespace Game::Entities::Interactable::Components
