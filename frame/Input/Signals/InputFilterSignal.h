#pragma once
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/World.h"

namespace Game::Managers::InputManager::Signals {

// Only these objects and their descendants may be picked; an empty array allows all again.
struct InputFilterSignal {
  std::vector<Engine::Handle<Engine::GameObject>> Filters;
};

}  // namespace Game::Managers::InputManager::Signals
