#pragma once
#include <string>

#include "platform/core/Math.h"
#include "rules/CabinetManager/Signals/CabinetSignals.h"

namespace Game::UI::Cabinet::CabinetSignals {

// The screen's news: the four the cabinet's manager declares, and the description panel's pair.
using Managers::Cabinet::CabinetSignals::CabinetItemCreatedSignal;
using Managers::Cabinet::CabinetSignals::CabinetItemPositionUpdateSignal;
using Managers::Cabinet::CabinetSignals::CabinetObjectUnlockSignal;
using Managers::Cabinet::CabinetSignals::CabinetStartFxSignal;

// Shows the description panel with the text of an item at a place; hides it again.
struct ShowCabinetHintSignal {
  std::string Key;
  Engine::Vec3 Position;
};
struct HideCabinetHintSignal {};

}  // namespace Game::UI::Cabinet::CabinetSignals
