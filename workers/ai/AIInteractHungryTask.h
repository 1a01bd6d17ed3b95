#pragma once
#include <memory>

#include "workers/ai/AIInteractTask.h"

namespace Game::Entities::Workers {
class IHungryProvider;
}

namespace Game::AI {

// The primary work of a worker that must be fed: as the plain work, and when it stops, a hunger
// provider that is itself an object hears that its part is finished too.
class AIInteractHungryTask final : public AIInteractTask {
 public:
  using Factory =
      DI::IFactory<AIInteractHungryTask, Entities::Workers::IHungryProvider&, float, float,
                   Entities::Interactable::IInteractableTarget&, Entities::Workers::IAIFacade&,
                   std::shared_ptr<Managers::TaskManager::Task>>;
  // The signal bus comes from the scope; `time` must outlive it.
  static void BindFactory(DI::Container& container, const Engine::ITime& time);

  AIInteractHungryTask(Entities::Workers::IHungryProvider& hungryProvider, float timeout, float interactionType,
                       Entities::Interactable::IInteractableTarget& target, Entities::Workers::IAIFacade& facade,
                       std::shared_ptr<Managers::TaskManager::Task> task, DI::SignalBus& signalBus,
                       const Engine::ITime& time)
      : AIInteractTask(timeout, interactionType, target, facade, std::move(task), signalBus, time),
        _hungryProvider(hungryProvider) {}

  void Stop(Entities::Workers::IAIFacade& aiFacade) override;

 private:
  Entities::Workers::IHungryProvider& _hungryProvider;
};

}  // namespace Game::AI
