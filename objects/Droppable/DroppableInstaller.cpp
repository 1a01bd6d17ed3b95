/*
 * Supplies the droppable versions of the installer steps: finding and binding the controller, then
 * binding an input handler and an outline handler. The hidden installer inherits the controller
 * steps and replaces the two handler steps. Input handlers are made as new components on the owner
 * object, while the outline and hint handlers bind themselves through their own Bind functions.
 */
#include "objects/Droppable/DroppableInstaller.h"

#include "objects/Droppable/DroppableCustomInputHandler.h"
#include "objects/Droppable/DroppableInputHandler.h"
#include "objects/Droppable/DroppableStateController.h"
#include "objects/Handlers/NeedWaterHintHandler.h"
#include "objects/Installers/ControllerContracts.h"
#include "objects/OutlineHandler/DroppableOutlineHandler.h"
#include "objects/OutlineHandler/DroppableProducingOutlineHandler.h"
#include "platform/context/NewComponentBinding.h"
#include "platform/core/GameObject.h"
#include "platform/di/Container.h"

namespace Game::Entities::Interactable::Installers {

StateController* DroppableInstaller::FindController() const {
  return _context.Owner ? _context.Owner->Get<DroppableStateController>() : nullptr;
}

void DroppableInstaller::BindController(DI::Container& container) {
  // FindController must have succeeded before this runs, since its result is dereferenced. The
  // static downcast holds because that lookup asks for DroppableStateController itself.
  Installers::BindController(container, static_cast<DroppableStateController&>(*FindController()));
}

void DroppableInstaller::BindInputHandler(DI::Container& container) {
  Context::BindNewComponentOn<Handlers::DroppableInputHandler, Interfaces::IInputHandler>(_context.Contexts, container,
                                                                                         *_context.Owner)
      .AsSingle()
      .NonLazy();
}

void DroppableInstaller::BindOutlineHandler(DI::Container& container) {
  Handlers::DroppableProducingOutlineHandler::Bind(container);
}

void DroppableHiddenInstaller::BindInputHandler(DI::Container& container) {
  // The base step is not called, so the re-drop tap handler is not bound beside this one.
  Context::BindNewComponentOn<Handlers::DroppableCustomInputHandler, Interfaces::IInputHandler>(_context.Contexts,
                                                                                               container, *_context.Owner)
      .AsSingle()
      .NonLazy();
}

void DroppableHiddenInstaller::BindOutlineHandler(DI::Container& container) {
  Handlers::DroppableOutlineHandler::Bind(container);
  Handlers::NeedWaterHintHandler::Bind(container);
}

}  // namespace Game::Entities::Interactable::Installers
