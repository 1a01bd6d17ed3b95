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

// The work of a task's further workers beside the primary one: the same time and animation, faced
// towards the object, but the object is never told; only the primary worker drives it.
class AISecondaryInteractTask : public AITimedWork {
 public:
  using Factory = DI::IFactory<AISecondaryInteractTask, float, float, Entities::Interactable::IInteractableTarget&,
                               Entities::Workers::IAIFacade&, std::shared_ptr<Managers::TaskManager::Task>>;
  // The signal bus comes from the scope; `time` must outlive it.
  static void BindFactory(DI::Container& container, const Engine::ITime& time);

  AISecondaryInteractTask(float timeout, float interactionType, Entities::Interactable::IInteractableTarget& target,
                          Entities::Workers::IAIFacade& facade, std::shared_ptr<Managers::TaskManager::Task> task,
                          DI::SignalBus& signalBus, const Engine::ITime& time);

  void Start(Entities::Workers::IAIFacade& aiFacade) override;
  bool Tick(Entities::Workers::IAIFacade& aiFacade) override;
  void Stop(Entities::Workers::IAIFacade& aiFacade) override;
};

}  // namespace Game::AI
