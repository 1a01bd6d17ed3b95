/*
 * Binds the tooltip window as a single instance that comes from the scene and is not created here:
 * it is looked up under the global canvas, given its services through Construct and then handed
 * out.
 */
#include "hud/Tooltips/UITooltipWindowInstaller.h"

#include "frame/Canvases/UIGlobalCanvas.h"
#include "frame/Cameras/CameraManager.h"
#include "frame/Localization/LocalizationSystem.h"
#include "hud/Tooltips/UITooltipWindow.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneDataError.h"
#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"

namespace Game::UI::Tooltip {

void UITooltipWindowInstaller::InstallBindings(DI::Container& container) {
  // Unowned, as the window belongs to its game object; the container must not delete it.
  container.Bind<UITooltipWindow>()
      .FromMethodUnowned([](DI::Resolver& r) {
        auto& canvas = r.Resolve<UIGlobalCanvas>().GetGameObject();
        auto* window = canvas.GetInChildren<UITooltipWindow>(true);
        if (!window) throw Engine::SceneDataError("the global canvas " + canvas.Path() + " has no UITooltipWindow");
        // Construct throws when the panel lacks its authored parts, so that error too comes out of
        // this resolve.
        window->Construct(r.Resolve<Localization::LocalizationSystem>(), r.Resolve<DI::SignalBus>(),
                          r.Resolve<Managers::CameraManager::CameraManager>());
        return window;
      })
      .AsSingle()
      .NonLazy();
}

}  // namespace Game::UI::Tooltip
