/*
 * Builds the scope of one interactable object. It gathers the object's states and controller,
 * refuses the object if they do not fit together, and otherwise binds the bus, states, controller
 * and handlers into the container. Derived installers change single steps by overriding the hooks,
 * or add bindings after the base call. The hooks rely on the checks made first, so they must not
 * run on their own.
 */
#include "objects/Interactable/InteractableInstaller.h"

#include <memory>
#include <string>

#include "frame/Cameras/LightSystem.h"
#include "kernel/GameManager/IGameManager.h"
#include "kernel/GameManager/LevelRefusals.h"
#include "kernel/Interactable/IState.h"
#include "objects/AviabilityHandler/AviabilityHandler.h"
#include "objects/Handlers/InteractableBonusHandler.h"
#include "objects/HighlighterHandler/HighlighterHandler.h"
#include "objects/Interactable/ICompositionCheck.h"
#include "objects/LightHandler/LightHandler.h"
#include "objects/OutlineHandler/OutlineHandler.h"
#include "objects/SkeletalAnimationPauseController/SkeletalAnimationPauseController.h"
#include "objects/SpellHandler/SpellHandler.h"
#include "objects/InputHandler/InputHandler.h"
#include "objects/Installers/ControllerContracts.h"
#include "objects/Interactable/Signals/ObjectSignals.h"
#include "objects/Interactable/StateController.h"
#include "objects/MaterialAnimator/MaterialAnimator.h"
#include "platform/context/InstallerRegistry.h"
#include "platform/context/NewComponentBinding.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldTable.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"
#include "platform/di/SignalBusInstaller.h"
#include "platform/render/RendererComponent.h"
#include "platform/tween/TweenSystem.h"
#include "workers/tasks/TaskManager.h"

