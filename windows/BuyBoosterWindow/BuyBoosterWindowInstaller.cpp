/*
 * Collects the booster shop's collaborators from the scene's resolver and hands them to the window
 * in a single Construct call.
 */
#include "windows/BuyBoosterWindow/BuyBoosterWindowInstaller.h"

#include "frame/Localization/LocalizationSystem.h"
#include "kernel/UIIconLocator/IUIIconLocator.h"
#include "platform/di/Resolver.h"
#include "platform/di/SignalBus.h"
#include "rules/BoosterManager/BoosterManager.h"
#include "services/Analytics/IGameAnalyticsGroup.h"
#include "windows/WindowManager/WindowManager.h"

namespace Game::UI::Windows::BuyBoosterWindow {

void BuyBoosterWindowInstaller::Construct(BuyBoosterWindow& window, DI::Resolver& r, Tween::TweenSystem& tweens,
                                          Engine::Engine& engine) {
  // The braces fill Collaborators by position, so this order must follow the struct's fields. The
  // icon locator and the analytics come through TryResolve, as their fields are pointers that may
  // be null.
  window.Construct({r.Resolve<WindowManager>(), r.Resolve<Systems::CoinMarket::CoinMarket>(), r.TryResolve<IUIIconLocator>(),
                    r.Resolve<Managers::BoosterManager::BoosterManager>(), r.Resolve<Localization::LocalizationSystem>(),
                    r.Resolve<DI::SignalBus>(), r.TryResolve<Analytics::IGameAnalyticsGroup>(), tweens, engine.Time()});
}

}  // namespace Game::UI::Windows::BuyBoosterWindow
