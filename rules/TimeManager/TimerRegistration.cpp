#include "platform/context/InstallerRegistry.h"
#include "rules/RulesRegistration.h"

namespace Game {

void RegisterTimer(Context::InstallerRegistry&) {}

}  // namespace Game
