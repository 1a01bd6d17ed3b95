#include "services/SaveManager/SaveManagerInstaller.h"

#include "platform/di/Container.h"
#include "services/SaveManager/MemorySaveManager.h"

namespace Game::Managers::SaveManager {

void SaveManagerInstaller::InstallBindings(DI::Container& container) {
  container.BindInterfacesAndSelfTo<MemorySaveManager, ISaveManager>().AsSingle().NonLazy();
}

}  // namespace Game::Managers::SaveManager
