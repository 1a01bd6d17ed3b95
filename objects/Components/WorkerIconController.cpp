/*
 * Keeps a row of icons, one per worker, taken from a fixed set found by the installer. Four worker
 * signals lead to the handlers, which take, free, light or dim an icon and then call SortIcons to
 * reorder and place the row. _dictionary is the shared state: its pairs say which icon is taken,
 * and their order is the order on screen.
 */
#include "objects/Components/WorkerIconController.h"

#include <algorithm>
#include <deque>

#include "kernel/Workers/IWorker.h"
#include "objects/Components/WorkerIcon.h"
#include "objects/WorkerBuilding/WorkerBuilding.h"
#include "objects/WorkerIcon/Signals/WorkerComponentSignals.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/di/Resolver.h"
#include "platform/di/SignalBus.h"

namespace Game::Entities::Interactable::Components {

void WorkerIconController::Construct(DI::Resolver& resolver) {
  auto* parts = resolver.TryResolve<Parts>();
  auto* bus = resolver.TryResolve<DI::SignalBus>();
  // Only WorkerCreatedSignal is checked here, so a bus that declares it is expected to declare the
  // other three subscribed below as well.
  if (!parts || !bus || !bus->IsDeclared<Signals::WorkerCreatedSignal>()) return;
  _workerIcons = parts->Icons;
  _workerBuilding = dynamic_cast<WorkerBuilding*>(resolver.TryResolve<StateController>());
  // Hides every icon until a worker takes it.
  for (WorkerIcon* icon : _workerIcons) icon->Unvisible();
  // The handler names do not follow the signal names: removed leads to OnWorkerExit and created to
  // OnWorkerEnter, while the exit and enter signals only dim and light an icon through
  // OnWorkerBusy and OnWorkerFree.
  _subscriptions.push_back(bus->Subscribe<Signals::WorkerRemovedSignal>(
      [this](const Signals::WorkerRemovedSignal& s) { OnWorkerExit(s.Worker); }));
  _subscriptions.push_back(bus->Subscribe<Signals::WorkerCreatedSignal>(
      [this](const Signals::WorkerCreatedSignal& s) { OnWorkerEnter(s.Worker); }));
  _subscriptions.push_back(bus->Subscribe<Signals::WorkerExitSignal>(
      [this](const Signals::WorkerExitSignal& s) { OnWorkerBusy(s.Worker); }));
  _subscriptions.push_back(bus->Subscribe<Signals::WorkerEnterSignal>(
      [this](const Signals::WorkerEnterSignal& s) { OnWorkerFree(s.Worker); }));
}

WorkerIcon* WorkerIconController::IconOf(const Workers::IWorker* worker) const {
  for (const auto& [owner, icon] : _dictionary)
    if (owner == worker) return icon;
  return nullptr;
}

std::vector<Workers::IWorker*> WorkerIconController::Row() const {
  std::vector<Workers::IWorker*> row;
  for (const auto& entry : _dictionary) row.push_back(entry.first);
  return row;
}

WorkerIcon* WorkerIconController::GetUnusedIcon() const {
  for (WorkerIcon* icon : _workerIcons) {
    // An icon is taken only while a pair in _dictionary holds it, so erasing the pair is enough to
    // free it.
    const bool used = std::any_of(_dictionary.begin(), _dictionary.end(),
                                  [icon](const auto& entry) { return entry.second == icon; });
    if (!used) return icon;
  }
  return nullptr;
}

void WorkerIconController::OnWorkerEnter(Workers::IWorker* worker) {
  if (!worker) return;
  // A worker already in the row is only lit again, so a repeated signal adds no second pair.
  if (WorkerIcon* icon = IconOf(worker)) {
    icon->Enable();
  } else if (WorkerIcon* spare = GetUnusedIcon()) {
    // The size before the insertion is the index of the new last place: with two workers in the
    // row the third gets position 2. SortIcons may move it straight after.
    const Engine::Vec3 at = _workerBuilding ? _workerBuilding->GetPositionWorkerIcon(static_cast<int>(_dictionary.size()))
                                            : GetGameObject().Position();
    spare->SetParametrs(at, worker->GetIconStack());
    // A reused icon can still carry State Disable from its last worker, so it is lit before
    // SortIcons reads the state.
    spare->Enable();
    _dictionary.emplace_back(worker, spare);
  } else if (!_warnedNoIcon) {
    // The worker goes without an icon; said once per building.
    _warnedNoIcon = true;
    Engine::GameObject* building = _workerBuilding ? &_workerBuilding->GetGameObject() : &GetGameObject();
    GetGameObject().GetWorld().Log().Warning("WorkerIconController: the building " + building->Path() + " has no spare worker icon for " +
                  worker->GetSceneObject().Name() + "; the worker has none");
  }
  SortIcons();
}

void WorkerIconController::OnWorkerExit(Workers::IWorker* worker) {
  auto found = std::find_if(_dictionary.begin(), _dictionary.end(),
                            [worker](const auto& entry) { return entry.first == worker; });
  if (found != _dictionary.end()) {
    // The icon must be hidden before the erase, which destroys the pair that found points to.
    found->second->Unvisible();
    _dictionary.erase(found);
  }
  SortIcons();
}

void WorkerIconController::OnWorkerBusy(Workers::IWorker* worker) {
  if (WorkerIcon* icon = IconOf(worker)) {
    icon->Disable();
    SortIcons();
  }
}

void WorkerIconController::OnWorkerFree(Workers::IWorker* worker) {
  if (WorkerIcon* icon = IconOf(worker)) {
    icon->Enable();
    SortIcons();
  }
}

// Rebuilds the order from each icon's State, then places every icon by its new index. Lit icons
// come out in the reverse of their former order: from A lit, B dimmed, C lit the row becomes C, A,
// B. Dimmed ones keep their order among themselves.
void WorkerIconController::SortIcons() {
  // Each lit entry goes to the front as it is met, every other one to the back.
  std::deque<std::pair<Workers::IWorker*, WorkerIcon*>> order;
  for (const auto& entry : _dictionary) {
    if (entry.second->State == WorkerIcon::EState::Enable)
      order.push_front(entry);
    else
      order.push_back(entry);
  }
  _dictionary.assign(order.begin(), order.end());
  for (size_t i = 0; i < _dictionary.size(); ++i) {
    const Engine::Vec3 at = _workerBuilding ? _workerBuilding->GetPositionWorkerIcon(static_cast<int>(i))
                                            : GetGameObject().Position();
    _dictionary[i].second->SetPosition(at);
  }
}

}  // namespace Game::Entities::Interactable::Components
