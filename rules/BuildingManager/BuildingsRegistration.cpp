#include "platform/context/InstallerRegistry.h"
#include "rules/RulesRegistration.h"

namespace Game {

void RegisterBuildings(Context::InstallerRegistry& installers) {
  RegisterPending(installers, "BuildingManagerInstaller");
  RegisterPending(installers, "TotemManagerInstaller");
}

}  // namespace Game
