#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "kernel/Interfaces/ResourceStack.h"
#include "platform/di/IDisposable.h"
#include "platform/di/IInitializable.h"
#include "platform/di/Subscription.h"
#include "rules/GoalManager/GoalCountFactory.h"
#include "rules/GoalManager/GoalEventFactory.h"
#include "rules/GoalManager/GoalTaskFactory.h"

namespace DI {
class SignalBus;
}
namespace Engine {
class ILog;
class World;
}  // namespace Engine
namespace Game::Configuration {
class IniSection;
}
namespace Game::Managers::InteractableManager {
class IInteractableManager;
}
namespace Game::Managers::LevelSettingsManager {
class LevelSettingsManager;
}

namespace Game::Managers::GoalManager {

class GoalAudioHandler;
class IGoal;
class IGoalTarget;
namespace Signals {
struct GoalProgressUpdated;
}

// The level's goals, made from the INI texts of its settings, and the list of those not met yet.
// When the last open goal is met it fires AllGoalsCompletedSignal, which starts the win. A goal
// that is lost again (a stock that drops) rejoins the open goals. In a menu scene the factories
// make display-only twins.
class GoalManager final : public DI::IInitializable, public DI::IDisposable {
 public:
  static constexpr const char* CantParseCountMessage = "Can't parse count, consider to fill it with right value.";

  // `interactableManager` and `audioHandler` may be missing (menu scenes: no objects, no sounds).
  GoalManager(GoalTaskFactory& goalTaskFactory, GoalCountFactory& goalCountFactory,
              GoalEventFactory& goalEventFactory, LevelSettingsManager::LevelSettingsManager& levelSettingsManager,
              InteractableManager::IInteractableManager* interactableManager, GoalAudioHandler* audioHandler,
              DI::SignalBus& signalBus, bool isMenu, Engine::World& world, Engine::ILog& log);
  ~GoalManager() override;

  // Builds the goals at once when the level's settings are already known.
  void Initialize() override;
  void Dispose() override;

  // A new list of the open goals, in creation order.
  std::vector<IGoal*> GetCurrentGoals() const { return _currentGoals; }
  // Every goal made, met ones included, in creation order; the goals live as long as the manager.
  const std::vector<IGoal*>& GetAllGoals() const { return _allGoals; }

 private:
  void OnLevelSettingsInitialized();
  std::unique_ptr<IGoal> MakeCountGoal(const Configuration::IniSection& section,
                                       Entities::Enums::EResourceType resourceType);
  std::unique_ptr<IGoal> MakeTaskGoal(const Configuration::IniSection& section);
  std::vector<IGoalTarget*> FindTargets(const std::string& guids) const;
  int ProvidedResources(Entities::Enums::EResourceType resourceType) const;
  void RegisterGoal(std::unique_ptr<IGoal> goal);
  void OnGoalProgressUpdated(const Signals::GoalProgressUpdated& signal);
  void Reopen(IGoal* goal);
  void FireAchievement(const IGoal& goal);
  void HighlightGoals();

  std::vector<std::unique_ptr<IGoal>> _goals;
  std::vector<IGoal*> _allGoals;
  std::vector<IGoal*> _currentGoals;
  bool _isMenu;
  // A level scene makes its goals once: a settings reload during the level (the briefing asks for
  // one for each replayed previous level) must not make them again.
  bool _goalsMade = false;
  GoalTaskFactory& _goalTaskFactory;
  GoalCountFactory& _goalCountFactory;
  GoalEventFactory& _goalEventFactory;
  LevelSettingsManager::LevelSettingsManager& _levelSettingsManager;
  InteractableManager::IInteractableManager* _interactableManager;
  GoalAudioHandler* _audioHandler;
  DI::SignalBus& _signalBus;
  Engine::World& _world;
  Engine::ILog& _log;
  DI::Subscription _settingsInitialized;
  DI::Subscription _progressUpdated;
  DI::Subscription _highlightGoals;
};

}  // namespace Game::Managers::GoalManager
