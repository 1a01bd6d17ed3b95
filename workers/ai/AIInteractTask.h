#pragma once
#include <memory>

#include "platform/di/IFactory.h"
#include "workers/ai/AITimedWork.h"

namespace DI {
class Container;
class SignalBus;
}  // namespace DI
namespace Engine {
class ITime;
}
namespace Game::Managers::TaskManager {
class Task;
}

namespace Game::AI {

// The primary worker's work on an object: it faces the object and plays the work animation for
// `timeout` seconds of work, done faster by the task's total work multiplier (re-read whenever a
// worker's work speed changes). The object hears the start, then either the finish (time ran out)
// or the cancellation (stopped early), never both.
class AIInteractTask : public AITimedWork {
 public:
  using Factory = DI::IFactory<AIInteractTask, float, float, Entities::Interactable::IInteractableTarget&,
                               Entities::Workers::IAIFacade&, std::shared_ptr<Managers::TaskManager::Task>>;
  // The signal bus comes from the scope; `time` must outlive it.
  static void BindFactory(DI::Container& container, const Engine::ITime& time);

  AIInteractTask(float timeout, float interactionType, Entities::Interactable::IInteractableTarget& target,
                 Entities::Workers::IAIFacade& facade, std::shared_ptr<Managers::TaskManager::Task> task,
                 DI::SignalBus& signalBus, const Engine::ITime& time);

  void Start(Entities::Workers::IAIFacade& aiFacade) override;
  bool Tick(Entities::Workers::IAIFacade& aiFacade) override;
  void Stop(Entities::Workers::IAIFacade& aiFacade) override;

 private:
  bool _normalStop = false;
};

}  // namespace Game::AI
