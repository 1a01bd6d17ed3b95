/*
 * Ties the name "ResourceManagerInstaller" to the installer of the level's stock; the string stays
 * fixed if the class is renamed.
 */
#include "platform/context/InstallerRegistry.h"
#include "rules/ResourceManager/ResourceManagerInstaller.h"
#include "rules/RulesRegistration.h"

namespace Game {

void RegisterStock(Context::InstallerRegistry& installers) {
  installers.Register<Managers::ResourceManager::ResourceManagerInstaller>("ResourceManagerInstaller");
}

}  // namespace Game
