/*
 * Binds the HUD parts that sit on fixed nodes of the game canvas. Each install function finds its
 * node through HudPart::Node, which throws when the node is absent, and binds a new component on
 * it as a single, non-lazy instance. The resource and goal strips also bind a factory for their
 * slots. Those factories fetch HudContext and their services from the resolver when they are
 * built, so these have to be bound by then, not when the install function runs.
 */
#include "hud/Canvases/HudPartInstallers.h"

#include "hud/Canvases/CanvasPaths.h"
#include "hud/Canvases/HudContext.h"
#include "hud/UIErrorSignal/UIErrorSignal.h"
#include "hud/UIGoalDisplay/UIGoalDisplay.h"
#include "hud/UIGoalDisplay/UIGoalDisplaySlot.h"
#include "hud/UIResourceDisplay/UIResourceDisplay.h"
#include "hud/UIResourceDisplay/UIResourceDisplaySlot.h"
#include "hud/UIResourceDisplay/UIResourcesLabel.h"
#include "platform/context/InstallerRegistry.h"
#include "platform/context/NewComponentBinding.h"
#include "platform/core/SceneDataError.h"
#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"
#include "rules/ResourceManager/ResourceManager.h"

namespace Game::UI {

// TemplateName is used only in the error text; the search itself starts at Canvas.
Engine::GameObject& HudPart::Node(const char* path) const { return RequireNode(Canvas, path, TemplateName); }

void InstallErrorSignal(const HudPart& part, DI::Container& container) {
  Context::BindNewComponentOn<UIErrorSignal, DI::IInitializable, DI::IDisposable>(part.Context.Contexts, container,
                                                                                  part.Node("ErrorSignal"))
      .AsSingle()
      .NonLazy();
}

void InstallResourceDisplay(const HudPart& part, DI::Container& container, Engine::Prefab slotPrefab) {
  // Checked before the node is looked up or anything is bound, so an unset template fails during
  // installation and not when the factory is first resolved.
  if (!slotPrefab) throw Engine::SceneDataError("UIGameCanvasInstaller: ResourceSlotPrefab is not set");
  Engine::GameObject& strip = part.Node("Static/SafeHorizontal/ResourceDisplay");
  // The lambda below runs after this point, when the strip may already have been destroyed. A
  // handle then reads as null, where a captured reference would dangle. The prefab is captured by
  // value because the parameter ends with this call.
  Engine::Handle<Engine::GameObject> held(&strip);
  container.Bind<UIResourceDisplaySlotFactory>()
      .FromMethod([held, slotPrefab](DI::Resolver& r) {
        auto& hud = r.Resolve<HudContext>();
        Engine::GameObject* node = held.Get();
        // Raised while the factory is being resolved, so the error surfaces at whoever asks for
        // it.
        if (!node) throw Engine::SceneDataError("the stock strip's node is gone");
        return std::make_unique<UIResourceDisplaySlotFactory>(hud.Engine, hud.Tweens, slotPrefab, *node,
                                                              r.Resolve<DI::SignalBus>(),
                                                              r.Resolve<Managers::ResourceManager::ResourceManager>());
      })
      .AsSingle();
  // The display is placed on the same object that the factory receives as its node.
  Context::BindNewComponentOn<UIResourceDisplay, IUIResourceDisplay, DI::IInitializable>(part.Context.Contexts,
                                                                                         container, strip)
      .AsSingle()
      .NonLazy();
}

// Follows the same steps as InstallResourceDisplay, with the same reasons for the early check and
// the handle; this factory needs no ResourceManager.
void InstallGoalDisplay(const HudPart& part, DI::Container& container, Engine::Prefab slotPrefab) {
  if (!slotPrefab) throw Engine::SceneDataError("UIGameCanvasInstaller: GoalSlotPrefab is not set");
  Engine::GameObject& strip = part.Node("Static/SafeHorizontal/GoalDisplay");
  Engine::Handle<Engine::GameObject> held(&strip);
  container.Bind<UIGoalDisplaySlotFactory>()
      .FromMethod([held, slotPrefab](DI::Resolver& r) {
        auto& hud = r.Resolve<HudContext>();
        Engine::GameObject* node = held.Get();
        if (!node) throw Engine::SceneDataError("the goal strip's node is gone");
        return std::make_unique<UIGoalDisplaySlotFactory>(hud.Engine, hud.Tweens, slotPrefab, *node,
                                                          r.Resolve<DI::SignalBus>());
      })
      .AsSingle();
  Context::BindNewComponentOn<UIGoalDisplay, IUIGoalDisplay, DI::IInitializable>(part.Context.Contexts, container,
                                                                                 strip)
      .AsSingle()
      .NonLazy();
}

// Like the error signal, both labels are bound as DI::IDisposable too, which the two strips are
// not.
void InstallGoalsLabel(const HudPart& part, DI::Container& container) {
  Context::BindNewComponentOn<UIGoalsLabel, DI::IInitializable, DI::IDisposable>(part.Context.Contexts, container,
                                                                                 part.Node("Static/GoalsLabel"))
      .AsSingle()
      .NonLazy();
}

void InstallResourcesLabel(const HudPart& part, DI::Container& container) {
  Context::BindNewComponentOn<UIResourcesLabel, DI::IInitializable, DI::IDisposable>(
      part.Context.Contexts, container, part.Node("Static/ResourcesLabel"))
      .AsSingle()
      .NonLazy();
}

}  // namespace Game::UI
