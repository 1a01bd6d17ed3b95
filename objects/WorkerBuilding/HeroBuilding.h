#pragma once
#include "objects/WorkerBuilding/WorkerBuilding.h"

namespace Game::Entities::Interactable {

// The hero's house: the hero is let out as soon as it comes in, so it never stays inside. Its worker
// signals are told only where the object declares them.
class HeroBuilding : public WorkerBuilding {
 public:
  void WorkerEnter(IWorker& worker) override;
  void WorkerExit(IWorker& worker) override;

 protected:
  // Named "Hero{n}", homed, entered and let out again; the start positions' state is not read.
  void CreatedWorker(IWorker& worker) override;
  bool IsWorkerSignalsRequired() const override { return false; }
};

}  // namespace Game::Entities::Interactable
