#include "rules/RulesRegistration.h"

namespace Game {

void RegisterRules(Context::InstallerRegistry& installers) {
  RegisterLevelSettings(installers);
  RegisterLevelCompleted(installers);
  RegisterStock(installers);
  RegisterGoals(installers);
  RegisterTimer(installers);
  RegisterBuildings(installers);
}

}  // namespace Game
