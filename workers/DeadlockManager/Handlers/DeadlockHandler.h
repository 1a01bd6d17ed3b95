#pragma once
#include "platform/di/IDisposable.h"
#include "platform/di/IInitializable.h"
#include "platform/di/Subscription.h"

namespace DI {
class SignalBus;
}
namespace Engine {
class ILog;
}
namespace Game::Managers::InteractableManager {
class IInteractableManager;
}
namespace Game::Managers::ResourceManager {
class ResourceManager;
}
namespace Game::Managers::TaskManager {
class TaskManager;
}

namespace Game::Managers::DeadlockManager::Signals {
struct DeadlockSignal;
}

namespace Game::Managers::DeadlockManager::Handlers {

// Lets play go on past a dead end: it tops the stock up with what the reported object's order
// still lacks, every stack of its cost, not only the missing type.
class DeadlockHandler final : public DI::IInitializable, public DI::IDisposable {
 public:
  DeadlockHandler(DI::SignalBus& signalBus, InteractableManager::IInteractableManager& interactableManager,
                  TaskManager::TaskManager& taskManager, ResourceManager::ResourceManager& resourceManager,
                  Engine::ILog& log);

  void Initialize() override;
  void Dispose() override;

 private:
  void OnDeadlock(const Signals::DeadlockSignal& signal);

  DI::SignalBus& _signalBus;
  InteractableManager::IInteractableManager& _interactableManager;
  ResourceManager::ResourceManager& _resourceManager;
  TaskManager::TaskManager& _taskManager;
  Engine::ILog& _log;
  DI::Subscription _deadlock;
};

}  // namespace Game::Managers::DeadlockManager::Handlers
