/*
 * Binds the enemy's controller into the container under its base classes and interfaces, then adds
 * the scare handler, which runs on the engine's clock.
 */
#include "objects/Forward/EnemyMovingInstaller.h"

#include "objects/Forward/EnemyMovingController.h"
#include "objects/Handlers/ScaryHandler.h"
#include "objects/Installers/ControllerContracts.h"
#include "platform/context/InstallerRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace Game::Entities::Interactable::Installers {

// Extends the contracts of StateController. It has to stand before any use that would instantiate
// the template for this type, so keep it above BindController.
template <>
struct ControllerContracts<EnemyMovingController> {
  using Type = WithContracts<ControllerContracts<StateController>::Type, StateController, ForwardStateController,
                             FinalAnimationStateController, Interfaces::IMovementProvider,
                             Interfaces::IScaryProvider, Interfaces::ISpawnProvider>::Type;
};

StateController* EnemyMovingInstaller::FindController() const {
  return _context.Owner->Get<EnemyMovingController>();
}

// The owner must already carry an EnemyMovingController, as the result is dereferenced directly.
void EnemyMovingInstaller::BindController(DI::Container& container) {
  Installers::BindController(container, *_context.Owner->Get<EnemyMovingController>());
  // The scare: the workers it comes near run home.
  Handlers::ScaryHandler::Bind(container, _context.Engine.Time());
}

}  // namespace Game::Entities::Interactable::Installers
