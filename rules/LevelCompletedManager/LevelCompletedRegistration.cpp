#include "platform/context/InstallerRegistry.h"
#include "rules/RulesRegistration.h"

namespace Game {

void RegisterLevelCompleted(Context::InstallerRegistry&) {}

}  // namespace Game
