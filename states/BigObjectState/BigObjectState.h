#pragma once
#include <vector>

#include "kernel/Settings/InteractPositionSettings.h"
#include "rules/BuildingManager/Interfaces/IWorkerPositionProvider.h"
#include "states/BaseState/BaseState.h"
#include "states/BaseState/PipelineSteps.h"
#include "states/BaseState/WorkerStands.h"

namespace Game::Entities::Interactable::States {

// Work that several workers do side by side at two stands: all wait for each other, then the first
// does the work and the others play along for the same time.
class BigObjectState : public BaseState, public Interfaces::IWorkerPositionProvider {
 public:
  // At least two stands: the first worker's and everyone else's.
  Settings::InteractPositionSettings InteractPositionSettings;

  void Construct(DI::Resolver& resolver) override;
  bool IsProvideCustomPipeline() const override { return true; }
  void ProvisionCustomPipeline(AI::AIController& aiController, Managers::TaskManager::Task& task,
                               Workers::IAIFacade& aiFacade, float multiplier, bool isPrimaryMode) override;

  std::vector<Engine::Vec3> GetWorkerPositions() const override;
  Engine::Vec3 GetWorkerPosition(int number) const override;
  // The first stand for the task's first worker, the second for the others; the first without a task.
  Engine::Vec3 GetWorkerPosition(const Workers::IWorker& worker) const override;

 private:
  PipelineSteps _steps;
  WorkerStands _stands;
  Engine::ILog* _log = nullptr;
  bool _refused = false;
  DI::Subscription _refusal;
};

}  // namespace Game::Entities::Interactable::States
