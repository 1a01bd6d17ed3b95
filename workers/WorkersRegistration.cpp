/*
 * Fills three registries that the caller owns: installers and components under the names that
 * scene data uses, and pick rules under the interface they apply to. Nothing is installed or
 * created here; the function only records what can be made later and how authored fields are read.
 * Some components come with a reader for those fields, others are registered by name alone.
 */
#include "workers/WorkersRegistration.h"

#include "frame/Input/PickRules.h"
#include "kernel/Path/WayPoint.h"
#include "kernel/Workers/IWorker.h"
#include "platform/context/InstallerRegistry.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/FieldReader.h"
#include "platform/core/FieldTable.h"
#include "workers/AlignManager/AlignManagerInstaller.h"
#include "workers/AlignManager/MapEntity.h"
#include "workers/DeadlockManager/DeadlockManagerInstaller.h"
#include "workers/GameItem/GameItemInstaller.h"
#include "workers/GameItem/IGameItem.h"
#include "workers/GameItem/StarSpellPoints.h"
#include "workers/GameItemManager/GameItemManagerInstaller.h"
#include "workers/InteractableManager/InteractableManagerInstaller.h"
#include "workers/cancel/CancelManagerInstaller.h"
#include "workers/tasks/TaskManagerInstaller.h"
#include "workers/tasks/WorkerManagerInstaller.h"
#include "workers/demo/PlaceholderHouse.h"
#include "workers/demo/PlaceholderWalker.h"
#include "workers/demo/PlaceholderWalkerInstaller.h"
#include "workers/demo/WaypointsDemoInstaller.h"
#include "workers/path/PathServiceInstaller.h"
#include "workers/worker/WorkerView.h"
#include "workers/worker/WorkerFacade.h"
#include "workers/worker/WorkerInstaller.h"
#include "workers/worker/Handlers/InputHandler.h"

namespace Game {

void RegisterWorkers(Engine::ComponentRegistry& components, Context::InstallerRegistry& installers,
                     Managers::InputManager::PickRules& picks, Tween::TweenSystem& tweens) {
  // The name is a string independent of the C++ type. Renaming the class leaves scene data
  // working, while changing the string breaks each scene that uses it.
  installers.Register<Managers::TaskManager::TaskManagerInstaller>("TaskManagerInstaller");
  installers.Register<Managers::WorkerManager::WorkerManagerInstaller>("WorkerManagerInstaller");
  installers.Register<Managers::CancelManager::CancelManagerInstaller>("CancelManagerInstaller");
  installers.Register<Managers::InteractableManager::InteractableManagerInstaller>("InteractableManagerInstaller");
  installers.Register<Managers::PathService::PathServiceInstaller>("PathServiceInstaller");
  installers.Register<Managers::AlignManager::AlignManagerInstaller>("AlignManagerInstaller");
  // The tween system is handed over at registration; the other installers here are registered
  // without an extra argument.
  installers.Register<Managers::GameItemManager::GameItemManagerInstaller>("GameItemManagerInstaller", tweens);
  installers.Register<Entities::GameItem::GameItemInstaller>("GameItemInstaller");
  installers.Register<Managers::DeadlockManager::DeadlockManagerInstaller>("DeadlockManagerInstaller");
  // No field reader is passed here, and the same holds for PlaceholderWalker and the tap component
  // below.
  components.Register<Managers::PathService::WayPoint>("WayPoint");
  components.Register<Entities::GameItem::StarSpellPoints>(
      "StarSpellPoints", [](Entities::GameItem::StarSpellPoints& star, const Engine::FieldReader& fields) {
        // The star is filled by the game item loader and reads no further fields of its own here.
        Entities::GameItem::GameItemEntity::Load(star, fields);
      });
  // A worker's view is authored as the map entity it is: "GoalTag" and "Layer".
  components.Register<Entities::Workers::WorkerView>(
      "WorkerView", [](Entities::Workers::WorkerView& view, const Engine::FieldReader& fields) {
        // The view is read through the field table of MapEntity, so a field added to that table
        // can be authored on a WorkerView without a change here.
        Entities::MapEntity::Fields().Read(view, fields);
      });
  // The waypoints demo scene's walker and its stand-ins for the game around it.
  installers.Register<Entities::Workers::PlaceholderWalkerInstaller>("PlaceholderWalkerInstaller");
  installers.Register<Managers::GameManager::WaypointsDemoInstaller>("WaypointsDemoInstaller");
  components.Register<Entities::Workers::PlaceholderWalker>("PlaceholderWalker");
  // The worker templates: the facade on the root ("WorkerType", "WorkerIconStack") and its installer.
  installers.Register<Entities::Workers::WorkerInstaller>("WorkerInstaller");
  // The facade brings its own Load function, so a change to its authored fields belongs in that
  // class and not in this list.
  components.Register<Entities::Workers::WorkerFacade>("WorkerFacade", &Entities::Workers::WorkerFacade::Load);
  components.Register<Entities::Workers::PlaceholderHouse>("PlaceholderHouse", &Entities::Workers::PlaceholderHouse::Load);
  // The worker namespace's tap component for authored objects, named apart from the other InputHandlers.
  components.Register<Entities::Worker::Handlers::InputHandler>("Worker.Handlers.InputHandler");
  // Declared for the IWorker interface and not for a concrete view or facade. The rank has meaning
  // only relative to the other declared types, so weigh a change against theirs, such as the 0 of
  // game items below.
  picks.Declare<Entities::Workers::IWorker>({.Pickable = true, .Rank = 2});
  picks.Declare<Entities::GameItem::Interfaces::IGameItem>({.Pickable = true, .Rank = 0});
}

}  // namespace Game
