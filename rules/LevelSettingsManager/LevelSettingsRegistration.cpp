/*
 * Adds the level settings installer to the registry, under the same name as its class.
 */
#include "platform/context/InstallerRegistry.h"
#include "rules/LevelSettingsManager/LevelSettingsManagerInstaller.h"
#include "rules/RulesRegistration.h"

namespace Game {

void RegisterLevelSettings(Context::InstallerRegistry& installers) {
  installers.Register<Managers::LevelSettingsManager::LevelSettingsManagerInstaller>("LevelSettingsManagerInstaller");
}

}  // namespace Game
