#pragma once
#include "rules/BonusManager/HammerBonusInstaller.h"

namespace Game::Managers::BonusManager {

// The cancel bonus's scope: the same installer as the hammer's, over the other bonus.
using CancelBonusInstaller = BonusInstaller<CancelBonus>;

}  // namespace Game::Managers::BonusManager
