#pragma once
#include <vector>

#include "kernel/BoosterManager/IBoosterProvider.h"
#include "platform/di/IDisposable.h"
#include "platform/di/IInitializable.h"
#include "platform/di/Subscription.h"

namespace DI {
class SignalBus;
}
namespace Game::Managers::InteractableManager {
class IInteractableManager;
}
namespace Game::Managers::WorkerManager {
class IWorkerManager;
}

namespace Game::Managers::SpellManager {

// What the acceleration and additional-resources spells do to the level while they last, handed
// out as the boosters they are made of. Acceleration: every object takes the acceleration booster
// with the spell's value, every worker made of the usual parts runs and works at that factor; both
// go back to 1 when it stops. Additional resources: every object takes the start pack of food, gold
// and wood, each the spell's value cut to a whole number, and an empty start pack when it stops.
// The objects and workers are those registered when the spell starts or stops; the level's
// registries are optional (what is missing is passed by).
class SpellBoosterHandler final : public DI::IInitializable, public DI::IDisposable {
 public:
  SpellBoosterHandler(DI::SignalBus& signalBus, InteractableManager::IInteractableManager* interactables,
                      WorkerManager::IWorkerManager* workers)
      : _signalBus(signalBus), _interactables(interactables), _workers(workers) {}
  ~SpellBoosterHandler() override;
  void Initialize() override;
  void Dispose() override;

 private:
  void ToObjects(BoosterManager::BoosterType type, const std::vector<BoosterManager::BoosterArgument>& args);
  void ToWorkers(float multiplier);

  DI::SignalBus& _signalBus;
  InteractableManager::IInteractableManager* _interactables;
  WorkerManager::IWorkerManager* _workers;
  DI::Subscription _started;
  DI::Subscription _stopped;
};

}  // namespace Game::Managers::SpellManager
