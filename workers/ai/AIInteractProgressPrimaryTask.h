#pragma once
#include <functional>

#include "platform/di/IFactory.h"
#include "workers/ai/AITask.h"
#include "workers/ai/AIWorkerParts.h"

namespace DI {
class Container;
class SignalBus;
}  // namespace DI

namespace Game::AI {

// The first worker on an object that needs several at once: it works and reports "primary" to the
// object every frame until the object's own progress test says the shared work is complete. Stopped
// with the work complete it runs the success callback and finishes the object; stopped before, only
// the fail callback.
class AIInteractProgressPrimaryTask final : public AITask {
 public:
  using Callback = std::function<void(Entities::Workers::IAIFacade&)>;
  // True when the shared work on the object is complete.
  using CheckProgress = std::function<bool()>;
  using Factory = DI::IFactory<AIInteractProgressPrimaryTask, float, Entities::Interactable::IInteractableTarget&,
                               Callback, Callback, CheckProgress>;
  // The signal bus comes from the scope.
  static void BindFactory(DI::Container& container);

  AIInteractProgressPrimaryTask(float interactionType, Entities::Interactable::IInteractableTarget& target,
                                Callback callbackSuccess, Callback callbackFail, CheckProgress checkProgress,
                                DI::SignalBus& signalBus);

  void Start(Entities::Workers::IAIFacade& aiFacade) override;
  bool Tick(Entities::Workers::IAIFacade& aiFacade) override;
  void Stop(Entities::Workers::IAIFacade& aiFacade) override;

 private:
  float _interactionType;
  AITargetRef _target;
  Callback _callbackSuccess;
  Callback _callbackFail;
  CheckProgress _checkProgress;
  DI::SignalBus& _signalBus;
};

}  // namespace Game::AI
