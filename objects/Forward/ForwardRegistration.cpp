/*
 * Ties the authored names of the one-way obstacles to their component types and to the functions
 * that fill in their fields. Each reader goes from the base tables to the derived ones, with
 * ReadFacade and ReadForward as the shared first steps. Most types go through RegisterForward;
 * those needing another set of tables, or a reference to another component, get their own reader.
 * The moving enemy's installer is registered last.
 */
#include "objects/Droppable/DroppableResource.h"
#include "objects/Forward/ForwardRegistration.h"

#include "objects/Forward/CooldownStateController.h"
#include "objects/Forward/EnemyMovingController.h"
#include "objects/Forward/EnemyMovingInstaller.h"
#include "objects/Forward/FinalAnimationStateController.h"
#include "objects/Forward/ForwardStateController.h"
#include "objects/Forward/ForwardStateControllerWithDelay.h"
#include "objects/Forward/IceForwardStateController.h"
#include "objects/Forward/ManyInteractController.h"
#include "objects/Forward/MeteorStateController.h"
#include "objects/Forward/Molehills.h"
#include "objects/Forward/PiranhaHole.h"
#include "objects/Forward/UpperStateController.h"
#include "platform/context/InstallerRegistry.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/FieldReader.h"
#include "platform/core/FieldTable.h"

namespace Game {

namespace {

using namespace Entities::Interactable;

// Reads the tables of MapEntity and StateController, the part shared by all the controllers
// registered here.
void ReadFacade(StateController& controller, const Engine::FieldReader& fields) {
  Entities::MapEntity::Fields().Read(controller, fields);
  StateController::Fields().Read(controller, fields);
}

// Adds DontExitFromLastState, so it suits only types derived from ForwardStateController.
void ReadForward(ForwardStateController& controller, const Engine::FieldReader& fields) {
  ReadFacade(controller, fields);
  ForwardStateController::Fields().Read(controller, fields);
}

// A forward obstacle: the family's fields, then its own (a class without fields of its own reads the
// family's twice, to the same values).
template <typename T>
void RegisterForward(Engine::ComponentRegistry& components, const char* name) {
  // T::Fields() is looked up by name, so a class that declares no table gets the nearest inherited
  // one. A new subclass with its own table needs nothing more than a registration line.
  components.Register<T>(name, [](T& controller, const Engine::FieldReader& fields) {
    ReadForward(controller, fields);
    T::Fields().Read(controller, fields);
  });
}

}  // namespace

void RegisterForwardObjects(Engine::ComponentRegistry& components, Context::InstallerRegistry& installers,
                            Tween::TweenSystem& tweens) {
  // The string is the name used in authored data, so renaming a class must leave it unchanged.
  RegisterForward<ForwardStateController>(components, "ForwardStateController");
  RegisterForward<DroppableResource>(components, "DroppableResource");
  RegisterForward<CooldownStateController>(components, "CooldownStateController");
  RegisterForward<ManyInteractController>(components, "ManyInteractController");
  RegisterForward<PiranhaHole>(components, "PiranhaHole");
  RegisterForward<ForwardStateControllerWithDelay>(components, "ForwardStateControllerWithDelay");
  RegisterForward<IceForwardStateController>(components, "IceForwardStateController");
  RegisterForward<FinalAnimationStateController>(components, "FinalAnimationStateController");
  components.Register<EnemyMovingController>("EnemyMovingController",
                                             [](EnemyMovingController& enemy, const Engine::FieldReader& fields) {
                                               ReadForward(enemy, fields);
                                               // The enemy has no table of its own; this one
                                               // carries Timeout and FadeTimeout, which its
                                               // constructor has already set to 1.55 and 1.
                                               FinalAnimationStateController::Fields().Read(enemy, fields);
                                             });
  components.Register<MeteorStateController>("MeteorStateController",
                                             [](MeteorStateController& meteor, const Engine::FieldReader& fields) {
                                               ReadForward(meteor, fields);
                                               MeteorStateController::Fields().Read(meteor, fields);
                                               // Trigger refers to another component, so it is
                                               // resolved through the reader rather than listed
                                               // with the table's fields.
                                               meteor.Trigger = fields.ComponentRef<StateController>("Trigger");
                                             });
  components.Register<Molehills>("Molehills", [](Molehills& moles, const Engine::FieldReader& fields) {
    // Starts from the facade's tables only, so DontExitFromLastState is not read here.
    ReadFacade(moles, fields);
    Molehills::Fields().Read(moles, fields);
  });
  // ReadFacade serves directly as the reader, because an UpperStateController converts to the
  // StateController reference it takes.
  components.Register<UpperStateController>("UpperStateController", ReadFacade);
  installers.Register<Entities::Interactable::Installers::EnemyMovingInstaller>("EnemyMovingInstaller", tweens);
}

}  // namespace Game
