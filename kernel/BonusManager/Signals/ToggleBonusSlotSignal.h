#pragma once
#include "kernel/BonusManager/BonusType.h"

namespace Game::UI::Signals {

// Shows (true) or hides (false) the HUD slot of a bonus; the tutorial reveals the hammer so.
struct ToggleBonusSlotSignal {
  ::Game::Managers::BonusManager::BonusType BonusType = ::Game::Managers::BonusManager::BonusType::Acceleration;
  bool Enabled = true;
};

}  // namespace Game::UI::Signals
