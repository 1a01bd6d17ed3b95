#pragma once
#include <vector>

#include "platform/di/Installer.h"

namespace Context {
struct InstallContext;
}
namespace Tween {
class TweenSystem;
}
namespace Game::Entities::Interactable {
class IState;
}

namespace Game::Entities::Interactable::Installers {

// The installer on an interactable object's template: composes the object's own scope. It gives the
// object a signal bus of its own, binds the states found under the object, its StateController, its
// availability handler, the six per-object signals and its material animator (for the states).
// An object without states, or whose StartState lies outside them, is not built: the error names
// it, the object is destroyed, and the level goes on.
class InteractableInstaller : public DI::Installer {
 public:
  InteractableInstaller(Context::InstallContext& context, Tween::TweenSystem& tweens)
      : _context(context), _tweens(tweens) {}
  void InstallBindings(DI::Container& container) override;

  // Every state on the installer's object and below it, inactive ones included, in hierarchy order.
  std::vector<IState*> ResolveStates() const;

 protected:
  // The StateController on the installer's object, as itself and its interfaces.
  virtual void BindController(DI::Container& container);

  Context::InstallContext& _context;
  Tween::TweenSystem& _tweens;
};

}  // namespace Game::Entities::Interactable::Installers
