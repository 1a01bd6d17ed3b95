#pragma once

namespace Context {
class InstallerRegistry;
}
namespace Game::Managers::InputManager {
class PickRules;
}

namespace Game {

// Makes the workers' installers available to scene data by name ("TaskManagerInstaller",
// "WorkerManagerInstaller", "InteractableManagerInstaller"), and declares what picking must know of
// the workers: a worker can be picked, and ranks after the droppable targets. Call once, after the
// rules' registration.
void RegisterWorkers(Context::InstallerRegistry& installers, Managers::InputManager::PickRules& picks);

}  // namespace Game
