#pragma once
#include "platform/core/Object.h"
#include "platform/core/World.h"

namespace Game::Managers::InputManager::Signals {

// A tap: the release of a press that had a target and no long press.
struct InputDownSignal {
  Engine::Handle<Engine::GameObject> Target;
};

}  // namespace Game::Managers::InputManager::Signals
