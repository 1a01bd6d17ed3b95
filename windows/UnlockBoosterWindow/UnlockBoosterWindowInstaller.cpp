/*
 * Gathers the window's collaborators from the resolver and passes them to its Construct; the icon
 * locator alone may be absent.
 */
#include "windows/UnlockBoosterWindow/UnlockBoosterWindowInstaller.h"

#include "frame/Localization/LocalizationSystem.h"
#include "kernel/UIIconLocator/IUIIconLocator.h"
#include "platform/di/Resolver.h"
#include "platform/di/SignalBus.h"
#include "windows/WindowManager/WindowManager.h"

namespace Game::UI::Windows::UnlockBoosterWindow {

void UnlockBoosterWindowInstaller::Construct(UnlockBoosterWindow& window, DI::Resolver& r, Tween::TweenSystem& tweens,
                                             Engine::Engine& engine) {
  // Values go in the field order of Collaborators; without a locator Icons is null and the picture
  // stays as authored.
  window.Construct({r.Resolve<WindowManager>(), r.Resolve<Localization::LocalizationSystem>(), r.Resolve<DI::SignalBus>(),
                    r.TryResolve<IUIIconLocator>(), tweens, engine.Time()});
}

}  // namespace Game::UI::Windows::UnlockBoosterWindow
