/*
 * Decides whether a worker house is outlined in gold, and binds the handler that does so. The
 * factory gathers the collaborators from the object's scope, and CheckOutline works from them and
 * from the flags inherited from the base class. The tool box rule comes last so that it overrides
 * a Hide made just before it.
 */
#include "objects/OutlineHandler/WorkerBuildingOutlineHandler.h"

#include <memory>

#include "kernel/FXOutline/IFXOutlineManager.h"
#include "kernel/Interactable/IBalanceSettingsProvider.h"
#include "kernel/Interactable/IDroppableTarget.h"
#include "kernel/Interactable/IOutlineProvider.h"
#include "kernel/Interfaces/ResourceStack.h"
#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"
#include "rules/ResourceManager/ResourceManager.h"
#include "workers/tasks/TaskManager.h"
#include "workers/tasks/WorkerManager.h"

namespace Game::Entities::Interactable::Handlers {

void WorkerBuildingOutlineHandler::Bind(DI::Container& container) {
  container.Bind<OutlineHandler>()
      .FromMethod([](DI::Resolver& r) {
        // The outline provider and the balance settings are required; the others may be missing.
        return std::make_unique<WorkerBuildingOutlineHandler>(
            r.TryResolve<DI::SignalBus>(), r.Resolve<Interfaces::IOutlineProvider>(),
            r.TryResolve<Effects::IFXOutlineManager>(), r.Resolve<Interfaces::IBalanceSettingsProvider>(),
            r.TryResolve<Managers::ResourceManager::ResourceManager>(),
            r.TryResolve<Managers::WorkerManager::WorkerManager>(), r.TryResolve<Managers::TaskManager::TaskManager>(),
            r.TryResolve<IDroppableTarget>());
      })
      .AsSingle()
      .NonLazy();
}

void WorkerBuildingOutlineHandler::CheckOutline() {
  if (!_outlineManager) return;
  // Resources are left out of this flag and tested below: with all six conditions met but nothing
  // to pay with, the outline is hidden.
  const bool shown = _isPathAvailable && _outlineProvider.IsShowingOutline() && !_isTaskCreated && !_isDraged &&
                     _isWorkerAvailable && _isWorkerPathAvailable;
  if (shown && _isResourcesAvailable)
    _outlineManager->Show(_outlineProvider, Effects::EOutlineType::Gold);
  else
    _outlineManager->Hide(_outlineProvider);
  // A tool box in the stock pays for any upgrade: the house stands out whatever else holds.
  if (_resourceManager && _resourceManager->HasResource(Enums::EResourceType::ToolBox, 1))
    _outlineManager->Show(_outlineProvider, Effects::EOutlineType::Gold);
}

}  // namespace Game::Entities::Interactable::Handlers
