/*
 * Registers a single PuzzleManager with the container, built from the resolved save manager and
 * signal bus plus the engine's log.
 */
#include "map/PuzzleManager/PuzzleManagerInstaller.h"

#include "map/PuzzleManager/PuzzleManager.h"
#include "platform/context/InstallerRegistry.h"
#include "platform/core/Engine.h"
#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"
#include "services/SaveManager/ISaveManager.h"

namespace Game::Managers::PuzzleManager {

void PuzzleManagerInstaller::InstallBindings(DI::Container& container) {
  Engine::ILog& log = _context.Engine.Log();
  // The factory keeps the log by reference, so the log must still exist when the container runs
  // it.
  container.BindInterfacesAndSelfTo<PuzzleManager, IPuzzleManager>()
      .FromMethod([&log](DI::Resolver& resolver) {
        return std::make_unique<PuzzleManager>(resolver.Resolve<SaveManager::ISaveManager>(),
                                               resolver.Resolve<DI::SignalBus>(), log);
      })
      .AsSingle()
      .NonLazy();
}

}  // namespace Game::Managers::PuzzleManager
