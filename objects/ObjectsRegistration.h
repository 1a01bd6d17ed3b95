#pragma once

namespace Context {
class InstallerRegistry;
}
namespace Engine {
class ComponentRegistry;
}
namespace Game::Managers::InputManager {
class PickRules;
}
namespace Tween {
class TweenSystem;
}

namespace Game {

// Declares what picking must know of the interactable objects: an interactable target can be
// picked, and a droppable target ranks before the workers. Call once, after the workers'.
void RegisterObjects(Managers::InputManager::PickRules& picks);

// Makes the object facade ("StateController": "StartState", "GoalTag", "Layer") and the objects'
// installer ("InteractableInstaller") available to scene data. Call once, after the workers'.
void RegisterObjectTypes(Engine::ComponentRegistry& components, Context::InstallerRegistry& installers,
                         Tween::TweenSystem& tweens);

}  // namespace Game
