#include "workers/WorkersRegistration.h"

#include "frame/Input/PickRules.h"
#include "kernel/Workers/IWorker.h"
#include "platform/context/InstallerRegistry.h"
#include "workers/InteractableManager/InteractableManagerInstaller.h"
#include "workers/TaskManager/TaskManagerInstaller.h"
#include "workers/WorkerManager/WorkerManagerInstaller.h"

namespace Game {

void RegisterWorkers(Context::InstallerRegistry& installers, Managers::InputManager::PickRules& picks) {
  installers.Register<Managers::TaskManager::TaskManagerInstaller>("TaskManagerInstaller");
  installers.Register<Managers::WorkerManager::WorkerManagerInstaller>("WorkerManagerInstaller");
  installers.Register<Managers::InteractableManager::InteractableManagerInstaller>("InteractableManagerInstaller");
  picks.Declare<Entities::Workers::IWorker>({.Pickable = true, .Rank = 2});
}

}  // namespace Game
