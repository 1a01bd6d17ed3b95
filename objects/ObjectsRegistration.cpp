/*
 * Tells the engine's registries which interactable objects exist, so that components and
 * installers can be looked up by a string name. Component entries pair a name with a callback that
 * fills a component from a field reader, while installer entries pair a name with an installer
 * type and, where it takes one, the tween system. Picking rules are declared by a separate
 * function that shares no state with the type registration. Groups of objects with registration
 * functions of their own are handed the same registries at the end.
 */
#include "objects/ObjectsRegistration.h"

#include "frame/Input/PickRules.h"
#include "kernel/Interactable/IDroppableTarget.h"
#include "kernel/Interactable/IInteractableTarget.h"
#include "objects/Buttons/ButtonsRegistration.h"
#include "objects/Components/ComponentsRegistration.h"
#include "objects/Teleporter/TeleporterRegistration.h"
#include "objects/Droppable/DroppableRegistration.h"
#include "objects/Droppable/DroppableStateController.h"
#include "objects/Environment/EnvironmentRegistration.h"
#include "objects/Forward/ForwardRegistration.h"
#include "objects/Foundation/Foundation.h"
#include "objects/ProducingBuilding/ProducingBuildingStateController.h"
#include "objects/Storage/StorageStateController.h"
#include "objects/SwitchingBuilding/SwitchingBuilding.h"
#include "objects/SeveralWorker/SeveralWorkerInstaller.h"
#include "objects/SeveralWorker/SeveralWorkerStateController.h"
#include "objects/Trader/FishingTraderInstaller.h"
#include "objects/Trader/TraderStateController.h"
#include "objects/Interactable/InteractableInstaller.h"
#include "objects/Interactable/StateController.h"
#include "objects/Installers/RuneStonesInstaller.h"
#include "objects/Installers/ToothyPlantInstaller.h"
#include "objects/Installers/BuildingInstaller.h"
#include "objects/Installers/WorkerBuildingInstaller.h"
#include "objects/WorkerBuilding/DinosaurHungryBuilding.h"
#include "objects/WorkerBuilding/Geyser.h"
#include "objects/WorkerBuilding/HeroBuilding.h"
#include "objects/WorkerBuilding/WorkerBuilding.h"
#include "objects/WorkerIcon/WorkerIconControllerInstaller.h"
#include "objects/Installers/CustomPipelineInstaller.h"
#include "platform/context/InstallerRegistry.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/FieldTable.h"

