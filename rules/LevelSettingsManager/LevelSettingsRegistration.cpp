#include "platform/context/InstallerRegistry.h"
#include "rules/RulesRegistration.h"

namespace Game {

void RegisterLevelSettings(Context::InstallerRegistry&) {}

}  // namespace Game
