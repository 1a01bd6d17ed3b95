#pragma once
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"

namespace Game::Managers::InputManager::Signals {

// A press began, on a target or none (gamepad confirms too).
struct InputPreDownSignal {
  Engine::Handle<Engine::GameObject> Target;
  // World point of the press.
  Engine::Vec2 Position;
};

}  // namespace Game::Managers::InputManager::Signals
