#pragma once
#include <vector>

#include "kernel/Interactable/IDroppableTarget.h"
#include "kernel/Interactable/IWorkerHandlerProvider.h"
#include "kernel/Settings/DroppableSettings.h"
#include "states/BaseState/BaseState.h"

namespace Game::Entities::Interactable::States {

// A state that takes workers the player drags onto its object: where they go, where they come out
// and which of them it holds.
class DroppableBaseState : public BaseState, public IDroppableTarget, public Interfaces::IWorkerHandlerProvider {
 public:
  Settings::DroppableSettings DroppableSettings;

  // IWorkerHandlerProvider: the workers counted as working inside; the last one held, taken out
  // of the list; the spawn place.
  int GetCurrentWorkerCount() const override { return _currentWorkerCount; }
  Workers::IWorker* GetWorker() const override;
  Engine::Vec3 GetWorkerSpawnPosition() const override;
  // IDroppableTarget
  bool IsDroppableState() const override { return true; }
  // Exit place `index` in turn (modulo their number); the spawn place without any.
  Engine::Vec3 GetWorkerExitPosition(int index) const;

 protected:
  // Takes the facade out of the list; false when it was not there.
  bool Forget(Workers::IAIFacade& facade);

  int _currentWorkerCount = 0;
  mutable std::vector<Workers::IAIFacade*> _workers;
};

}  // namespace Game::Entities::Interactable::States
