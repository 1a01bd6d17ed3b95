#pragma once
#include <vector>

#include "platform/di/IDisposable.h"
#include "platform/di/IInitializable.h"
#include "platform/di/Subscription.h"

namespace DI {
class SignalBus;
}
namespace Game::Managers::TaskManager {
class ITaskTarget;
class TaskManager;
}  // namespace Game::Managers::TaskManager

namespace Game::Entities::Interactable::Handlers {

// A building's way home: whether a worker could walk from the building to the workers' house. It is
// cached, false until the graph, the building's state or entering play first asks for it, and
// says nothing when it changes (the resource-dropping state reads it when it drops).
class BuildingPathAviabilityHandler final : public DI::IInitializable, public DI::IDisposable {
 public:
  BuildingPathAviabilityHandler(DI::SignalBus& signalBus, Managers::TaskManager::ITaskTarget& taskTarget,
                                Managers::TaskManager::TaskManager& taskManager)
      : _signalBus(&signalBus), _taskTarget(taskTarget), _taskManager(taskManager) {}
  ~BuildingPathAviabilityHandler() override;

  // Starts listening to the graph, the game state and the building's state.
  void Initialize() override;
  void Dispose() override;

  bool IsPathAvailable() const { return _isPathAvailable; }

 private:
  void Recalculate();

  DI::SignalBus* _signalBus;
  Managers::TaskManager::ITaskTarget& _taskTarget;
  Managers::TaskManager::TaskManager& _taskManager;
  bool _isPathAvailable = false;
  std::vector<DI::Subscription> _subscriptions;
};

}  // namespace Game::Entities::Interactable::Handlers
