/*
 * Puts two things into the container of one achievement row: the row's id under a name, and the
 * row component. The component is built when it is resolved: its template is copied into the open
 * list of the window, then it is handed its collaborators and the id bound here.
 */
#include "windows/AchievementsWindow/UIAchievementsDisplaySlotInstaller.h"

#include <memory>

#include "frame/Localization/LocalizationSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/ObjectBuilder.h"
#include "platform/core/SceneData.h"
#include "platform/core/SceneDataError.h"
#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"
#include "rules/AchievementManager/AchievementManager.h"
#include "services/SaveManager/ISaveManager.h"
#include "windows/AchievementsWindow/UIAchivementDisplaySlot.h"
#include "windows/AchievementsWindow/UiAchievementsWindow.h"

namespace Game::UI::AchievementDisplay {

void UIAchievementsDisplaySlotInstaller::InstallBindings(DI::Container& container) {
  // The id is copied into the function, because the installer may be gone while the binding lives
  // on.
  container.Bind<std::string>()
      .WithId(AchievementIdName)
      .FromMethod([id = AchievementID](DI::Resolver&) { return std::make_unique<std::string>(id); })
      .AsSingle();
  // Lets the function below hold the engine itself and not `this`, which would tie the binding to
  // the installer's lifetime.
  Engine::Engine& engine = _engine;
  // Unowned, because the component belongs to its game object; the container must not delete it.
  container.BindInterfacesAndSelfTo<UIAchivementDisplaySlot, DI::IInitializable>()
      .FromMethodUnowned([&engine, prefab = AchievementPrefab](DI::Resolver& r) {
        auto& window = r.Resolve<Windows::AchievementsWindow::UiAchievementsWindow>().GetGameObject();
        Engine::GameObject* slots = window.Find(SlotsPath);
        if (!slots)
          throw Engine::SceneDataError(window.Path() + ": the achievements window has no \"" + SlotsPath + "\"");
        auto& slot = engine.Builder().Instantiate(*prefab, slots).Add<UIAchivementDisplaySlot>();
        slot.Construct(r.Resolve<DI::SignalBus>(), r.Resolve<Managers::AchievementManager::AchievementManager>(),
                       r.Resolve<Localization::LocalizationSystem>(), r.Resolve<Managers::SaveManager::ISaveManager>(),
                       r.Resolve<std::string>(AchievementIdName));
        return &slot;
      })
      .AsSingle();
}

}  // namespace Game::UI::AchievementDisplay
