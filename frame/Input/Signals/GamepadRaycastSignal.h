#pragma once
#include "platform/core/Math.h"

namespace Game::Managers::InputManager::Signals {

// The gamepad puzzle cursor confirms at a world point: pick there.
struct GamepadRaycastSignal {
  Engine::Vec2 GameobjectPosition;
};

}  // namespace Game::Managers::InputManager::Signals
