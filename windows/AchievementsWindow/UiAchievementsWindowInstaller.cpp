/*
 * Registers the achievements window and what it is made from. Making the window resolves the row
 * factory, and making the factory resolves the row template by its id, so the three bindings form
 * a chain and must be reachable from one another. Filling the list is a separate binding, so that
 * it can run at a later stage than the window's construction.
 */
#include "windows/AchievementsWindow/UiAchievementsWindowInstaller.h"

#include <memory>

#include "frame/Localization/LocalizationSystem.h"
#include "hud/GamepadIcon/GamepadIcon.h"
#include "kernel/Async/AsyncManager.h"
#include "kernel/Configuration/GameVersion.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneDataError.h"
#include "platform/di/Container.h"
#include "platform/di/IInitializable.h"
#include "platform/di/SignalBus.h"
#include "rules/AchievementManager/AchievementManager.h"
#include "services/SaveManager/ISaveManager.h"
#include "windows/AchievementsWindow/UIAchievementsDisplaySlotInstaller.h"
#include "windows/AchievementsWindow/UIAchivementDisplaySlot.h"
#include "windows/AchievementsWindow/UiAchievementsWindow.h"
#include "windows/WindowManager/WindowCommon.h"
#include "windows/WindowManager/WindowManager.h"

namespace Game::UI::Windows::AchievementsWindow {

namespace {

using AchievementDisplay::UIAchievementsDisplaySlotInstaller;
using Factory = AchievementDisplay::UIAchivementDisplaySlot::Factory;

// Holds the row template for the factory.
struct RowTemplate {
  Engine::Prefab Prefab;
};

// Passes the scope's initialisation call on to the window. It only borrows the window, which
// therefore has to exist until that call is over.
class RowsAtStart final : public DI::IInitializable {
 public:
  explicit RowsAtStart(UiAchievementsWindow& window) : _window(window) {}
  void Initialize() override { _window.Initialize(); }

 private:
  UiAchievementsWindow& _window;
};

}  // namespace

void UiAchievementsWindowInstaller::InstallBindings(DI::Container& container) {
  // Checked before the first Bind, so a missing row template stops the installation here and no
  // binding is left half made.
  if (!_rowPrefab) throw Engine::SceneDataError("WindowManagerInstaller: AchievementPrefab is not set");
  container.Bind<RowTemplate>()
      .WithId(UIAchievementsDisplaySlotInstaller::RowTemplateId)
      .FromMethod([prefab = _rowPrefab](DI::Resolver&) { return std::make_unique<RowTemplate>(RowTemplate{prefab}); })
      .AsSingle();
  // The lambdas capture the engine through a local reference and not through `this`: they depend
  // on the engine's lifetime, not on the installer's.
  Engine::Engine& engine = _engine;
  container.Bind<Factory>()
      .FromMethod([&engine](DI::Resolver& r) {
        auto& row = r.Resolve<RowTemplate>(UIAchievementsDisplaySlotInstaller::RowTemplateId);
        return std::make_unique<Factory>(r.Scope(), row.Prefab, engine);
      })
      .AsSingle();
  Tween::TweenSystem& tweens = _tweens;
  // The window is a component that Add puts on the placed object, so the lambda returns a bare
  // pointer and the container takes no ownership.
  container.Bind<UiAchievementsWindow>()
      .FromMethodUnowned([&engine, &tweens, prefab = _prefab](DI::Resolver& r) {
        auto& window = WindowCommon::Place(r, engine, prefab, "Windows").Add<UiAchievementsWindow>();
        // The list fills Collaborators in its declared order. The pad icon alone is looked up with
        // TryResolve, so a scope without one still gets its window.
        window.Construct({r.Resolve<Localization::LocalizationSystem>(), r.Resolve<DI::SignalBus>(), r.Resolve<Factory>(),
                          r.Resolve<Managers::SaveManager::ISaveManager>(),
                          r.Resolve<Managers::AchievementManager::AchievementManager>(), r.Resolve<WindowManager>(),
                          r.Resolve<Managers::AsyncManager::AsyncManager>(), r.TryResolve<GamepadIcon>(),
                          r.Resolve<Configuration::GameVersion>(), tweens, engine.Time()});
        return &window;
      })
      .AsSingle()
      .NonLazy();
}

void UiAchievementsWindowInstaller::BindRowsAtStart(DI::Container& container) {
  container.Bind<RowsAtStart>()
      .FromMethod([](DI::Resolver& r) { return std::make_unique<RowsAtStart>(r.Resolve<UiAchievementsWindow>()); })
      .AsSingle()
      .NonLazy();
}

}  // namespace Game::UI::Windows::AchievementsWindow
