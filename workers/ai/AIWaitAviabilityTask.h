#pragma once
#include "platform/di/IFactory.h"
#include "workers/ai/AITask.h"

namespace DI {
class Container;
}
namespace Game::Entities::Interactable {
class IStateController;
}

namespace Game::AI {

// Waits while the object stands one step from its end; complete once it does not.
class AIWaitAviabilityTask final : public AITask {
 public:
  using Factory = DI::IFactory<AIWaitAviabilityTask, Entities::Interactable::IStateController&>;
  static void BindFactory(DI::Container& container);

  explicit AIWaitAviabilityTask(Entities::Interactable::IStateController& target) : _target(target) {}

  bool Tick(Entities::Workers::IAIFacade& aiFacade) override;

 private:
  Entities::Interactable::IStateController& _target;
};

}  // namespace Game::AI
