#pragma once

namespace Game::Managers::InputManager {
class PickRules;
}

namespace Game {

// Declares what picking must know of the workers: a worker can be picked, and ranks after the
// droppable targets. Call once, after the frame's registration.
void RegisterWorkers(Managers::InputManager::PickRules& picks);

}  // namespace Game
