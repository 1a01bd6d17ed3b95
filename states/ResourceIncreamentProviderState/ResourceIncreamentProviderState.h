#pragma once
#include "kernel/Interactable/IDroppableTarget.h"
#include "states/BaseState/BaseState.h"
#include "states/BaseState/PipelineSteps.h"

namespace Game::Entities::Interactable::States {

// A building stage worked by dropped workers (the mill going up): a worker walks there, the
// task's workers wait for each other and work it for the interaction time, and the object then
// steps to its next stage. A dropped worker of any other kind than a plain worker does nothing,
// and its task ends at once.
class ResourceIncreamentProviderState : public BaseState, public IDroppableTarget {
 public:
  void Construct(DI::Resolver& resolver) override;
  bool IsDroppableState() const override { return true; }
  bool IsProvideCustomPipeline() const override { return true; }
  void ProvisionCustomPipeline(AI::AIController& aiController, Managers::TaskManager::Task& task,
                               Workers::IAIFacade& aiFacade, float multiplier, bool isPrimaryMode) override;

 private:
  PipelineSteps _steps;
};

}  // namespace Game::Entities::Interactable::States
