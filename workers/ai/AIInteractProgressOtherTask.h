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

// A further worker on an object that needs several at once: it works and reports "other" every
// frame until the shared work is complete or the object is gone. Its callback is the path for work
// left unfinished: it runs when the step is stopped before the work was complete. Started on work
// already complete, it leaves at once without touching the object.
class AIInteractProgressOtherTask final : public AITask {
 public:
  using Callback = std::function<void(Entities::Workers::IAIFacade&)>;
  // True when the shared work on the object is complete.
  using CheckProgress = std::function<bool()>;
  using Factory = DI::IFactory<AIInteractProgressOtherTask, float, Entities::Interactable::IInteractableTarget&,
                               Callback, CheckProgress>;
  // The signal bus comes from the scope.
  static void BindFactory(DI::Container& container);

  AIInteractProgressOtherTask(float interactionType, Entities::Interactable::IInteractableTarget& target,
                              Callback callback, CheckProgress checkProgress, DI::SignalBus& signalBus);

  void Start(Entities::Workers::IAIFacade& aiFacade) override;
  bool Tick(Entities::Workers::IAIFacade& aiFacade) override;
  void Stop(Entities::Workers::IAIFacade& aiFacade) override;

 private:
  float _interactionType;
  AITargetRef _target;
  Callback _callback;
  CheckProgress _checkProgress;
  DI::SignalBus& _signalBus;
  bool _forceExit = false;
};

}  // namespace Game::AI
