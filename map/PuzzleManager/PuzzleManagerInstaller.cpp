#include "map/PuzzleManager/PuzzleManagerInstaller.h"

#include "map/PuzzleManager/PuzzleManager.h"
#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"
#include "services/SaveManager/ISaveManager.h"

namespace Game::Managers::PuzzleManager {

void PuzzleManagerInstaller::InstallBindings(DI::Container& container) {
  container.BindInterfacesAndSelfTo<PuzzleManager, IPuzzleManager>()
      .FromMethod([](DI::Resolver& resolver) {
        return std::make_unique<PuzzleManager>(resolver.Resolve<SaveManager::ISaveManager>(),
                                               resolver.Resolve<DI::SignalBus>());
      })
      .AsSingle();
}

}  // namespace Game::Managers::PuzzleManager
