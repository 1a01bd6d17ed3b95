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

// Makes the workers' installers available to scene data by name ("TaskManagerInstaller",
// "WorkerManagerInstaller", "InteractableManagerInstaller", "PathServiceInstaller") and their
// components ("WayPoint"), and declares what picking must know of
// the workers: a worker can be picked, and ranks after the droppable targets. Call once, after the
// rules' registration.
void RegisterWorkers(Engine::ComponentRegistry& components, Context::InstallerRegistry& installers,
                     Managers::InputManager::PickRules& picks);

}  // namespace Game
