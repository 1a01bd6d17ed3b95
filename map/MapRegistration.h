#pragma once

namespace Context {
class InstallerRegistry;
}
namespace Engine {
class ComponentRegistry;
}
namespace Tween {
class TweenSystem;
}
namespace Game::Managers::InputManager {
class PickRules;
}

namespace Game {

// Makes the map's installers available to scene data by name ("TutorialRecordManagerInstaller",
// "PuzzleManagerInstaller") and its components, and declares the puzzle and jigsaw pieces pickable.
// Call once, after the lower subsystems' registrations.
void RegisterMap(Engine::ComponentRegistry& components, Context::InstallerRegistry& installers,
                 Managers::InputManager::PickRules& picks, Tween::TweenSystem& tweens);

}  // namespace Game
