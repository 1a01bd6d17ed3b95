/*
 * Enters the building and totem installer types in the installer registry, each under a string key
 * equal to its class name without the namespace.
 */
#include "platform/context/InstallerRegistry.h"
#include "rules/BuildingManager/BuildingManagerInstaller.h"
#include "rules/RulesRegistration.h"
#include "rules/TotemManager/TotemManagerInstaller.h"

namespace Game {

void RegisterBuildings(Context::InstallerRegistry& installers) {
  installers.Register<Managers::BuildingManager::BuildingManagerInstaller>("BuildingManagerInstaller");
  installers.Register<Managers::TotemManager::TotemManagerInstaller>("TotemManagerInstaller");
}

}  // namespace Game
