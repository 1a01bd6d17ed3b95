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

namespace Game {

// Makes the map's installers available to scene data by name ("TutorialRecordManagerInstaller",
// "PuzzleManagerInstaller"), and declares the puzzle and jigsaw pieces pickable; the components of
// the map's scenes ("Comics", "ComicsSwitcher"). Call once, after the lower subsystems' registrations.
void RegisterMap(Engine::ComponentRegistry& components, Context::InstallerRegistry& installers,
                 Managers::InputManager::PickRules& picks);

}  // namespace Game
