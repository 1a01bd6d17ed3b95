#pragma once
#include "platform/core/Object.h"
#include "platform/core/World.h"

namespace Game::Managers::InputManager::Signals {

// Every release of a press that had a target, before InputDownSignal or InputOutSignal.
struct InputPreUpSignal {
  Engine::Handle<Engine::GameObject> Target;
};

}  // namespace Game::Managers::InputManager::Signals
