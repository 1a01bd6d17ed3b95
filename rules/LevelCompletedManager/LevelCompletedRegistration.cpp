/*
 * Adds the installer of the level records to the given registry under the text name
 * "LevelCompletedInstaller".
 */
#include "platform/context/InstallerRegistry.h"
#include "rules/LevelCompletedManager/LevelCompletedInstaller.h"
#include "rules/RulesRegistration.h"

namespace Game {

void RegisterLevelCompleted(Context::InstallerRegistry& installers) {
  installers.Register<Managers::LevelCompletedManager::LevelCompletedInstaller>("LevelCompletedInstaller");
}

}  // namespace Game
