#pragma once
#include "platform/core/Object.h"
#include "platform/core/World.h"

namespace Game::Managers::InputManager::Signals {

// The gamepad chose a new focus object, or none.
struct GameobjectAvailableSignal {
  Engine::Handle<Engine::GameObject> Target;
};

}  // namespace Game::Managers::InputManager::Signals
