/*
 * Sets up the record keeping of finished levels in the container. It declares the completion
 * signal, then binds a single manager with its start and dispose interfaces, built from the save
 * manager, the signal bus and the engine log.
 */
#include "rules/LevelCompletedManager/LevelCompletedInstaller.h"

#include "platform/context/InstallerRegistry.h"
#include "platform/core/Engine.h"
#include "platform/di/Container.h"
#include "platform/di/Make.h"
#include "platform/di/SignalBus.h"
#include "rules/LevelCompletedManager/LevelCompletedManager.h"
#include "rules/LevelCompletedManager/Signals/LevelCompletedSignal.h"
#include "services/SaveManager/ISaveManager.h"

namespace Game::Managers::LevelCompletedManager {

void LevelCompletedInstaller::InstallBindings(DI::Container& container) {
  container.Resolve<DI::SignalBus>().DeclareSignal<Signals::LevelCompletedSignal>();
  // The factory can run after this method has returned, so it captures the engine's log and not
  // the installer.
  Engine::ILog& log = _context.Engine.Log();
  container.BindInterfacesAndSelfTo<LevelCompletedManager, DI::IInitializable, DI::IDisposable>()
      .FromMethod([&log](DI::Resolver& resolver) {
        return std::make_unique<LevelCompletedManager>(resolver.Resolve<SaveManager::ISaveManager>(),
                                                       resolver.Resolve<DI::SignalBus>(), log);
      })
      .AsSingle()
      .NonLazy();
}

}  // namespace Game::Managers::LevelCompletedManager
