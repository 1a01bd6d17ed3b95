#pragma once
#include <vector>

#include "kernel/Interactable/IInteractableManager.h"
#include "platform/di/IDisposable.h"
#include "platform/di/IInitializable.h"
#include "platform/di/Subscription.h"

namespace DI {
class SignalBus;
}

namespace Game::Managers::InteractableManager {

// The level's live interactable objects, in the order they came into being, kept from their
// created and destroyed signals.
class InteractableManager final : public IInteractableManager, public DI::IInitializable, public DI::IDisposable {
 public:
  explicit InteractableManager(DI::SignalBus& signalBus);

  void Initialize() override;
  void Dispose() override;

  const std::vector<Entities::Interactable::IInteractableTarget*>& GetInteractableTargets() const override {
    return _interactableTargets;
  }

 private:
  DI::SignalBus& _signalBus;
  std::vector<Entities::Interactable::IInteractableTarget*> _interactableTargets;
  DI::Subscription _created;
  DI::Subscription _destroyed;
};

}  // namespace Game::Managers::InteractableManager
