#pragma once
#include <vector>

#include "kernel/Interactable/IWorkerHandlerProvider.h"
#include "objects/Interactable/StateController.h"
#include "rules/BuildingManager/Interfaces/IWorkerPositionProvider.h"

namespace Game::Entities::Interactable {

// A site worked by several workers at once. Its states share the work out; the site hands the
// workers' questions (where to stand, who is inside) to its current state, with fixed answers for
// a state that does not handle workers. Each finished job steps it one state; after the last it
// is removed.
class SeveralWorkerStateController : public StateController,
                                     public Interfaces::IWorkerPositionProvider,
                                     public Interfaces::IWorkerHandlerProvider {
 public:
  // The facade's finish, the step, then the hammer's button is told to look again.
  void OnInteractionFinished(int multiplier) override;
  // Every state's yield, in state order.
  ResourceStacks GetGiveResources() override;
  // Ends and steps every state up to the last, then removes the site.
  void ToEndState() override;

  // IWorkerPositionProvider: the current state's answer, else the site's own position (three
  // stand places for the list).
  std::vector<Engine::Vec3> GetWorkerPositions() const override;
  Engine::Vec3 GetWorkerPosition(int number) const override;
  Engine::Vec3 GetWorkerPosition(const Workers::IWorker& worker) const override;
  // IWorkerHandlerProvider: the current state's answer, else no worker, at the site's position.
  int GetCurrentWorkerCount() const override;
  Workers::IWorker* GetWorker() const override;
  Engine::Vec3 GetWorkerSpawnPosition() const override;
};

}  // namespace Game::Entities::Interactable
