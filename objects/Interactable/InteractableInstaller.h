#pragma once
#include <vector>

#include "platform/di/Installer.h"

namespace Context {
struct InstallContext;
}
namespace Engine {
class FieldReader;
template <typename T>
class FieldTable;
}  // namespace Engine
namespace Render {
class RendererComponent;
}
namespace Tween {
class TweenSystem;
}
namespace Game::Entities::Interactable {
class IState;
class StateController;
}  // namespace Game::Entities::Interactable

namespace Game::Entities::Interactable::Installers {

// The installer on an interactable object's template: composes the object's own scope. It gives the
// object a signal bus of its own and binds, in order: the states found under the object, its
// controller, its outline handler, its availability, spell and light handlers, a new tap input
// handler on the object, the six per-object signals, the renderers and material animator, the
// highlighter, (unless switched off) the pause controller of its skeletal animations, and last the
// handler through which the level's bonuses (the hammer) reach the object.
// An object without its controller, without states, or whose StartState lies outside them, is not
// built: the error names it, the object is destroyed, and the level goes on.
class InteractableInstaller : public DI::Installer {
 public:
  struct Settings {
    // Stop the object's skeletal animations while the game is paused.
    bool PauseAnimationsWhenGamePaused = true;
    static const Engine::FieldTable<Settings>& Fields();
  };
  static Settings ReadSettings(const Engine::FieldReader& fields);

  InteractableInstaller(Settings settings, Context::InstallContext& context, Tween::TweenSystem& tweens)
      : _settings(settings), _context(context), _tweens(tweens) {}
  InteractableInstaller(Context::InstallContext& context, Tween::TweenSystem& tweens)
      : InteractableInstaller(Settings{}, context, tweens) {}
  void InstallBindings(DI::Container& container) override;

  // Every state on the installer's object and below it, inactive ones included, in hierarchy order.
  std::vector<IState*> ResolveStates() const;
  // Every renderer on the installer's object and below it, inactive ones included, except particle
  // renderers.
  std::vector<Render::RendererComponent*> ResolveRenderers() const;

  bool IsPauseAnimationsWhenGamePaused() const { return _settings.PauseAnimationsWhenGamePaused; }

 protected:
  // The controller component on the installer's object, as itself and its interfaces.
  virtual void BindController(DI::Container& container);
  virtual void BindOutlineHandler(DI::Container& container);
  // A new input handler component on the installer's object.
  virtual void BindInputHandler(DI::Container& container);
  // The controller component the object must carry (null when it has none); an installer that binds
  // another controller class answers its own.
  virtual StateController* FindController() const;
  // The name of that class, for the error about an object lacking it.
  virtual const char* ControllerName() const { return "StateController"; }
  // The installer's authored name, which starts its errors.
  virtual const char* InstallerName() const { return "InteractableInstaller"; }
  // Whether the level cannot be played without the object (a worker house): refusing the object
  // then refuses the level. Most objects are not: the level goes on without them.
  virtual bool IsNeededByTheLevel() const { return false; }

  Settings _settings;
  Context::InstallContext& _context;
  Tween::TweenSystem& _tweens;
};

}  // namespace Game::Entities::Interactable::Installers
