#pragma once

namespace Game::Managers::InputManager {
class PickRules;
}

namespace Game {

// Declares what picking must know of the interactable objects: an interactable target can be
// picked, and a droppable target ranks before the workers. Call once, after the workers'.
void RegisterObjects(Managers::InputManager::PickRules& picks);

}  // namespace Game
