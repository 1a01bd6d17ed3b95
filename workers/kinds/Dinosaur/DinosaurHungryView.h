#pragma once
#include <vector>

#include "kernel/Workers/IHungryProvider.h"
#include "platform/core/Subscription.h"
#include "workers/worker/WorkerView.h"

namespace DI {
class SignalBus;
}
namespace Game::Entities::Interactable {
class IInteractableTarget;
}
namespace Game::Managers::InteractableManager {
class InteractableManager;
}
namespace Game::Entities::Workers {
class IWorker;
}

namespace Game::Entities::Worker::Dinosaur {

// The hungry dinosaur's drawing, and its hunger: it vanishes while hungry and shows again once fed.
// It knows the objects of its own worker type on the map; once the last of them is gone it is fed
// for good. Its drawing is mirrored the other way from the other workers'.
class DinosaurHungryView final : public Workers::WorkerView, public Workers::IHungryProvider {
 public:
  // The base's start, then it hears of destroyed objects.
  void Initialize() override;
  // Collects its objects: those registered now whose balance names its worker type.
  void OnStart() override;
  void OnDestroyed() override;

  bool IsHungry() const override { return _isHungry; }
  // Fed and shown.
  void Feed() override;
  // Hungry and hidden; while objects remain the hammer looks again whether it may finish a job.
  void Hungry() override;
  // No object of its type is left.
  bool IsAllFeed() const override { return _interactableTargets.empty(); }

 protected:
  void SetHorizontalScale(float value) override;
  void Construct(DI::Resolver& resolver) override;

 private:
  void OnInteractableDestroyed(Interactable::IInteractableTarget* target);

  bool _isHungry = true;
  std::vector<Interactable::IInteractableTarget*> _interactableTargets;
  DI::SignalBus* _signalBus = nullptr;
  Workers::IWorker* _workerFacade = nullptr;
  Managers::InteractableManager::InteractableManager* _interactableManager = nullptr;
  Engine::Subscription _interactableDestroyed;
};

}  // namespace Game::Entities::Worker::Dinosaur
