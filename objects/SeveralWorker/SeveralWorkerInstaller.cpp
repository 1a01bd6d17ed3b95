#include "objects/SeveralWorker/SeveralWorkerInstaller.h"

#include <memory>

#include "kernel/FXOutline/IFXOutlineManager.h"
#include "kernel/Interactable/IBalanceSettingsProvider.h"
#include "kernel/Interactable/IDroppableTarget.h"
#include "kernel/Interactable/IOutlineProvider.h"
#include "objects/SeveralWorker/SeveralWorkerOutlineHandler.h"
#include "objects/SeveralWorker/SeveralWorkerStateController.h"
#include "platform/context/InstallerRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/di/Container.h"
#include "platform/di/Resolver.h"
#include "platform/di/SignalBus.h"
#include "rules/ResourceManager/ResourceManager.h"
#include "workers/tasks/TaskManager.h"
#include "workers/tasks/WorkerManager.h"

namespace Game::Entities::Interactable::Installers {

StateController* SeveralWorkerInstaller::FindController() const {
  return _context.Owner ? _context.Owner->Get<SeveralWorkerStateController>() : nullptr;
}

void SeveralWorkerInstaller::BindOutlineHandler(DI::Container& container) {
  auto* site = static_cast<SeveralWorkerStateController*>(FindController());
  container.Bind<Handlers::OutlineHandler>()
      .FromMethod([site](DI::Resolver& r) {
        return std::make_unique<Handlers::SeveralWorkerOutlineHandler>(
            r.TryResolve<DI::SignalBus>(), r.Resolve<Interfaces::IOutlineProvider>(),
            r.TryResolve<Effects::IFXOutlineManager>(), r.Resolve<Interfaces::IBalanceSettingsProvider>(),
            r.TryResolve<Managers::ResourceManager::ResourceManager>(),
            r.TryResolve<Managers::WorkerManager::WorkerManager>(), r.TryResolve<Managers::TaskManager::TaskManager>(),
            r.TryResolve<IDroppableTarget>(), *site);
      })
      .AsSingle()
      .NonLazy();
}

}  // namespace Game::Entities::Interactable::Installers
