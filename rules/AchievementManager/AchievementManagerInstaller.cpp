/*
 * Reads the authored achievements from an installer's fields and binds one shared
 * AchievementManager built from them. ReadSettings turns the field list into settings, and
 * InstallBindings hands these to the factory that makes the manager.
 */
#include "rules/AchievementManager/AchievementManagerInstaller.h"

#include "platform/context/InstallerRegistry.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"
#include "rules/AchievementManager/AchievementSignalSender.h"
#include "rules/AchievementManager/Signals/AchievementsShowSignal.h"
#include "rules/Helpers/ListFields.h"
#include "rules/RulesRegistration.h"
#include "services/SaveManager/ISaveManager.h"

namespace Game::Managers::AchievementManager {

AchievementManagerInstaller::InstallerSettings AchievementManagerInstaller::ReadSettings(
    const Engine::FieldReader& fields) {
  InstallerSettings settings;
  Helpers::ReadList(fields, "Achievements", [&](const Engine::FieldReader& entry) {
    Achievement achievement;
    achievement.Event = entry.String("Event");
    achievement.GoalCount = entry.Int("GoalCount", 1);
    // An id is required because counters and progress signals are matched by it; a missing goal
    // count falls back to 1, so a single progress of 1 completes the achievement.
    if (achievement.Event.empty()) entry.Fail("Event", "an achievement needs its id");
    settings.Achievements.push_back(achievement);
  });
  return settings;
}

void AchievementManagerInstaller::InstallBindings(DI::Container& container) {
  container.Resolve<DI::SignalBus>().DeclareSignal<Signals::AchievementsShowSignal>();
  // The factory captures its own copy of the list, so it does not depend on this installer's
  // settings. The log is captured by reference and must outlive the binding.
  std::vector<Achievement> achievements = _settings.Achievements;
  Engine::ILog& log = _context.Engine.Log();
  // Not lazy, because the manager subscribes to progress in its constructor and can't count
  // anything before it exists.
  container.BindInterfacesAndSelfTo<AchievementManager, DI::IInitializable, DI::IDisposable>()
      .FromMethod([achievements, &log](DI::Resolver& r) {
        return std::make_unique<AchievementManager>(r.Resolve<SaveManager::ISaveManager>(), r.Resolve<DI::SignalBus>(),
                                                    achievements, log);
      })
      .AsSingle()
      .NonLazy();
}

}  // namespace Game::Managers::AchievementManager

namespace Game {

void RegisterAchievements(Engine::ComponentRegistry& components, Context::InstallerRegistry& installers) {
  installers.Register<Managers::AchievementManager::AchievementManagerInstaller>("AchievementManagerInstaller");
  components.Register<Managers::AchievementManager::AchievementSignalSender>("AchievementSignalSender");
}

}  // namespace Game
