#include "platform/context/InstallerRegistry.h"
#include "rules/RulesRegistration.h"

namespace Game {

void RegisterLevelCompleted(Context::InstallerRegistry& installers) {
  RegisterPending(installers, "LevelCompletedInstaller");
}

}  // namespace Game
