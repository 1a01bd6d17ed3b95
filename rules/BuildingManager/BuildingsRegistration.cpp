#include "platform/context/InstallerRegistry.h"
#include "rules/RulesRegistration.h"

namespace Game {

void RegisterBuildings(Context::InstallerRegistry&) {}

}  // namespace Game
