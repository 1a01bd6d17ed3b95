/*
 * Builds the resource choice popups of a level and binds their pool and manager. Two kinds of pool
 * are nested: the popup pool runs an install function on a popup's root, and that function gives
 * the popup a button pool of its own. Missing settings and incomplete templates are reported by
 * exceptions that name what is lacking. The pool is made right here, while the manager is made by
 * the container, which resolves the pool and the signal bus for it.
 */
#include "hud/SelectableResources/UISelectableResourcesManagerInstaller.h"

#include <memory>
#include <stdexcept>

#include "hud/Canvases/CanvasPaths.h"
#include "hud/SelectableResources/UISelectableResourcesManager.h"
#include "kernel/UIIconLocator/IUIIconLocator.h"
#include "platform/context/InstallerRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneDataError.h"
#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

namespace Game::UI {

namespace {

// Looks up the parts on the copy itself, so each button component gets its own icon and button.
// Both are checked before the component is added.
UISelectableResourcesButton& InstallButton(Engine::GameObject& root, IUIIconLocator* locator) {
  auto* button = root.Get<::UI::Button>();
  Engine::GameObject* iconNode = root.Find("Icon");
  auto* icon = iconNode ? iconNode->Get<::UI::Image>() : nullptr;
  if (!button || !icon)
    throw std::runtime_error("the choice button template \"" + root.Name() + "\" needs a button on its root and an image on \"Icon\"");
  return root.Add<UISelectableResourcesButton>(locator, icon, button);
}

}  // namespace

void UISelectableResourcesManagerInstaller::InstallBindings(DI::Container& container) {
  // Both templates are checked before anything is created or bound, so a level with a missing
  // setting fails with no bindings from here.
  if (!_settings.SelectableResourcesPrefab)
    throw Engine::SceneDataError("UISelectableResourcesManagerInstaller: SelectableResourcesPrefab is not set");
  if (!_settings.SelectableResourcesButtonPrefab)
    throw Engine::SceneDataError("UISelectableResourcesManagerInstaller: SelectableResourcesButtonPrefab is not set");
  Engine::GameObject& home = RequireNode(_canvas, "SelectableResources", "of the level");
  Engine::ObjectBuilder& builder = _context.Engine.Builder();
  // The locator is optional here: TryResolve may give null, which is passed on to the buttons as
  // it is.
  IUIIconLocator* locator = container.TryResolve<IUIIconLocator>();
  auto& bus = container.Resolve<DI::SignalBus>();
  // Copied into a local so that the lambda below holds its own prefab and not a pointer to this
  // installer. The builder and bus it captures are references to longer-lived objects, not to
  // locals of this function.
  Engine::Prefab buttonPrefab = _settings.SelectableResourcesButtonPrefab;
  // Each popup's own installer: its backdrop, its button pool under "Buttons", then the popup.
  auto installPopup = [&builder, &bus, locator, buttonPrefab](Engine::GameObject& root) -> UISelectableResources& {
    // Looked up before the button pool exists, so a choice button made by that pool cannot be
    // taken for the backdrop.
    auto* backdrop = root.GetInChildren<::UI::Button>(true);
    Engine::GameObject* buttons = root.Find("Buttons");
    if (!backdrop || !buttons)
      throw std::runtime_error("the choice popup template \"" + root.Name() + "\" needs a backdrop button and a child \"Buttons\"");
    // The sizes multiply: 2 popups with a pool of 2 buttons each come to 2 x 2 = 4 choice buttons.
    auto pool = std::make_unique<UISelectableResourcesButtonPool>(
        builder, buttonPrefab, *buttons, ButtonPoolSize, "SelectableResourcesButton",
        [locator](Engine::GameObject& copy) -> UISelectableResourcesButton& { return InstallButton(copy, locator); });
    return root.Add<UISelectableResources>(std::move(pool), backdrop, bus);
  };
  auto popups = std::make_unique<UISelectableResourcesPool>(builder, _settings.SelectableResourcesPrefab, home,
                                                            PopupPoolSize, "SelectableResources", installPopup);
  // The container takes over the pool; the manager only keeps a reference to it, so the pool must
  // outlive the manager.
  container.Bind<UISelectableResourcesPool>().FromInstance(std::move(popups));
  container.BindInterfacesAndSelfTo<UISelectableResourcesManager, DI::IInitializable, DI::IDisposable>()
      .FromMethod([](DI::Resolver& r) {
        return std::make_unique<UISelectableResourcesManager>(r.Resolve<DI::SignalBus>(), r.Resolve<UISelectableResourcesPool>());
      })
      .AsSingle()
      .NonLazy();
}

}  // namespace Game::UI
