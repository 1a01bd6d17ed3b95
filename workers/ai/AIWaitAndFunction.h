#pragma once
#include <functional>

#include "platform/di/IFactory.h"
#include "workers/ai/AITask.h"

namespace DI {
class Container;
}
namespace Game::Entities::Interactable {
class IInteractableTarget;
}

namespace Game::AI {

// The worker goes inside the object and stays hidden until its queue is reset: the step never
// completes by itself. The reset's Stop runs the end action, shows the worker and reports the work
// finished to the object. A step that never started is dropped without any of that.
class AIWaitAndFunction final : public AITask {
 public:
  using Action = std::function<void(Entities::Workers::IAIFacade&)>;
  using Factory = DI::IFactory<AIWaitAndFunction, Action>;
  // The target is the IInteractableTarget of the scope the factory is bound in (the object's own).
  static void BindFactory(DI::Container& container);

  AIWaitAndFunction(Action endAction, Entities::Interactable::IInteractableTarget& target)
      : _endAction(std::move(endAction)), _target(target) {}

  void Start(Entities::Workers::IAIFacade& aiFacade) override;
  bool Tick(Entities::Workers::IAIFacade&) override { return false; }
  void Stop(Entities::Workers::IAIFacade& aiFacade) override;

 private:
  Action _endAction;
  Entities::Interactable::IInteractableTarget& _target;
};

}  // namespace Game::AI
