/*
 * Adds a building's own two pieces to the interactable set: an outline handler, swapped in through
 * the hook the base calls, and a path availability handler bound after the base has finished.
 */
#include "objects/Installers/BuildingInstaller.h"

#include <memory>

#include "kernel/Tasks/ITaskTarget.h"
#include "objects/AviabilityHandler/BuildingPathAviabilityHandler.h"
#include "objects/OutlineHandler/BuildingOutlineHandler.h"
#include "platform/context/InstallerRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/di/Container.h"
#include "platform/di/Resolver.h"
#include "platform/di/SignalBus.h"
#include "workers/tasks/TaskManager.h"

namespace Game::Entities::Interactable::Installers {

void BuildingInstaller::InstallBindings(DI::Container& container) {
  // Runs first because it decides whether the object is built; the handler below also resolves the
  // bus and the task target that it binds.
  InteractableInstaller::InstallBindings(container);
  // A refused object has no scope of its own to add to.
  if (!_context.Owner || !container.HasLocalBinding<DI::SignalBus>()) return;
  // NonLazy makes the handler with the scope, though nothing asks for it.
  container.BindInterfacesAndSelfTo<Handlers::BuildingPathAviabilityHandler, DI::IInitializable, DI::IDisposable>()
      .FromMethod([](DI::Resolver& r) {
        // All three are resolved as required, the task manager included.
        return std::make_unique<Handlers::BuildingPathAviabilityHandler>(
            r.Resolve<DI::SignalBus>(), r.Resolve<Managers::TaskManager::ITaskTarget>(),
            r.Resolve<Managers::TaskManager::TaskManager>());
      })
      .AsSingle()
      .NonLazy();
}

void BuildingInstaller::BindOutlineHandler(DI::Container& container) { Handlers::BuildingOutlineHandler::Bind(container); }

}  // namespace Game::Entities::Interactable::Installers
