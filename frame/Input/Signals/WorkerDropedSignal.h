#pragma once

namespace Game::Managers::InputManager::Signals {

// A worker drag ended.
struct WorkerDropedSignal {};

}  // namespace Game::Managers::InputManager::Signals
