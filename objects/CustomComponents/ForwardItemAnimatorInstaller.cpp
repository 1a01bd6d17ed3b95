/*
 * Finds the ForwardItemAnimator under the installer's object and binds it in the container.
 * Without an owner it does nothing; without an animator it logs an error with the object's path
 * and binds nothing.
 */
#include "objects/CustomComponents/ForwardItemAnimatorInstaller.h"

#include "objects/CustomComponents/ForwardItemAnimator.h"
#include "platform/context/InstallerRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/di/Container.h"

namespace Game::Entities::Interactable::Components {

void ForwardItemAnimatorInstaller::InstallBindings(DI::Container& container) {
  Engine::GameObject* owner = _context.Owner;
  if (!owner) return;
  auto* animator = owner->GetInChildren<ForwardItemAnimator>(true);
  if (!animator) {
    _context.Engine.Log().Error("ForwardItemAnimatorInstaller: the object " + owner->Path() +
                                " has no ForwardItemAnimator; it is not built");
    return;
  }
  // Binds the component already on the object, so the container makes no second one.
  container.BindInterfacesAndSelfTo<ForwardItemAnimator, Context::IInjectable>().FromInstance(*animator);
}

}  // namespace Game::Entities::Interactable::Components
