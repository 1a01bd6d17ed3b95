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

// Makes the workers' installers available to scene data by name ("TaskManagerInstaller",
// "WorkerManagerInstaller", "InteractableManagerInstaller", "PathServiceInstaller",
// "AlignManagerInstaller", "GameItemManagerInstaller", "GameItemInstaller" for the items' templates,
// and the waypoints demo's "PlaceholderWalkerInstaller" and "WaypointsDemoInstaller") and their
// components ("WayPoint", "StarSpellPoints", "WorkerView", "PlaceholderWalker"), and declares what
// picking must know of the workers and the items: a worker can be picked, and ranks after the
// droppable targets; a game item can be picked. Call once, after the rules' registration.
void RegisterWorkers(Engine::ComponentRegistry& components, Context::InstallerRegistry& installers,
                     Managers::InputManager::PickRules& picks, Tween::TweenSystem& tweens);

}  // namespace Game
