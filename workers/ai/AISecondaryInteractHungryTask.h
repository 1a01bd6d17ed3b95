#pragma once
#include <memory>

#include "workers/ai/AISecondaryInteractTask.h"

namespace Game::Entities::Workers {
class IHungryProvider;
}

namespace Game::AI {

// A further worker's work beside the primary one, for a worker that must be fed: as the plain
// secondary work, and when it stops, a hunger provider that is itself an object hears it is finished.
class AISecondaryInteractHungryTask final : public AISecondaryInteractTask {
 public:
  using Factory =
      DI::IFactory<AISecondaryInteractHungryTask, Entities::Workers::IHungryProvider&, float, float,
                   Entities::Interactable::IInteractableTarget&, Entities::Workers::IAIFacade&,
                   std::shared_ptr<Managers::TaskManager::Task>>;
  // The signal bus comes from the scope; `time` must outlive it.
  static void BindFactory(DI::Container& container, const Engine::ITime& time);

  AISecondaryInteractHungryTask(Entities::Workers::IHungryProvider& provider, float timeout, float interactionType,
                       Entities::Interactable::IInteractableTarget& target, Entities::Workers::IAIFacade& facade,
                       std::shared_ptr<Managers::TaskManager::Task> task, DI::SignalBus& signalBus,
                       const Engine::ITime& time)
      : AISecondaryInteractTask(timeout, interactionType, target, facade, std::move(task), signalBus, time),
        _provider(provider) {}

  void Stop(Entities::Workers::IAIFacade& aiFacade) override;

 private:
  Entities::Workers::IHungryProvider& _provider;
};

}  // namespace Game::AI
