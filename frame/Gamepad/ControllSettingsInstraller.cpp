#include "frame/Gamepad/ControllSettingsInstraller.h"

#include "frame/Gamepad/ControllSettings.h"
#include "platform/di/Container.h"
#include "platform/di/Make.h"
#include "services/SaveManager/ISaveManager.h"

namespace Game::UserSettings {

void ControllSettingsInstraller::InstallBindings(DI::Container& container) {
  // Made at start like every initialisable service, so the flag is read before anyone asks.
  container.Bind<ControllSettings>()
      .FromMethod(DI::Make<ControllSettings, Managers::SaveManager::ISaveManager>())
      .AsSingle()
      .NonLazy();
}

}  // namespace Game::UserSettings
