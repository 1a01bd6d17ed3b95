#pragma once
#include "kernel/Helpers/Timer.h"
#include "platform/di/IDisposable.h"
#include "platform/di/IInitializable.h"
#include "platform/di/ITickable.h"
#include "platform/di/Subscription.h"

namespace DI {
class SignalBus;
}
namespace Engine {
class ILog;
class ITime;
}  // namespace Engine
namespace Game::Analytics {
class AnalyticsGlobalContext;
class IGameAnalyticsGroup;
}  // namespace Game::Analytics
namespace Game::Managers::GameManager {
class IGameManager;
}
namespace Game::Managers::InteractableManager {
class IInteractableManager;
}
namespace Game::Managers::LevelSettingsManager {
class LevelSettingsManager;
}
namespace Game::Managers::TaskManager {
class ITaskTarget;
class TaskManager;
}  // namespace Game::Managers::TaskManager
namespace Game::Managers::WorkerManager {
class WorkerManager;
}

namespace Game::Managers::DeadlockManager {

// Watches for a level that can no longer be finished: every order a worker could still reach costs
// a resource that the stock lacks and that no object on the map can still give. It looks at most
// once a second of scaled time, only after the path, the stock or the task list changed or play
// started, and only while no task runs. A dead end is fired as DeadlockSignal, logged at info level
// and reported to the analytics. Main thread only.
class DeadlockManager final : public DI::IInitializable, public DI::IDisposable, public DI::ITickable {
 public:
  // A missing signal bus only means nothing is heard and nothing fired. `time` gives the scaled
  // frame time the one-second timer runs on.
  DeadlockManager(InteractableManager::IInteractableManager& interactableManager, TaskManager::TaskManager& taskManager,
                  GameManager::IGameManager& gameManager, DI::SignalBus* signalBus,
                  LevelSettingsManager::LevelSettingsManager& levelSettingsManager,
                  Analytics::IGameAnalyticsGroup& gameAnalytics, Analytics::AnalyticsGlobalContext& analyticsGlobalContext,
                  WorkerManager::WorkerManager& workerManager, const Engine::ITime& time, Engine::ILog& log);

  // Listens, in this order, to path changes and stock changes, game-state changes and removed tasks.
  void Initialize() override;
  void Dispose() override;
  // Runs the timer; on the frame it fires, checks when a check is due and no task runs.
  void Tick() override;
  // Both passes over the registry; fires, logs and reports the last starved reachable object, or
  // nothing. Outside Gameplay it does nothing.
  void CheckForDeadlock();

  bool IsNeedToCheck() const { return _isNeedToCheck; }

 private:
  void OnSituationChanged() { _isNeedToCheck = true; }
  void OnTaskRemovedSignal() { _isNeedToCheck = true; }
  void OnGameStateChanged(bool isGameplay) {
    if (isGameplay) _isNeedToCheck = true;
  }
  // Enough workers of its type are registered for a target whose workers must all come at once.
  bool HasWorkersFor(const TaskManager::ITaskTarget& target) const;

  Analytics::AnalyticsGlobalContext& _analyticsGlobalContext;
  Analytics::IGameAnalyticsGroup& _gameAnalytics;
  GameManager::IGameManager& _gameManager;
  InteractableManager::IInteractableManager& _interactableManager;
  LevelSettingsManager::LevelSettingsManager& _levelSettingsManager;
  DI::SignalBus* _signalBus;
  TaskManager::TaskManager& _taskManager;
  Helpers::Timer _timer;
  WorkerManager::WorkerManager& _workerManager;
  Engine::ILog& _log;
  bool _isNeedToCheck = false;
  DI::Subscription _pathChanged;
  DI::Subscription _resourceChanged;
  DI::Subscription _gameStateChanged;
  DI::Subscription _taskRemoved;
};

}  // namespace Game::Managers::DeadlockManager
