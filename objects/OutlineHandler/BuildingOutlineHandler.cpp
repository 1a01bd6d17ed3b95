/*
 * Picks a building's outline colour from the condition flags the base handler keeps, together with
 * the object's current state and the stock. Signals arrive through the base's subscriptions, whose
 * handlers call the CheckOutline overridden here. The colour is worked out afresh on each call and
 * nothing of it is stored.
 */
#include "objects/OutlineHandler/BuildingOutlineHandler.h"

#include <memory>
#include <vector>

#include "kernel/FXOutline/IFXOutlineManager.h"
#include "kernel/Interactable/IBalanceSettingsProvider.h"
#include "kernel/Interactable/IDroppableTarget.h"
#include "kernel/Interactable/IOutlineProvider.h"
#include "kernel/Interactable/IStateController.h"
#include "kernel/Interfaces/ResourceStack.h"
#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"
#include "rules/ResourceManager/ResourceManager.h"
#include "workers/tasks/TaskManager.h"
#include "workers/tasks/WorkerManager.h"

namespace Game::Entities::Interactable::Handlers {

// Binds under the base type, so resolving OutlineHandler in this scope gives the building variant.
// What comes from TryResolve may be null; the outline provider, the settings provider and the
// state controller are taken as references.
void BuildingOutlineHandler::Bind(DI::Container& container) {
  container.Bind<OutlineHandler>()
      .FromMethod([](DI::Resolver& r) {
        return std::make_unique<BuildingOutlineHandler>(
            r.TryResolve<DI::SignalBus>(), r.Resolve<Interfaces::IOutlineProvider>(),
            r.TryResolve<Effects::IFXOutlineManager>(), r.Resolve<Interfaces::IBalanceSettingsProvider>(),
            r.TryResolve<Managers::ResourceManager::ResourceManager>(),
            r.TryResolve<Managers::WorkerManager::WorkerManager>(), r.TryResolve<Managers::TaskManager::TaskManager>(),
            r.TryResolve<IDroppableTarget>(), r.Resolve<IStateController>());
      })
      .AsSingle()
      .NonLazy();
}

bool BuildingOutlineHandler::IsFirstState() const {
  // An empty state list counts as not being in the first state, which leads to gold. States are
  // compared by address.
  const std::vector<IState*> states = _stateController.GetStates();
  return !states.empty() && _stateController.GetCurrentState() == states.front();
}

void BuildingOutlineHandler::CheckOutline() {
  if (!_outlineManager) return;
  const bool shown = _isPathAvailable && _outlineProvider.IsShowingOutline() && !_isTaskCreated && !_isDraged &&
                     _isWorkerAvailable && _isWorkerPathAvailable;
  // This choice must come before the tool box test, which overrides it: with a task created the
  // outline is hidden here, then shown gold if the stock holds one tool box.
  if (!shown)
    _outlineManager->Hide(_outlineProvider);
  else if (!_isResourcesAvailable)
    _outlineManager->Show(_outlineProvider, Effects::EOutlineType::Red);
  else
    _outlineManager->Show(_outlineProvider, IsFirstState() ? Effects::EOutlineType::Green : Effects::EOutlineType::Gold);
  // A tool box in the stock pays for any upgrade: the building stands out whatever else holds.
  if (_resourceManager && _resourceManager->HasResource(Enums::EResourceType::ToolBox, 1))
    _outlineManager->Show(_outlineProvider, Effects::EOutlineType::Gold);
}

}  // namespace Game::Entities::Interactable::Handlers
