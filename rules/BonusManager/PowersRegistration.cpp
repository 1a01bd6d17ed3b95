/*
 * Registers the bonus installer and the two booster installers, each under its class name as a
 * plain string, so renaming a class does not change its key.
 */
#include "platform/context/InstallerRegistry.h"
#include "rules/BonusManager/BonusManagerInstaller.h"
#include "rules/BoosterManager/BoosterManagerInstaller.h"
#include "rules/RulesRegistration.h"

namespace Game {

void RegisterPowers(Context::InstallerRegistry& installers) {
  installers.Register<Managers::BonusManager::BonusManagerInstaller>("BonusManagerInstaller");
  installers.Register<Managers::BoosterManager::BoosterManagerInstaller>("BoosterManagerInstaller");
  installers.Register<Managers::BoosterManager::BoosterSceneHandlerInstaller>("BoosterSceneHandlerInstaller");
}

}  // namespace Game
