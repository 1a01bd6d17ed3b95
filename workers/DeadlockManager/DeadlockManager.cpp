/*
 * Decides whether the level can still go on and reports it when it cannot. Signal handlers only
 * raise _isNeedToCheck; Tick spends that flag when its timer fires and no task runs.
 * CheckForDeadlock then goes over the interactable objects twice: first to gather the resource
 * types they can still give, then to look for one reachable order that can be paid or supplied. A
 * single such order ends the check silently; otherwise the last starved one is reported.
 */
#include "workers/DeadlockManager/DeadlockManager.h"

#include <algorithm>
#include <vector>

#include "kernel/GameManager/IGameManager.h"
#include "kernel/GameManager/Signals/GameStateChangedSignal.h"
#include "kernel/Interactable/IClampedButton.h"
#include "kernel/Interactable/IInteractableManager.h"
#include "kernel/Interactable/IInteractableTarget.h"
#include "kernel/Interfaces/IResourceConsumer.h"
#include "kernel/Interfaces/IResourceProvider.h"
#include "kernel/Path/Signals/PathChangedSignal.h"
#include "kernel/Tasks/ITaskTarget.h"
#include "kernel/Tasks/Signals/TaskRemovedSignal.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/di/SignalBus.h"
#include "rules/LevelSettingsManager/LevelSettingsManager.h"
#include "rules/ResourceManager/Signals/ResourceChangedSignal.h"
#include "services/Analytics/AnalyticsGlobalContext.h"
#include "services/Analytics/IGameAnalyticsGroup.h"
#include "workers/DeadlockManager/Signals/DeadlockSignal.h"
#include "workers/tasks/TaskManager.h"
#include "workers/tasks/WorkerManager.h"

