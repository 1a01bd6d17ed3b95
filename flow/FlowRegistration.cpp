/*
 * Enters one installer class in the registry under a fixed name, which scene data must spell
 * identically.
 */
#include "flow/FlowRegistration.h"

#include "flow/GameManager/GameManagerInstaller.h"
#include "platform/context/InstallerRegistry.h"

namespace Game {

void RegisterFlow(Context::InstallerRegistry& installers) {
  installers.Register<Managers::GameManager::GameManagerInstaller>("GameManagerInstaller");
}

}  // namespace Game