namespace Game::Entities::Interactable::Installers {

const Engine::FieldTable<InteractableInstaller::Settings>& InteractableInstaller::Settings::Fields() {
  // Built once, on the first call; the quoted name is the authored field's key.
  static const Engine::FieldTable<Settings> table{
      {"PauseAnimationsWhenGamePaused", &Settings::PauseAnimationsWhenGamePaused}};
  return table;
}

InteractableInstaller::Settings InteractableInstaller::ReadSettings(const Engine::FieldReader& fields) {
  return Engine::Read<Settings>(fields);
}

// StartState is an index into this list, which later becomes the controller's States, so its order
// matters.
std::vector<IState*> InteractableInstaller::ResolveStates() const {
  if (!_context.Owner) return {};
  return _context.Owner->GetAllInChildren<IState>(true);
}

// Particle systems are left out, so the material animator never receives them.
std::vector<Render::RendererComponent*> InteractableInstaller::ResolveRenderers() const {
  std::vector<Render::RendererComponent*> renderers;
  if (!_context.Owner) return renderers;
  for (auto* renderer : _context.Owner->GetAllInChildren<Render::RendererComponent>(true))
    if (renderer->Type() != Render::RendererType::ParticleSystem) renderers.push_back(renderer);
  return renderers;
}

// Needs an owner; InstallBindings returns before this when there is none.
StateController* InteractableInstaller::FindController() const { return _context.Owner->Get<StateController>(); }

void InteractableInstaller::InstallBindings(DI::Container& container) {
  Engine::GameObject* owner = _context.Owner;
  if (!owner) return;
  StateController* controller = FindController();
  std::vector<IState*> states = ResolveStates();
  std::string refusal;
  // The order of the tests matters: StartState is read only from a controller that exists, and
  // CheckComposition sees only a non-empty list with a valid start. With 3 states, StartState 0 to
  // 2 passes, while 3 is refused as "3 is not one of its 3 states".
  if (!controller)
    refusal = std::string("has no ") + ControllerName();
  else if (states.empty())
    refusal = "has no states";
  else if (controller->StartState < 0 || controller->StartState >= static_cast<int>(states.size()))
    refusal = "field \"StartState\": " + std::to_string(controller->StartState) + " is not one of its " +
              std::to_string(states.size()) + " states";
  else if (auto* check = dynamic_cast<ICompositionCheck*>(controller))
    refusal = check->CheckComposition(states);
  if (!refusal.empty()) {
    // For a house without its controller this reads "WorkerBuildingInstaller: the object", its
    // path, then "has no WorkerBuilding; it is not built".
    const std::string error =
        std::string(InstallerName()) + ": the object " + owner->Path() + " " + refusal + "; it is not built";
    owner->GetWorld().Log().Error(error);
    // Objects the level cannot do without also report to the level's refusals; if none are bound,
    // the log entry is all that remains.
    if (IsNeededByTheLevel())
      if (auto* refusals = container.TryResolve<Managers::GameManager::LevelRefusals>()) refusals->Refuse(error);
    // Destruction waits for the frame's end, so a derived installer still finds its owner after
    // this returns and must test for the local bus instead.
    owner->GetWorld().Destroy(*owner);
    return;
  }

  // Only an accepted object gets this far, which makes a local bus the sign of acceptance that
  // BuildingInstaller tests. It must also precede step 8, which resolves the bus.
  DI::SignalBusInstaller::Install(container);
  // 1. The states, which become the controller's States.
  container.Bind<InteractableStates>().FromValue(InteractableStates{std::move(states)});
  // 2. The controller.
  BindController(container);
  // 3. The outline.
  BindOutlineHandler(container);
  // 4. Availability, listening from its creation.
  container.BindInterfacesAndSelfTo<AviabilityHandler, DI::IInitializable, DI::IDisposable>()
      .FromMethod([](DI::Resolver& r) {
        // The task target comes from the controller's contracts and the bus from this scope, so
        // both are required; the other four may be missing and are then passed as null.
        return std::make_unique<AviabilityHandler>(
            r.TryResolve<Interfaces::IPathController>(), r.Resolve<Managers::TaskManager::ITaskTarget>(),
            r.TryResolve<Managers::GameManager::IGameManager>(), r.TryResolve<Managers::TaskManager::TaskManager>(),
            r.Resolve<DI::SignalBus>(), r.TryResolve<Systems::LightSystem::LightSystem>());
      })
      .AsSingle()
      .NonLazy();
  // 5, 6. Spells and light.
  Handlers::SpellHandler::Bind(container);
  Handlers::LightHandler::Bind(container);
  // 7. Tap input.
  BindInputHandler(container);
  // 8. The object's own signals.
  auto& bus = container.Resolve<DI::SignalBus>();
  // These six are declared on the object's own bus, so each object signals its own changes apart
  // from the others.
  bus.DeclareSignal<Signals::AviabilityChangedSignal>();
  bus.DeclareSignal<Signals::LightChangeSignal>();
  bus.DeclareSignal<Signals::PathAviabilityChangedSignal>();
  bus.DeclareSignal<Signals::ResourcesAviabilityChangedSignal>();
  bus.DeclareSignal<Signals::InteractionFinishedSignal>();
  bus.DeclareSignal<Signals::StateChangedSignal>();
  // 9, 10. The renderers, for the material animator alone, and the animator, made when a state
  // first asks for it.
  Engine::Engine& engine = _context.Engine;
  // The renderers are gathered now, although the animator is made later; one added to the object
  // in between is not in the list.
  MaterialAnimator::Bind(container, ResolveRenderers(), _tweens, engine.Log());
  // 11. The highlighter, made when the tick list gathers it.
  Handlers::HighlighterHandler::Bind(container, engine.Time());
  // 12. Skeletal animations that stop while the game is paused.
  if (_settings.PauseAnimationsWhenGamePaused) SkeletalAnimationPauseController::Bind(container, *owner);
  // The states' feedback tweens.
  container.Bind<Tween::TweenSystem>().FromInstance(_tweens);
  // The level's bonuses on this object, listening from the scope's creation.
  Handlers::InteractableBonusHandler::Bind(container);
}

// Looks the controller up again; InstallBindings has already refused an object without one. The
// qualified name reaches the free template, which this method's name would otherwise hide.
void InteractableInstaller::BindController(DI::Container& container) {
  Installers::BindController(container, *FindController());
}

void InteractableInstaller::BindOutlineHandler(DI::Container& container) { Handlers::OutlineHandler::Bind(container); }

void InteractableInstaller::BindInputHandler(DI::Container& container) {
  // The handler is a new component put on the owner, not one authored there, and is made without
  // waiting for a first request, so that it can hear taps.
  Context::BindNewComponentOn<InputHandler, Interfaces::IInputHandler>(_context.Contexts, container, *_context.Owner)
      .AsSingle()
      .NonLazy();
}

}  // namespace Game::Entities::Interactable::Installers
