/*
 * Registers the button and steering components under their names, each with the function that
 * reads its authored fields, and the held button's installer with the tween system. Plain, held
 * and cooldown buttons share one reader, while the steering controllers share another.
 */
#include "objects/Buttons/ButtonsRegistration.h"

#include "objects/Buttons/ButtonController.h"
#include "objects/Buttons/ButtonControllerForReverse.h"
#include "objects/Buttons/ClampedButtonController.h"
#include "objects/Buttons/ClampedButtonInstaller.h"
#include "objects/Buttons/ReturnSteeringStateController.h"
#include "objects/Buttons/SteeringStateController.h"
#include "objects/RuneStones/RuneStonesController.h"
#include "platform/context/InstallerRegistry.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/FieldReader.h"
#include "platform/core/FieldTable.h"
#include "platform/core/GameObject.h"

namespace Game {

namespace {

using namespace Entities::Interactable;

// Applies the field tables of the three base levels in turn. It sees only a ButtonController, so a
// field belonging to a derived button needs a reader of its own that calls this one, as the
// cooldown button has.
void ReadButton(ButtonController& button, const Engine::FieldReader& fields) {
  Entities::MapEntity::Fields().Read(button, fields);
  StateController::Fields().Read(button, fields);
  ForwardStateController::Fields().Read(button, fields);
}

// Registers T itself, so the component keeps its own type although its fields go through the
// common Load; T must therefore be something Load accepts.
template <typename T>
void RegisterSteering(Engine::ComponentRegistry& components, const char* name) {
  components.Register<T>(name, [](T& controller, const Engine::FieldReader& fields) {
    SteeringStateController::Load(controller, fields);
  });
}

}  // namespace

void RegisterButtonObjects(Engine::ComponentRegistry& components, Context::InstallerRegistry& installers,
                           Tween::TweenSystem& tweens) {
  components.Register<ButtonController>("ButtonController", ReadButton);
  components.Register<ClampedButtonController>("ClampedButtonController", ReadButton);
  components.Register<ButtonControllerForReverse>(
      "ButtonControllerForReverse", [](ButtonControllerForReverse& button, const Engine::FieldReader& fields) {
        ReadButton(button, fields);
        // Only the reference is stored here; the countdown on that object is looked up later, in
        // Construct.
        button.CooldownStateObject = fields.ObjectRef("_cooldownState");
      });
  RegisterSteering<SteeringStateController>(components, "SteeringStateController");
  RegisterSteering<ReturnSteeringStateController>(components, "ReturnSteeringStateController");
  RegisterSteering<RuneStonesController>(components, "RuneStonesController");
  installers.Register<Installers::ClampedButtonInstaller>("ClampedButtonInstaller", tweens);
}

}  // namespace Game