namespace Game {

void RegisterObjects(Managers::InputManager::PickRules& picks) {
  // The two target interfaces get different ranks, 0 and 1, and only IInteractableTarget is
  // declared pickable. An object type that implements either interface needs no entry of its own
  // here.
  picks.Declare<Entities::Interactable::IInteractableTarget>({.Pickable = true, .Rank = 0});
  picks.Declare<Entities::Interactable::IDroppableTarget>({.Pickable = false, .Rank = 1});
}

// Adds entries to the two registries passed in and keeps nothing itself. The name is given as a
// string apart from the type, so renaming a class does not change the name it is registered under;
// data that uses the name depends on the string staying as it is.
void RegisterObjectTypes(Engine::ComponentRegistry& components, Context::InstallerRegistry& installers,
                         Tween::TweenSystem& tweens) {
  using Entities::Interactable::StateController;
  // The callback reads the fields one table at a time, MapEntity's first and then
  // StateController's. Neither call stands in for the other, so a controller type added here has
  // to name every table it needs.
  components.Register<StateController>("StateController", [](StateController& controller, const Engine::FieldReader& fields) {
    Entities::MapEntity::Fields().Read(controller, fields);
    StateController::Fields().Read(controller, fields);
  });
  using Entities::Interactable::DroppableStateController;
  // Reads the same two tables as a plain StateController. A field listed in a table of
  // DroppableStateController's own would stay unread until a third call is added here.
  components.Register<DroppableStateController>(
      "DroppableStateController", [](DroppableStateController& controller, const Engine::FieldReader& fields) {
        Entities::MapEntity::Fields().Read(controller, fields);
        StateController::Fields().Read(controller, fields);
      });
  // Foundation takes MapEntity's fields alone; StateController's table is not applied to it.
  components.Register<Entities::Foundation>("Foundation", [](Entities::Foundation& foundation, const Engine::FieldReader& fields) {
    Entities::MapEntity::Fields().Read(foundation, fields);
  });
  using Entities::Interactable::ProducingBuildingStateController;
  components.Register<ProducingBuildingStateController>(
      "ProducingBuildingStateController",
      [](ProducingBuildingStateController& controller, const Engine::FieldReader& fields) {
        Entities::MapEntity::Fields().Read(controller, fields);
        StateController::Fields().Read(controller, fields);
        // The type's own table comes last, after the two shared ones. A value this read sets
        // therefore wins over one that an earlier table wrote to the same member.
        ProducingBuildingStateController::Fields().Read(controller, fields);
      });
  using Entities::Interactable::StorageStateController;
  // Three tables fill a storage from the same reader: MapEntity's, StateController's, then its
  // own. Leaving one out would still compile, and the members it covers would just not be filled
  // by this callback.
  components.Register<StorageStateController>(
      "StorageStateController", [](StorageStateController& controller, const Engine::FieldReader& fields) {
        Entities::MapEntity::Fields().Read(controller, fields);
        StateController::Fields().Read(controller, fields);
        StorageStateController::Fields().Read(controller, fields);
      });
  using Entities::Interactable::TraderStateController;
  components.Register<TraderStateController>(
      "TraderStateController", [](TraderStateController& controller, const Engine::FieldReader& fields) {
        Entities::MapEntity::Fields().Read(controller, fields);
        StateController::Fields().Read(controller, fields);
        TraderStateController::Fields().Read(controller, fields);
      });
  using Entities::Interactable::SeveralWorkerStateController;
  // Only the shared tables are read for this site, in contrast to the producing, storage and
  // trader controllers, which each add a third.
  components.Register<SeveralWorkerStateController>(
      "SeveralWorkerStateController", [](SeveralWorkerStateController& site, const Engine::FieldReader& fields) {
        Entities::MapEntity::Fields().Read(site, fields);
        StateController::Fields().Read(site, fields);
      });
  using Entities::Interactable::SwitchingBuilding;
  components.Register<SwitchingBuilding>(
      "SwitchingBuilding", [](SwitchingBuilding& building, const Engine::FieldReader& fields) {
        Entities::MapEntity::Fields().Read(building, fields);
        StateController::Fields().Read(building, fields);
      });
  // Installers have no field callback here. The tween system is handed over at registration
  // instead, as an extra argument after the name.
  installers.Register<Entities::Interactable::Installers::InteractableInstaller>("InteractableInstaller", tweens);
  installers.Register<Entities::Interactable::Installers::RuneStonesInstaller>("RuneStonesInstaller", tweens);
  installers.Register<Entities::Interactable::Installers::ToothyPlantInstaller>("ToothyPlantInstaller", tweens);
  installers.Register<Entities::Interactable::Installers::FishingTraderInstaller>("FishingTraderInstaller", tweens);
  installers.Register<Entities::Interactable::Installers::SeveralWorkerInstaller>("SeveralWorkerInstaller", tweens);
  using Entities::Interactable::WorkerBuilding;
  // From here on the worker buildings leave the choice and order of field tables to a Load
  // function, so a change to what they read belongs there and not in this callback.
  components.Register<WorkerBuilding>("WorkerBuilding", [](WorkerBuilding& building, const Engine::FieldReader& fields) {
    WorkerBuilding::Load(building, fields);
  });
  using Entities::Interactable::HeroBuilding;
  // HeroBuilding is registered as its own type but filled by WorkerBuilding::Load, so a field that
  // only HeroBuilding has would need a loader of its own.
  components.Register<HeroBuilding>("HeroBuilding", [](HeroBuilding& building, const Engine::FieldReader& fields) {
    WorkerBuilding::Load(building, fields);
  });
  using Entities::Interactable::DinosaurHungryBuilding;
  components.Register<DinosaurHungryBuilding>(
      "DinosaurHungryBuilding",
      [](DinosaurHungryBuilding& building, const Engine::FieldReader& fields) { WorkerBuilding::Load(building, fields); });
  using Entities::Interactable::Geyser;
  // Loading is named through Geyser and not through WorkerBuilding as in the entries above, so
  // fields particular to Geyser can be handled without touching the other buildings.
  components.Register<Geyser>("Geyser", [](Geyser& geyser, const Engine::FieldReader& fields) { Geyser::Load(geyser, fields); });
  installers.Register<Entities::Interactable::Installers::WorkerBuildingInstaller>("WorkerBuildingInstaller", tweens);
  installers.Register<Entities::Interactable::Installers::BuildingInstaller>("BuildingInstaller", tweens);
  // Registered by name alone: this installer is given no tween system, unlike its neighbours.
  installers.Register<Entities::Interactable::Components::WorkerIconControllerInstaller>("WorkerIconControllerInstaller");
  installers.Register<Entities::Interactable::Installers::CustomPipelineInstaller>("CustomPipelineInstaller", tweens);
  // The remaining groups add their entries to the same two registries, so the names they register
  // share one space with those above and must differ from them. A new type in one of these groups
  // belongs in that group's function, and a new group needs a call here.
  RegisterForwardObjects(components, installers, tweens);
  RegisterButtonObjects(components, installers, tweens);
  RegisterTeleporter(components, installers, tweens);
  RegisterDroppableObjects(components, installers, tweens);
  RegisterBuildingComponents(components, installers, tweens);
  RegisterEnvironment(components, installers, tweens);
}

}  // namespace Game
