#pragma once

namespace Context {
class InstallerRegistry;
}
namespace Game::Managers::InputManager {
class PickRules;
}

namespace Game {

// Makes the map's installers available to scene data by name ("TutorialRecordManagerInstaller",
// "PuzzleManagerInstaller"), and declares the puzzle and jigsaw pieces pickable. Call once, after the
// lower subsystems' registrations.
void RegisterMap(Context::InstallerRegistry& installers, Managers::InputManager::PickRules& picks);

}  // namespace Game
