#include "services/PackManager/PackManagerInstaller.h"

#include "platform/di/Container.h"
#include "services/PackManager/PackManager.h"

namespace Game::Managers::PackManager {

void PackManagerInstaller::InstallBindings(DI::Container& container) {
  container.Bind<PackManager>().AsSingle().NonLazy();
}

}  // namespace Game::Managers::PackManager
