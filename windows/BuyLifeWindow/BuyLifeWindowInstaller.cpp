/*
 * Builds both lives windows, the refill and the no-lives one, from the same set of scene services.
 * Each installer's Construct passes its window to one shared helper, which can take either because
 * NotLifeWindow derives from BuyLifeWindow. The helper resolves the collaborators and calls the
 * window's Construct, which also runs its Init.
 */
#include "windows/BuyLifeWindow/BuyLifeWindowInstaller.h"

#include "frame/Localization/LocalizationSystem.h"
#include "kernel/GameManager/IGameManager.h"
#include "kernel/UIIconLocator/IUIIconLocator.h"
#include "platform/di/Resolver.h"
#include "platform/di/SignalBus.h"
#include "rules/CoinMarket/ILifeMarket.h"
#include "rules/LifesManager/LifesManager.h"
#include "services/Analytics/IGameAnalyticsGroup.h"
#include "windows/BuyLifeWindow/NotLifeWindowInstaller.h"
#include "windows/FailPromoWindow/IPopupOpener.h"
#include "windows/WindowManager/WindowManager.h"

namespace Game::UI::Windows::BuyLifeWindow {

namespace {

void ConstructLifeWindow(BuyLifeWindow& window, DI::Resolver& r, Tween::TweenSystem& tweens, Engine::Engine& engine) {
  // Filled by position, so the order must match the fields of Collaborators. Analytics, icons and
  // popup use TryResolve because the window accepts null for them.
  window.Construct({r.Resolve<WindowManager>(), r.Resolve<Managers::GameManager::IGameManager>(),
                    r.Resolve<Managers::LifesManager::LifesManager>(), r.Resolve<Systems::CoinMarket::ILifeMarket>(),
                    r.Resolve<Localization::LocalizationSystem>(), r.Resolve<DI::SignalBus>(),
                    r.TryResolve<Analytics::IGameAnalyticsGroup>(), r.TryResolve<IUIIconLocator>(),
                    r.TryResolve<FailPromoWindow::IPopupOpener>(), tweens, engine.Time(), engine.Log()});
}

}  // namespace

void BuyLifeWindowInstaller::Construct(BuyLifeWindow& window, DI::Resolver& r, Tween::TweenSystem& tweens,
                                       Engine::Engine& engine) {
  ConstructLifeWindow(window, r, tweens, engine);
}

void NotLifeWindowInstaller::Construct(NotLifeWindow& window, DI::Resolver& r, Tween::TweenSystem& tweens,
                                       Engine::Engine& engine) {
  ConstructLifeWindow(window, r, tweens, engine);
}

}  // namespace Game::UI::Windows::BuyLifeWindow
