/*
 * Registers the installers of the level timer and of RateManager under the string names by which
 * the registry knows them.
 */
#include "platform/context/InstallerRegistry.h"
#include "rules/RateManager/RateManagerInstaller.h"
#include "rules/RulesRegistration.h"
#include "rules/TimeManager/TimeManagerInstaller.h"

namespace Game {

void RegisterTimer(Context::InstallerRegistry& installers) {
  installers.Register<Managers::TimeManager::TimeManagerInstaller>("TimeManagerInstaller");
  installers.Register<Managers::RateManager::RateManagerInstaller>("RateManagerInstaller");
}

}  // namespace Game
