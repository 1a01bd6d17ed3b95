/*
 * Binds the briefing's parts into its container: the view placed from the prefab, the goal list
 * found inside it, and the window component added to its root. The window is not lazy, so making
 * it drives the rest: it resolves the view to get the root, then the goal list while its
 * collaborators are gathered. The view is bound as single, so the window and its list come from
 * the same placed object.
 */
#include "windows/BriefingWindow/BriefingWindowInstaller.h"

#include "frame/Localization/LocalizationSystem.h"
#include "hud/GamepadIcon/GamepadIcon.h"
#include "kernel/Async/AsyncManager.h"
#include "kernel/GameManager/IGameManager.h"
#include "kernel/GameManager/IGameSettingsProvider.h"
#include "kernel/UIIconLocator/IUIIconLocator.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneDataError.h"
#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"
#include "services/Analytics/IGameAnalyticsGroup.h"
#include "services/SaveManager/ISaveManager.h"
#include "windows/BriefingWindow/BoosterTutorial.h"
#include "windows/BriefingWindow/BriefingWindow.h"
#include "windows/BriefingWindow/BrifingGoalSlot.h"
#include "windows/BriefingWindow/BrifingGoals.h"
#include "windows/WindowManager/WindowCommon.h"
#include "windows/WindowManager/WindowManager.h"

namespace Game::UI::Windows::BriefingWindow {

namespace {
// The briefing's copy of its template, made before the window so that its parts can be bound.
struct BriefingWindowView {
  Engine::GameObject* Root = nullptr;
};
}  // namespace

void BriefingWindowInstaller::InstallBindings(DI::Container& container) {
  // Taken as locals so that the factories below capture the engine and the tween system
  // themselves, not this installer. They can then run without the installer still being there.
  Engine::Engine& engine = _engine;
  Tween::TweenSystem& tweens = _tweens;
  container.Bind<BriefingWindowView>()
      .FromMethod([&engine, prefab = _prefab](DI::Resolver& r) {
        return std::make_unique<BriefingWindowView>(BriefingWindowView{&WindowCommon::Place(r, engine, prefab, "Windows")});
      })
      .AsSingle();
  // The list is a component already sitting on the placed object, so the factory returns a plain
  // pointer to it and makes nothing new.
  container.Bind<BrifingGoals>()
      .FromMethodUnowned([](DI::Resolver& r) {
        Engine::GameObject& root = *r.Resolve<BriefingWindowView>().Root;
        auto* goals = root.GetInChildren<BrifingGoals>(true);
        if (!goals) throw Engine::SceneDataError("window template " + root.Name() + ": no BrifingGoals among its children");
        // Must come before the loop over Slots(), which would otherwise be empty. The slots would
        // then never look up their icon and text, and SetGoal would write through a null pointer.
        goals->CollectSlots();
        auto* icons = r.TryResolve<IUIIconLocator>();
        auto& bus = r.Resolve<DI::SignalBus>();
        for (auto* slot : goals->Slots()) slot->Costruct(icons, bus);
        return goals;
      })
      .WhenInjectedInto<BriefingWindow>()
      .AsSingle();
  container.Bind<BriefingWindow>()
      .FromMethodUnowned([&engine, &tweens](DI::Resolver& r) {
        auto& window = r.Resolve<BriefingWindowView>().Root->Add<BriefingWindow>();
        // What is fetched with TryResolve, the analytics and the gamepad icon, may be absent and
        // is passed on as a pointer; the rest is required.
        window.Construct({r.Resolve<WindowManager>(), r.Resolve<Managers::GameManager::IGameManager>(),
                          r.Resolve<Managers::GameManager::IGameSettingsProvider>(),
                          r.Resolve<Managers::SaveManager::ISaveManager>(), r.Resolve<DI::SignalBus>(),
                          r.Resolve<BrifingGoals>(), r.Resolve<Localization::LocalizationSystem>(),
                          r.TryResolve<Analytics::IGameAnalyticsGroup>(), tweens, engine.Time(), engine.Log(),
                          r.TryResolve<GamepadIcon>()});
        // The booster tutorial waits hidden in the briefing for whoever points it at a slot.
        if (auto* tutorial = window.GetGameObject().GetInChildren<BoosterTutorial>(true))
          tutorial->Construct({r.Resolve<Localization::LocalizationSystem>(), r.Resolve<DI::SignalBus>(),
                               r.Resolve<Managers::AsyncManager::AsyncManager>(),
                               r.TryResolve<Analytics::IGameAnalyticsGroup>(), tweens, engine.Time()});
        return &window;
      })
      .AsSingle()
      .NonLazy();
}

}  // namespace Game::UI::Windows::BriefingWindow
