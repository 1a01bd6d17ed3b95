/*
 * Supplies the two parts in which a select object differs from a plain interactable one: the
 * controller looked up on the owner, and the tap handler put on it.
 */
#include "objects/Select/SelectInstaller.h"

#include "objects/Installers/ControllerContracts.h"
#include "objects/Select/SelectInputHandler.h"
#include "objects/Select/SelectStateController.h"
#include "platform/context/NewComponentBinding.h"
#include "platform/core/GameObject.h"
#include "platform/di/Container.h"

namespace Game::Entities::Interactable::Installers {

StateController* SelectInstaller::FindController() const {
  return _context.Owner ? _context.Owner->Get<SelectStateController>() : nullptr;
}

void SelectInstaller::BindInputHandler(DI::Container& container) {
  // Needs an owner, which is dereferenced here. NonLazy makes the handler without waiting for a
  // request.
  Context::BindNewComponentOn<Handlers::SelectInputHandler, Interfaces::IInputHandler>(_context.Contexts, container,
                                                                                       *_context.Owner)
      .AsSingle()
      .NonLazy();
}

}  // namespace Game::Entities::Interactable::Installers
