#include "platform/context/InstallerRegistry.h"
#include "rules/RulesRegistration.h"

namespace Game {

void RegisterTimer(Context::InstallerRegistry& installers) {
  RegisterPending(installers, "TimeManagerInstaller");
  RegisterPending(installers, "RateManagerInstaller");
}

}  // namespace Game
