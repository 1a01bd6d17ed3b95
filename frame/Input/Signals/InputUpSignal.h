#pragma once
#include "platform/core/Object.h"
#include "platform/core/World.h"

namespace Game::Managers::InputManager::Signals {

// Right after InputDownSignal, with the same target.
struct InputUpSignal {
  Engine::Handle<Engine::GameObject> Target;
};

}  // namespace Game::Managers::InputManager::Signals
