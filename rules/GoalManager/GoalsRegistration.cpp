/*
 * Registers the goal installer under the name "GoalManagerInstaller", so the installer registry
 * can find it by that name.
 */
#include "platform/context/InstallerRegistry.h"
#include "rules/GoalManager/GoalManagerInstaller.h"
#include "rules/RulesRegistration.h"

namespace Game {

void RegisterGoals(Context::InstallerRegistry& installers) {
  installers.Register<Managers::GoalManager::GoalManagerInstaller>("GoalManagerInstaller");
}

}  // namespace Game
