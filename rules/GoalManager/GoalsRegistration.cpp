#include "platform/context/InstallerRegistry.h"
#include "rules/RulesRegistration.h"

namespace Game {

void RegisterGoals(Context::InstallerRegistry& installers) {
  RegisterPending(installers, "GoalManagerInstaller");
}

}  // namespace Game
