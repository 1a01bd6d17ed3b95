#pragma once
#include "platform/di/IFactory.h"
#include "workers/ai/AITask.h"

namespace DI {
class Container;
}
namespace Game::Entities::Interactable {
class IInteractableTarget;
class IProducingProvider;
}  // namespace Game::Entities::Interactable

namespace Game::AI {

// The worker goes inside a producing object and stays hidden until the producer reports empty; then
// it marks the producer empty (again), comes out and reports the work finished to the object.
class AIWaitWhileBusyTask final : public AITask {
 public:
  using Factory = DI::IFactory<AIWaitWhileBusyTask, Entities::Interactable::IProducingProvider&>;
  // The target is the IInteractableTarget of the scope the factory is bound in (the object's own).
  static void BindFactory(DI::Container& container);

  AIWaitWhileBusyTask(Entities::Interactable::IProducingProvider& provider,
                      Entities::Interactable::IInteractableTarget& target)
      : _producingProvider(provider), _target(target) {}

  void Start(Entities::Workers::IAIFacade& aiFacade) override;
  bool Tick(Entities::Workers::IAIFacade& aiFacade) override;
  void Stop(Entities::Workers::IAIFacade& aiFacade) override;

 private:
  Entities::Interactable::IProducingProvider& _producingProvider;
  Entities::Interactable::IInteractableTarget& _target;
};

}  // namespace Game::AI
