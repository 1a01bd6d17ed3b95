/*
 * Gathers the bonus window's collaborators from the scene's resolver and hands them to its
 * Construct. The icon locator, the analytics and the bonus flights are optional.
 */
#include "windows/BuyBonusWindow/BuyBonusWindowInstaller.h"

#include "frame/Localization/LocalizationSystem.h"
#include "kernel/FXDroppableItem/IFXDroppableItemManager.h"
#include "kernel/UIIconLocator/IUIIconLocator.h"
#include "platform/di/Resolver.h"
#include "platform/di/SignalBus.h"
#include "rules/BonusManager/BonusManager.h"
#include "services/Analytics/IGameAnalyticsGroup.h"
#include "windows/WindowManager/WindowManager.h"

namespace Game::UI::Windows::BuyBonusWindow {

void BuyBonusWindowInstaller::Construct(BuyBonusWindow& window, DI::Resolver& r, Tween::TweenSystem& tweens,
                                        Engine::Engine& engine) {
  // The bonus flights are the application's; a scene without them still has its shop.
  DI::Container& scope = r.Scope();
  // The flights are passed as a function, so they are looked up again at each purchase rather than
  // now. It captures the scope by reference, so the scope has to live as long as the window may
  // ask.
  window.Construct({r.Resolve<WindowManager>(), r.Resolve<Systems::CoinMarket::CoinMarket>(), r.TryResolve<IUIIconLocator>(),
                    r.Resolve<Managers::BonusManager::BonusManager>(), r.Resolve<Localization::LocalizationSystem>(),
                    r.Resolve<DI::SignalBus>(),
                    [&scope] { return scope.TryResolve<FX::IFXDroppableItemManager>(); },
                    r.TryResolve<Analytics::IGameAnalyticsGroup>(), tweens, engine.Time(), engine.Log()});
}

}  // namespace Game::UI::Windows::BuyBonusWindow
