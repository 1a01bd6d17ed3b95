#pragma once
#include "platform/core/Math.h"

namespace Game::Managers::Cabinet {
class ICabinetItemButton;
}

namespace Game::Managers::Cabinet::CabinetSignals {

// An item was bought: every item of the screen checks itself again.
struct CabinetObjectUnlockSignal {};
// An item still for sale built its price button.
struct CabinetItemCreatedSignal {
  ICabinetItemButton* Button = nullptr;
};
// The items' buttons move to where their items are shown.
struct CabinetItemPositionUpdateSignal {};
// The unlock effect plays at that world position.
struct CabinetStartFxSignal {
  Engine::Vec3 Position;
};

}  // namespace Game::Managers::Cabinet::CabinetSignals
