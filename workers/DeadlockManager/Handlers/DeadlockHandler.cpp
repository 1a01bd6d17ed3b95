/*
 * Turns a DeadlockSignal from the bus into a push of resources. Initialize starts the listening
 * and Dispose ends it; in between, OnDeadlock asks the resource manager what the target's cost
 * still needs and pushes the answer into that same manager.
 */
#include "workers/DeadlockManager/Handlers/DeadlockHandler.h"

#include "kernel/Tasks/ITaskTarget.h"
#include "platform/core/Log.h"
#include "platform/di/SignalBus.h"
#include "rules/ResourceManager/ResourceManager.h"
#include "workers/DeadlockManager/Signals/DeadlockSignal.h"

namespace Game::Managers::DeadlockManager::Handlers {

DeadlockHandler::DeadlockHandler(DI::SignalBus& signalBus, InteractableManager::IInteractableManager& interactableManager,
                                 TaskManager::TaskManager& taskManager, ResourceManager::ResourceManager& resourceManager,
                                 Engine::ILog& log)
    : _signalBus(signalBus),
      _interactableManager(interactableManager),
      _resourceManager(resourceManager),
      _taskManager(taskManager),
      _log(log) {}

void DeadlockHandler::Initialize() {
  // The callback holds a bare `this`, so the handler must outlive the subscription kept in
  // `_deadlock`.
  _deadlock = _signalBus.Subscribe<Signals::DeadlockSignal>(
      [this](const Signals::DeadlockSignal& signal) { OnDeadlock(signal); });
}

void DeadlockHandler::Dispose() { _deadlock.Unsubscribe(); }

void DeadlockHandler::OnDeadlock(const Signals::DeadlockSignal& signal) {
  // The target is null by default in the signal; with no cost to read, nothing is logged or
  // pushed.
  if (!signal.DeadlockTarget) return;
  _log.Info("Deadlock founded, pushing resources.");
  _resourceManager.Push(_resourceManager.GetNecessaryResourceStackToComplete(signal.DeadlockTarget->GetRequireResourceStack()));
}

}  // namespace Game::Managers::DeadlockManager::Handlers
