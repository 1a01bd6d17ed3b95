/*
 * Wires the deadlock watch into the level's container. The signal is declared first, then
 * DeadlockManager is bound, and the handler follows only when the setting asks for it. Their
 * dependencies are resolved inside the factories, while the clock and the log are taken from the
 * context's engine beforehand.
 */
#include "workers/DeadlockManager/DeadlockManagerInstaller.h"

#include <memory>

#include "kernel/GameManager/IGameManager.h"
#include "kernel/Interactable/IInteractableManager.h"
#include "platform/context/InstallerRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldReader.h"
#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"
#include "rules/LevelSettingsManager/LevelSettingsManager.h"
#include "rules/ResourceManager/ResourceManager.h"
#include "services/Analytics/AnalyticsGlobalContext.h"
#include "services/Analytics/IGameAnalyticsGroup.h"
#include "workers/DeadlockManager/DeadlockManager.h"
#include "workers/DeadlockManager/Handlers/DeadlockHandler.h"
#include "workers/DeadlockManager/Signals/DeadlockSignal.h"
#include "workers/tasks/TaskManager.h"
#include "workers/tasks/WorkerManager.h"

namespace Game::Managers::DeadlockManager {

DeadlockManagerInstaller::Settings DeadlockManagerInstaller::ReadSettings(const Engine::FieldReader& fields) {
  Settings settings;
  // The struct's own default is passed as the fallback, so the default value is kept in one place.
  settings.EnableDeadlockHandler = fields.Bool("EnableDeadlockHandler", settings.EnableDeadlockHandler);
  return settings;
}

void DeadlockManagerInstaller::InstallBindings(DI::Container& container) {
  // Declared whether or not the handler is enabled, because DeadlockManager fires the signal in
  // both cases.
  container.Resolve<DI::SignalBus>().DeclareSignal<Signals::DeadlockSignal>();
  // Plain pointers, copied into the factories below, so the engine's clock and log must outlive
  // the objects made with them.
  const Engine::ITime* time = &_context.Engine.Time();
  Engine::ILog* log = &_context.Engine.Log();
  // NonLazy because the manager works through its own subscriptions and ticks, and so must exist
  // even if nobody asks for it.
  container.BindInterfacesAndSelfTo<DeadlockManager, DI::IInitializable, DI::IDisposable, DI::ITickable>()
      .FromMethod([time, log](DI::Resolver& r) {
        return std::make_unique<DeadlockManager>(
            r.Resolve<InteractableManager::IInteractableManager>(), r.Resolve<TaskManager::TaskManager>(),
            r.Resolve<GameManager::IGameManager>(), &r.Resolve<DI::SignalBus>(),
            r.Resolve<LevelSettingsManager::LevelSettingsManager>(), r.Resolve<Analytics::IGameAnalyticsGroup>(),
            r.Resolve<Analytics::AnalyticsGlobalContext>(), r.Resolve<WorkerManager::WorkerManager>(), *time, *log);
      })
      .AsSingle()
      .NonLazy();
  // Without the handler a deadlock is still fired, logged and reported, but this installer adds
  // nothing that reacts to it.
  if (!_settings.EnableDeadlockHandler) return;
  container.BindInterfacesAndSelfTo<Handlers::DeadlockHandler, DI::IInitializable, DI::IDisposable>()
      .FromMethod([log](DI::Resolver& r) {
        return std::make_unique<Handlers::DeadlockHandler>(
            r.Resolve<DI::SignalBus>(), r.Resolve<InteractableManager::IInteractableManager>(),
            r.Resolve<TaskManager::TaskManager>(), r.Resolve<ResourceManager::ResourceManager>(), *log);
      })
      .AsSingle()
      .NonLazy();
}

}  // namespace Game::Managers::DeadlockManager
