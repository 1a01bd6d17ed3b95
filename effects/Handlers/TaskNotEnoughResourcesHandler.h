#pragma once
#include <utility>
#include <vector>

#include "platform/di/IDisposable.h"
#include "platform/di/IInitializable.h"
#include "platform/di/Subscription.h"

namespace DI {
class SignalBus;
}
namespace Game::Entities {
struct ResourceStack;
}
namespace Game::Entities::Interactable {
class IInteractableTarget;
}
namespace Game::Managers::InteractableManager {
class IInteractableManager;
}

namespace Game::Effects::Handlers {

// An order refused for want of resources nudges one object that can give a missing one: of the
// available objects that can, the one that itself asks for the fewest stacks.
class TaskNotEnoughResourcesHandler final : public DI::IInitializable, public DI::IDisposable {
 public:
  TaskNotEnoughResourcesHandler(Managers::InteractableManager::IInteractableManager& interactableManager,
                                DI::SignalBus& signalBus)
      : _interactableManager(interactableManager), _signalBus(signalBus) {}
  void Initialize() override;
  void Dispose() override { _subscription = {}; }

  void OnNotEnoughResources(const std::vector<Entities::ResourceStack>& stacks);

 private:
  Managers::InteractableManager::IInteractableManager& _interactableManager;
  DI::SignalBus& _signalBus;
  // The candidates with the number of stacks each consumes; empty between refusals.
  std::vector<std::pair<Entities::Interactable::IInteractableTarget*, size_t>> _tmp;
  DI::Subscription _subscription;
};

}  // namespace Game::Effects::Handlers
