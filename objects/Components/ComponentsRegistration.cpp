/*
 * Enters the building components in one registry and their installers in another, under string
 * names, so that both can be looked up by name.
 */
#include "objects/Components/ComponentsRegistration.h"

#include "objects/Components/BuildingStateIcon.h"
#include "objects/Components/BuildingStateIconInstaller.h"
#include "objects/Components/CounterInstallers.h"
#include "objects/Components/StorageCounter.h"
#include "objects/Components/TradeCounter.h"
#include "objects/Components/WorkerCounter.h"
#include "objects/Components/WorkerIcon.h"
#include "objects/Components/WorkerIconController.h"
#include "objects/Handlers/GamepadTargetHandler.h"
#include "platform/context/InstallerRegistry.h"
#include "platform/core/ComponentRegistry.h"

namespace Game {

void RegisterBuildingComponents(Engine::ComponentRegistry& components, Context::InstallerRegistry& installers,
                                Tween::TweenSystem& tweens) {
  using namespace Entities::Interactable::Components;
  // The names are literals and do not follow the classes: renaming a class leaves its key as it
  // was, while changing a key changes what a lookup by name finds.
  components.Register<StorageCounter>("StorageCounter");
  components.Register<TradeCounter>("TradeCounter");
  components.Register<WorkerCounter>("WorkerCounter");
  components.Register<WorkerIcon>("WorkerIcon");
  components.Register<WorkerIconController>("WorkerIconController");
  components.Register<BuildingStateIcon>("BuildingStateIcon");
  installers.Register<BuildingStateIconInstaller>("BuildingStateIconInstaller");
  // Registered with the tween system as an extra argument, which the plain Register calls have no
  // need of.
  components.RegisterWith<Entities::Interactable::Handlers::GamepadTargetHandler>("GamepadTargetHandler", tweens);
  installers.Register<StorageCounterInstaller>("StorageCounterInstaller");
  installers.Register<TradeCounterInstaller>("TradeCounterInstaller");
  installers.Register<WorkerCounterInstaller>("WorkerCounterInstaller");
}

}  // namespace Game
