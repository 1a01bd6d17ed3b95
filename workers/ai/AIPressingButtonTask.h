#pragma once
#include "platform/di/IFactory.h"
#include "workers/ai/AITask.h"
#include "workers/ai/AIWorkerParts.h"

namespace DI {
class Container;
}
namespace Game::Entities::Interactable {
class IProducingProvider;
}

namespace Game::AI {

// The worker holds a button down, with the button animation, until the producer behind it reports
// empty; then it marks the producer empty and finishes the button.
class AIPressingButtonTask final : public AITask {
 public:
  // The interaction type of the button animation.
  static constexpr float ButtonInteraction = 5;
  using Factory = DI::IFactory<AIPressingButtonTask, Entities::Interactable::IProducingProvider&,
                               Entities::Interactable::IInteractableTarget&>;
  static void BindFactory(DI::Container& container);

  AIPressingButtonTask(Entities::Interactable::IProducingProvider& provider,
                       Entities::Interactable::IInteractableTarget& target)
      : _provider(provider), _target(target) {}

  void Start(Entities::Workers::IAIFacade& aiFacade) override;
  bool Tick(Entities::Workers::IAIFacade& aiFacade) override;
  void Stop(Entities::Workers::IAIFacade& aiFacade) override;

 private:
  Entities::Interactable::IProducingProvider& _provider;
  AITargetRef _target;
};

}  // namespace Game::AI
