/*
 * Shows when a worker could be dropped into the object, using the base's flags and one of its own:
 * whether a way leads from the object to the building of its worker type. A second path
 * subscription, beside the base's, refreshes that flag. In the droppable state CheckOutline
 * applies its own rule and GetWorkerCount lowers the demand to one worker; in other states both
 * hand over to the base.
 */
#include "objects/OutlineHandler/DroppableProducingOutlineHandler.h"

#include <memory>

#include "kernel/FXOutline/IFXOutlineManager.h"
#include "kernel/Interactable/IBalanceSettingsProvider.h"
#include "kernel/Interactable/IDroppableTarget.h"
#include "kernel/Interactable/IOutlineProvider.h"
#include "kernel/Interactable/IWorkerHandlerProvider.h"
#include "kernel/Path/Signals/PathChangedSignal.h"
#include "kernel/Settings/BalanceSettings.h"
#include "kernel/Tasks/ITaskTarget.h"
#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"
#include "rules/BuildingManager/BuildingManager.h"
#include "rules/BuildingManager/Interfaces/IWorkerProviderBuilding.h"
#include "rules/ResourceManager/ResourceManager.h"
#include "workers/tasks/TaskManager.h"
#include "workers/tasks/WorkerManager.h"

namespace Game::Entities::Interactable::Handlers {

using Managers::PathService::Signals::PathChangedSignal;

DroppableProducingOutlineHandler::DroppableProducingOutlineHandler(
    DI::SignalBus* signalBus, Interfaces::IOutlineProvider& outlineProvider, Effects::IFXOutlineManager* outlineManager,
    Interfaces::IBalanceSettingsProvider& balanceSettingsProvider,
    Managers::ResourceManager::ResourceManager* resourceManager, Managers::WorkerManager::WorkerManager* workerManager,
    Managers::TaskManager::TaskManager* taskManager, IDroppableTarget* droppableTarget,
    Managers::BuildingManager::BuildingManager* buildingManager)
    : OutlineHandler(signalBus, outlineProvider, outlineManager, balanceSettingsProvider, resourceManager,
                     workerManager, taskManager, droppableTarget),
      _buildingManager(buildingManager) {}

void DroppableProducingOutlineHandler::Bind(DI::Container& container) {
  // The tuple's values follow the eight collaborators in the constructor call, so the building
  // manager must stay the ninth parameter. It may be null.
  BindHandler<DroppableProducingOutlineHandler>(container, [](DI::Resolver& r) {
    return std::make_tuple(r.TryResolve<Managers::BuildingManager::BuildingManager>());
  });
}

void DroppableProducingOutlineHandler::Initialize() {
  OutlineHandler::Initialize();
  // The base has its own subscription to this signal, for the workers' way. Each of the two
  // handlers sets its flag and then recomputes, so once both have run the outline rests on both
  // new values, whichever was called first.
  if (_signalBus && _signalBus->IsDeclared<PathChangedSignal>())
    _pathChanged = _signalBus->Subscribe<PathChangedSignal>([this] { OnPathAvailable(); });
}

void DroppableProducingOutlineHandler::Dispose() {
  OutlineHandler::Dispose();
  // This subscription lies outside the base's array, so the base's Dispose does not release it.
  _pathChanged = {};
}

void DroppableProducingOutlineHandler::OnPathAvailable() {
  // The flag stays false when either manager is missing, and the droppable rule then keeps the
  // outline hidden. It also starts false, so in that state nothing shows before the first path
  // change.
  _isPathToHome = false;
  if (_taskManager && _buildingManager) {
    auto* home = dynamic_cast<Managers::TaskManager::ITaskTarget*>(
        _buildingManager->GetBuildingForWorkerType(GetWorkerType()));
    _isPathToHome = _taskManager->CheckPathAvailableFromBuild(*_taskTarget, home);
  }
  CheckOutline();
}

bool DroppableProducingOutlineHandler::IsInDroppableState() const {
  return _droppableTarget && _droppableTarget->IsDroppableState();
}

void DroppableProducingOutlineHandler::CheckOutline() {
  if (!IsInDroppableState()) {
    OutlineHandler::CheckOutline();
    return;
  }
  if (!_outlineManager) return;
  const auto* held = dynamic_cast<const Interfaces::IWorkerHandlerProvider*>(&_outlineProvider);
  const auto* settings = _balanceSettingsProvider.GetBalanceSettings();
  // Without settings the room is 0 and the outline stays hidden. With a WorkerCount of 2, one
  // worker held still allows green, two hide it. The light, the resources flag and a created task
  // play no part in this rule.
  const int room = settings ? settings->WorkerCount : 0;
  const bool shown = _outlineProvider.IsShowingOutline() && _isPathAvailable && _isWorkerPathAvailable &&
                     _isPathToHome && _isWorkerAvailable && !_isDraged && (held ? held->GetCurrentWorkerCount() : 0) < room;
  if (shown)
    _outlineManager->Show(_outlineProvider, Effects::EOutlineType::Green);
  else
    _outlineManager->Hide(_outlineProvider);
}

// CheckWorkerAvailable asks for this number: with a WorkerCount of 3, one worker will do in the
// droppable state, while the other states need three.
int DroppableProducingOutlineHandler::GetWorkerCount() {
  return IsInDroppableState() ? 1 : OutlineHandler::GetWorkerCount();
}

}  // namespace Game::Entities::Interactable::Handlers
