#include "workers/WorkersRegistration.h"

#include "frame/Input/PickRules.h"
#include "kernel/Path/WayPoint.h"
#include "kernel/Workers/IWorker.h"
#include "platform/context/InstallerRegistry.h"
#include "platform/core/ComponentRegistry.h"
#include "workers/InteractableManager/InteractableManagerInstaller.h"
#include "workers/TaskManager/TaskManagerInstaller.h"
#include "workers/WorkerManager/WorkerManagerInstaller.h"
#include "workers/path/PathServiceInstaller.h"

namespace Game {

void RegisterWorkers(Engine::ComponentRegistry& components, Context::InstallerRegistry& installers,
                     Managers::InputManager::PickRules& picks) {
  installers.Register<Managers::TaskManager::TaskManagerInstaller>("TaskManagerInstaller");
  installers.Register<Managers::WorkerManager::WorkerManagerInstaller>("WorkerManagerInstaller");
  installers.Register<Managers::InteractableManager::InteractableManagerInstaller>("InteractableManagerInstaller");
  installers.Register<Managers::PathService::PathServiceInstaller>("PathServiceInstaller");
  components.Register<Managers::PathService::WayPoint>("WayPoint");
  picks.Declare<Entities::Workers::IWorker>({.Pickable = true, .Rank = 2});
}

}  // namespace Game
