#pragma once
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"

namespace Game::Managers::InputManager::Signals {

// Every frame a pressed finger moves or rests.
struct InputPreMovedSignal {
  Engine::Handle<Engine::GameObject> Target;
  // World point of the finger.
  Engine::Vec2 CurrentPosition;
};

}  // namespace Game::Managers::InputManager::Signals
