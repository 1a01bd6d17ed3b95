/*
 * Plays a worker building that makes one worker at scene start and then orders work on a named
 * object at a fixed interval. Construct gathers the managers, OnStart creates and houses the
 * worker, and Update pushes tasks. The remaining methods keep two lists of borrowed pointers: the
 * workers that belong to the house and those now inside it.
 */
#include "workers/demo/PlaceholderHouse.h"

#include <algorithm>

#include "kernel/GameManager/IGameManager.h"
#include "kernel/Interactable/IInteractableTarget.h"
#include "kernel/Tasks/ITaskTarget.h"
#include "kernel/Workers/IWorker.h"
#include "kernel/Workers/IWorkerRegistry.h"
#include "platform/core/FieldReader.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/di/Resolver.h"
#include "rules/BuildingManager/BuildingManager.h"
#include "workers/tasks/TaskManager.h"

namespace Game::Entities::Workers {

void PlaceholderHouse::Load(PlaceholderHouse& house, const Engine::FieldReader& fields) {
  house.Order = fields.String("Order", house.Order);
  house.OrderEverySeconds = fields.Float("OrderEverySeconds", house.OrderEverySeconds);
}

// Everything is resolved optionally, so the house also loads in a scope without these managers.
// OnStart and Update test the pointers before using them.
void PlaceholderHouse::Construct(DI::Resolver& resolver) {
  _registry = resolver.TryResolve<Managers::WorkerManager::IWorkerRegistry>();
  _tasks = resolver.TryResolve<Managers::TaskManager::TaskManager>();
  _gameManager = resolver.TryResolve<Managers::GameManager::IGameManager>();
  if (auto* buildings = resolver.TryResolve<Managers::BuildingManager::BuildingManager>())
    buildings->RegisterBuilding(*this);
}

std::vector<Engine::Vec3> PlaceholderHouse::GetWorkerPositions() const { return {GetGameObject().Position()}; }

Engine::Vec3 PlaceholderHouse::GetWorkerPosition(int) const { return GetGameObject().Position(); }

Engine::Vec3 PlaceholderHouse::GetWorkerPosition(const IWorker&) const { return GetGameObject().Position(); }

void PlaceholderHouse::OnStart() {
  // Looked up once by name and kept as a handle, which Update asks again on each order.
  if (!Order.empty()) _order = GetGameObject().GetWorld().FindByName(Order);
  if (!_registry) return;
  IWorker* worker = _registry->CreateWorker(Enums::EWorkerType::Worker);
  if (!worker) return;
  worker->GetSceneObject().SetPosition(GetGameObject().Position());
  // Registration comes before entering, so the worker is given its building before it is told to
  // go in.
  RegisteredWorker(*worker);
  WorkerEnter(*worker);
  // The scene has no briefing: play begins now, so the worker comes into play as in a level.
  if (_gameManager) _gameManager->ChangeState(Managers::GameManager::GameState::Gameplay);
}

void PlaceholderHouse::Update() {
  // The field starts at 1, so the first order falls about one second in and later ones follow
  // OrderEverySeconds.
  _untilOrder -= GetGameObject().GetWorld().Time().DeltaTime();
  if (_untilOrder > 0) return;
  // Set anew before the checks below, so a missing object is tried again only after a full period,
  // not on the next frame.
  _untilOrder = OrderEverySeconds;
  Engine::GameObject* object = _order.Get();
  if (!_tasks || !object) return;
  for (auto* target : object->GetAll<Managers::TaskManager::ITaskTarget>()) {
    auto* interactable = dynamic_cast<Interactable::IInteractableTarget*>(target);
    // A target that is not an IInteractableTarget has no such condition and is always considered.
    if (interactable && !interactable->IsInteractable()) continue;
    if (_tasks->CheckTaskNotDuplicated(*target)) _tasks->TryPushTask(*target, false);
  }
}

void PlaceholderHouse::WorkerEnter(IWorker& worker) {
  // Entering twice must not list the worker twice, or WorkerInBuildingCount would be too high. The
  // worker itself is told each time.
  if (std::find(_inside.begin(), _inside.end(), &worker) == _inside.end()) _inside.push_back(&worker);
  worker.WorkerEnter();
}

void PlaceholderHouse::WorkerExit(IWorker& worker) { std::erase(_inside, &worker); }

void PlaceholderHouse::RegisteredWorker(IWorker& worker) {
  _workers.push_back(&worker);
  worker.BuildingRegister(*this);
}

// Leaves both lists, so a worker unregistered while inside is no longer counted in the building
// either.
void PlaceholderHouse::UnregisteredWorker(IWorker& worker) {
  std::erase(_workers, &worker);
  std::erase(_inside, &worker);
}

}  // namespace Game::Entities::Workers
