#pragma once
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"

namespace Game::Managers::InputManager::Signals {

// The same frames as InputPreMovedSignal, only while a held worker follows the finger.
struct InputMovedSignal {
  Engine::Handle<Engine::GameObject> Target;
  Engine::Vec2 CurrentPosition;
};

}  // namespace Game::Managers::InputManager::Signals