namespace Game::Managers::DeadlockManager {

using Entities::Enums::EResourceType;
using Entities::Interactable::IInteractableTarget;
using TaskManager::ITaskTarget;

DeadlockManager::DeadlockManager(InteractableManager::IInteractableManager& interactableManager,
                                 TaskManager::TaskManager& taskManager, GameManager::IGameManager& gameManager,
                                 DI::SignalBus* signalBus, LevelSettingsManager::LevelSettingsManager& levelSettingsManager,
                                 Analytics::IGameAnalyticsGroup& gameAnalytics,
                                 Analytics::AnalyticsGlobalContext& analyticsGlobalContext,
                                 WorkerManager::WorkerManager& workerManager, const Engine::ITime& time,
                                 Engine::ILog& log)
    : _analyticsGlobalContext(analyticsGlobalContext),
      _gameAnalytics(gameAnalytics),
      _gameManager(gameManager),
      _interactableManager(interactableManager),
      _levelSettingsManager(levelSettingsManager),
      _signalBus(signalBus),
      _taskManager(taskManager),
      _timer(1.0f, -1, &time),
      _workerManager(workerManager),
      _log(log) {}

void DeadlockManager::Initialize() {
  // The subscriptions below are what raises the flag, so without a bus Tick never gets as far as a
  // check, though CheckForDeadlock can still be called directly.
  if (!_signalBus) return;
  _pathChanged = _signalBus->Subscribe<PathService::Signals::PathChangedSignal>(
      [this](const PathService::Signals::PathChangedSignal&) { OnSituationChanged(); });
  _resourceChanged = _signalBus->Subscribe<ResourceManager::Signals::ResourceChangedSignal>(
      [this](const ResourceManager::Signals::ResourceChangedSignal&) { OnSituationChanged(); });
  _gameStateChanged = _signalBus->Subscribe<GameManager::Signals::GameStateChangedSignal>(
      [this](const GameManager::Signals::GameStateChangedSignal& signal) {
        // Leaving Gameplay does not drop a check that is due. Tick may spend it outside Gameplay,
        // where CheckForDeadlock returns at once, but the next entry into Gameplay raises the flag
        // again.
        OnGameStateChanged(signal.NewGameState == GameManager::GameState::Gameplay);
      });
  _taskRemoved = _signalBus->Subscribe<TaskManager::Signals::TaskRemovedSignal>(
      [this](const TaskManager::Signals::TaskRemovedSignal&) { OnTaskRemovedSignal(); });
}

void DeadlockManager::Dispose() {
  _pathChanged.Unsubscribe();
  _resourceChanged.Unsubscribe();
  _gameStateChanged.Unsubscribe();
  _taskRemoved.Unsubscribe();
}

void DeadlockManager::Tick() {
  // The timer is ticked before the flag is looked at, so it keeps running on frames where no check
  // is due.
  if (!_timer.Tick(-1)) return;
  // A due check waits for the next firing while any task runs: its end changes what can be paid.
  if (!_isNeedToCheck || _taskManager.IsHaveAnyRunningTasks()) return;
  CheckForDeadlock();
  // Also after a check that fired: the handler's top-up, heard meanwhile, schedules none.
  _isNeedToCheck = false;
}

bool DeadlockManager::HasWorkersFor(const ITaskTarget& target) const {
  // A target that needs three workers at once fails with two registered. A target whose workers
  // may come separately passes whatever the count. Busy workers are not told apart here, only the
  // registered number is compared.
  return !target.IsAllWorkersAtOnce() || _workerManager.GetWorkerCount(target.GetWorkerType()) >= target.GetWorkerCount();
}

void DeadlockManager::CheckForDeadlock() {
  if (_gameManager.GetCurrentState() != GameManager::GameState::Gameplay) return;
  // Only types count here, never amounts; there are few of them.
  std::vector<EResourceType> providable;
  const auto isProvidable = [&providable](EResourceType type) {
    return std::find(providable.begin(), providable.end(), type) != providable.end();
  };
  ITaskTarget* starvedTarget = nullptr;
  // Food is only a starting value: missingType is read only when starvedTarget is set, and the two
  // are set together.
  EResourceType missingType = EResourceType::Food;
  {
    InteractableManager::InteractableTargetsWalk walk(_interactableManager);
    for (IInteractableTarget* object : walk.Targets()) {
      // Whatever state a held button is in, it may still open the way.
      if (dynamic_cast<const Entities::Interactable::Interfaces::IClampedButton*>(object)) return;
      if (!object->IsAvailableForDeadlockManager()) continue;
      auto* target = dynamic_cast<ITaskTarget*>(object);
      // This pass asks for neither a free path nor a payable price, so a provider that is blocked
      // or too dear at the moment still counts. That can only make a deadlock harder to report,
      // never easier.
      if (!target || !object->IsInteractableOrWorkingForDeadlockManager() || !HasWorkersFor(*target)) continue;
      auto* provider = dynamic_cast<Interfaces::IResourceProvider*>(object);
      if (!provider) continue;
      for (const auto& stack : provider->GetProvidedResourcesForDeadlockManager())
        if (!isProvidable(stack.ResourceType)) providable.push_back(stack.ResourceType);
    }

    for (IInteractableTarget* object : walk.Targets()) {
      if (!object->IsInteractable()) continue;
      auto* target = dynamic_cast<ITaskTarget*>(object);
      // An order that is understaffed or out of reach is passed over: it neither proves that the
      // level goes on nor counts as starved.
      if (!target || !HasWorkersFor(*target) || !_taskManager.CheckPathAvailable(*target)) continue;
      // One order that can be paid now: the level goes on.
      if (_taskManager.CheckRequireResources(*target)) return;
      bool isStarved = false;
      // An object that is no consumer leaves isStarved false and so ends the check below, as does
      // a consumer with an empty list.
      if (auto* consumer = dynamic_cast<Interfaces::IResourceConsumer*>(object)) {
        for (const auto& stack : consumer->GetConsumedResources()) {
          // One type that nobody provides is enough. If an order takes two types and only the
          // first is providable, the second becomes missingType.
          if (isProvidable(stack.ResourceType)) continue;
          starvedTarget = target;
          missingType = stack.ResourceType;
          isStarved = true;
          break;
        }
      }
      // Everything it takes can still be made: the level goes on.
      if (!isStarved) return;
    }
  }
  // Still null when no order passed the filters of the second pass, so an empty map or one with
  // every order out of reach is not reported.
  if (!starvedTarget) return;
  // Told after the walk: a listener that tops the stock up may change the registry.
  if (_signalBus)
    _signalBus->Fire(Signals::DeadlockSignal{missingType, _levelSettingsManager.GetCurrentLevel(), starvedTarget});
  // The target is read again here after the listeners have run, so they must leave its object
  // alive.
  _log.InfoF("Deadlock founded, can't provide resource {0} for target {1}", Entities::Enums::ToString(missingType),
             starvedTarget->GetSceneObject().Name());
  _gameAnalytics.LevelDeadlockDetected(_analyticsGlobalContext.GetCurrentLevel(), missingType);
}

}  // namespace Game::Managers::DeadlockManager
