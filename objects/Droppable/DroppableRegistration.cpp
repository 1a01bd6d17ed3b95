/*
 * Ties names used in authored data to the types that build these objects. SelectStateController is
 * registered as a component together with a function that reads its fields, and the three
 * installers are registered with the tween system as an extra argument.
 */
#include "objects/Droppable/DroppableRegistration.h"

#include "objects/Droppable/DroppableInstaller.h"
#include "objects/Select/SelectInstaller.h"
#include "objects/Select/SelectStateController.h"
#include "platform/context/InstallerRegistry.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/FieldTable.h"

namespace Game {

void RegisterDroppableObjects(Engine::ComponentRegistry& components, Context::InstallerRegistry& installers,
                              Tween::TweenSystem& tweens) {
  using Entities::Interactable::SelectStateController;
  using Entities::Interactable::StateController;
  components.Register<SelectStateController>("SelectStateController",
                                             [](SelectStateController& select, const Engine::FieldReader& fields) {
                                               // Two tables fill one component, the map entity's
                                               // fields first and the state controller's after
                                               // them; without either call its fields would keep
                                               // their defaults.
                                               Entities::MapEntity::Fields().Read(select, fields);
                                               StateController::Fields().Read(select, fields);
                                             });
  namespace Installers = Entities::Interactable::Installers;
  // The string is the lookup key, so renaming the class must leave it unchanged.
  installers.Register<Installers::DroppableInstaller>("DroppableInstaller", tweens);
  installers.Register<Installers::DroppableHiddenInstaller>("DroppableHiddenInstaller", tweens);
  installers.Register<Installers::SelectInstaller>("SelectInstaller", tweens);
}

}  // namespace Game
