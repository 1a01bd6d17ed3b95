#include "map/PuzzleManager/PuzzleManagerInstaller.h"

#include "map/PuzzleManager/PuzzleManager.h"
#include "platform/di/Container.h"

namespace Game::Managers::PuzzleManager {

void PuzzleManagerInstaller::InstallBindings(DI::Container& container) {
  container.BindInterfacesAndSelfTo<PuzzleManager, IPuzzleManager>().AsSingle();
}

}  // namespace Game::Managers::PuzzleManager
