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
// "PuzzleManagerInstaller"), and declares the puzzle and jigsaw pieces pickable. Call once, after the
// lower subsystems' registrations. The menu's and map's chapter controls ("UIChapterButton",
// "UIChapterContainerButton", "UISwitchChapterButton", "ChapterContainer", "ChapterCover",
// "UIChapterMapSwitchButton") join the component names; the tweens must outlive the registries.
void RegisterMap(Engine::ComponentRegistry& components, Context::InstallerRegistry& installers,
                 Managers::InputManager::PickRules& picks, Tween::TweenSystem& tweens);

}  // namespace Game
