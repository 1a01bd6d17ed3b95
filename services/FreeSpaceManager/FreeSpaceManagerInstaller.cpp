/*
 * Declares the space-error signal, then registers a factory for the manager. The declaration has
 * to come before the manager's Initialize, which subscribes to that signal.
 */
#include "services/FreeSpaceManager/FreeSpaceManagerInstaller.h"

#include "kernel/GameManager/IGameManager.h"
#include "platform/context/InstallerRegistry.h"
#include "platform/core/Engine.h"
#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"
#include "platform/storage/IDiskSpace.h"
#include "services/FreeSpaceManager/FreeSpaceManager.h"
#include "services/FreeSpaceManager/Signals/SpaceErrorSignal.h"
#include "services/Interfaces/IErrorWindowOpener.h"

namespace Game::Managers::FreeSpaceManager {

void FreeSpaceManagerInstaller::InstallBindings(DI::Container& container) {
  container.Resolve<DI::SignalBus>().DeclareSignal<Signals::SpaceErrorSignal>();
  Engine::Engine& engine = _context.Engine;
  // The collaborators are resolved when the factory runs, not here. It captures the engine rather
  // than the installer, so it does not depend on the installer still being alive. Without NonLazy
  // the manager would be made only once something asked for it, and until then no one would answer
  // the signal.
  container.BindInterfacesAndSelfTo<FreeSpaceManager, DI::IInitializable, DI::IDisposable>()
      .FromMethod([&engine](DI::Resolver& r) {
        return std::make_unique<FreeSpaceManager>(r.Resolve<Storage::IDiskSpace>(), r.Resolve<DI::SignalBus>(),
                                                  r.Resolve<GameManager::IGameManager>(),
                                                  r.Resolve<Interfaces::IErrorWindowOpener>(), engine.Log());
      })
      .AsSingle()
      .NonLazy();
}

}  // namespace Game::Managers::FreeSpaceManager
