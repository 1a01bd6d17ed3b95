#pragma once
#include "frame/Gamepad/PlayerActionTypes.h"

namespace Game::Managers::InputManager::Signals {

// The gamepad Up or Down action was released.
struct InputKeyUpSignal {
  GamepadInputManager::PlayerActionTypes ActionType = GamepadInputManager::PlayerActionTypes::Accept;
  bool IsSomeWindowOpen = false;
};

}  // namespace Game::Managers::InputManager::Signals
