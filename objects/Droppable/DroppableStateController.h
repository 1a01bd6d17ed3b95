#pragma once
#include "kernel/Interactable/IDroppableTarget.h"
#include "kernel/Interactable/IWorkerHandlerProvider.h"
#include "objects/Interactable/StateController.h"

namespace Game::Entities::Interactable {

// The facade of an object that takes its worker by drag and drop: whether it accepts a dragged
// worker now, and which workers it holds, are its current state's answers. A state that handles
// no workers answers none, at the object's own position.
class DroppableStateController : public StateController,
                                 public IDroppableTarget,
                                 public Interfaces::IWorkerHandlerProvider {
 public:
  // The current state's answer when the state takes dropped workers at all, else false.
  bool IsDroppableState() const override;
  int GetCurrentWorkerCount() const override;
  Workers::IWorker* GetWorker() const override;
  Engine::Vec3 GetWorkerSpawnPosition() const override;
  // The current state's finish, then the visual machine hears that the job is done; the states
  // decide whether the object steps on.
  void OnInteractionFinished(int multiplier) override;
};

}  // namespace Game::Entities::Interactable
