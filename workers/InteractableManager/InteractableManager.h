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
// created and destroyed signals; and whether the level has had an object that takes a dropped
// worker (announced once, with DroppableTargetCreatedSignal).
class InteractableManager final : public IInteractableManager, public DI::IInitializable, public DI::IDisposable {
 public:
  explicit InteractableManager(DI::SignalBus& signalBus);

  void Initialize() override;
  void Dispose() override;

  // The registry's own list, not a copy. Walk it inside an InteractableTargetsWalk: a debug build
  // stops when an object enters or leaves it under the walk.
  const std::vector<Entities::Interactable::IInteractableTarget*>& GetInteractableTargets() const override {
    return _interactableTargets;
  }
  // Some droppable object has been created in this level (never reset).
  bool IsDroppableTargets() const { return _isDroppableTargets; }

 protected:
  void BeginWalk() const override { ++_walks; }
  void EndWalk() const override { --_walks; }

 private:
  void OnCreated(Entities::Interactable::IInteractableTarget* target);
  void OnDestroyed(Entities::Interactable::IInteractableTarget* target);

  DI::SignalBus& _signalBus;
  std::vector<Entities::Interactable::IInteractableTarget*> _interactableTargets;
  bool _isDroppableTargets = false;
  mutable int _walks = 0;
  DI::Subscription _created;
  DI::Subscription _destroyed;
};

}  // namespace Game::Managers::InteractableManager
