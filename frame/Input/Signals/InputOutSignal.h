#pragma once
#include "platform/core/Object.h"
#include "platform/core/World.h"

namespace Game::Managers::InputManager::Signals {

// The release after a long press, or the finger slid off a long-pressed target.
struct InputOutSignal {
  Engine::Handle<Engine::GameObject> Target;
};

}  // namespace Game::Managers::InputManager::Signals
