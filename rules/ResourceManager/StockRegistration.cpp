#include "platform/context/InstallerRegistry.h"
#include "rules/RulesRegistration.h"

namespace Game {

void RegisterStock(Context::InstallerRegistry&) {}

}  // namespace Game
