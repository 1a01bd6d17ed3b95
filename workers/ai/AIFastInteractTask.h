#pragma once
#include "platform/di/IFactory.h"
#include "workers/ai/AITask.h"
#include "workers/ai/AIWorkerParts.h"

namespace DI {
class Container;
}
namespace Game::Entities::Interactable {
class IManyInteractState;
}

namespace Game::AI {

// Work on an object whose current stage has a tap bar: the worker works on while the player taps,
// each tap restarting the work animation, until the bar fails or fills. It cannot say how long.
class AIFastInteractTask final : public AITask {
 public:
  using Factory = DI::IFactory<AIFastInteractTask, float, Entities::Interactable::IInteractableTarget&>;
  static void BindFactory(DI::Container& container);

  // Takes the target's current stage when it has a tap bar.
  AIFastInteractTask(float interactionType, Entities::Interactable::IInteractableTarget& target);

  void Start(Entities::Workers::IAIFacade& aiFacade) override;
  // Complete when the bar is over; at once when the stage has no bar.
  bool Tick(Entities::Workers::IAIFacade& aiFacade) override;
  void Stop(Entities::Workers::IAIFacade& aiFacade) override;
  float LastTime() const override { return 3.4028235e38f; }

 private:
  float _interactionType;
  AITargetRef _target;
  Entities::Interactable::IManyInteractState* _state = nullptr;
};

}  // namespace Game::AI
