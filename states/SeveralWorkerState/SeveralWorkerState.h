#pragma once
#include <vector>

#include "kernel/Interactable/IProgressProvider.h"
#include "kernel/Interactable/IRecoveryBonusProvider.h"
#include "kernel/Interactable/IWorkerHandlerProvider.h"
#include "kernel/Settings/InteractPositionSettings.h"
#include "rules/BuildingManager/Interfaces/IWorkerPositionProvider.h"
#include "states/BaseState/BaseState.h"
#include "states/BaseState/PipelineSteps.h"
#include "states/BaseState/WorkerStands.h"

namespace Game::Entities::Interactable::States {

// Work on one object that several workers share. Each worker walks to its own stand and starts
// when it arrives; every further worker speeds the work up by (FloatParam0 - 1) of the first one's
// rate. The last worker in is the first taken out by a tap; losing the first worker (on its way or
// at work) starts the work over.
class SeveralWorkerState : public BaseState,
                           public Interfaces::IWorkerHandlerProvider,
                           public Interfaces::IWorkerPositionProvider,
                           public Interfaces::IRecoveryBonusProvider,
                           public Interfaces::IProgressProvider {
 public:
  // One stand offset per worker slot, plus one for the spawn place at the highest count.
  Settings::InteractPositionSettings InteractPositionSettings;

  void Construct(DI::Resolver& resolver) override;
  void Enter() override;
  void OnInteractionProcessed(const std::string& animationEvent) override;
  bool IsShowingHint() const override;

  bool IsProvideCustomPipeline() const override { return true; }
  void ProvisionCustomPipeline(AI::AIController& aiController, Managers::TaskManager::Task& task,
                               Workers::IAIFacade& aiFacade, float multiplier, bool isPrimaryMode) override;
  // Each worker starts as it arrives, without the others.
  bool IsAllWorkersAtOnce() const override { return false; }
  Managers::CancelManager::ECancelCommandType GetCancelType() const override {
    return Managers::CancelManager::ECancelCommandType::ManyWorker;
  }

  // IWorkerHandlerProvider: workers still walking count; the last one in, left in the list.
  int GetCurrentWorkerCount() const override { return static_cast<int>(_workers.size()); }
  Workers::IWorker* GetWorker() const override;
  Engine::Vec3 GetWorkerSpawnPosition() const override;
  // IWorkerPositionProvider: stands offset from the state's position; a worker not held answers
  // the spawn place.
  std::vector<Engine::Vec3> GetWorkerPositions() const override;
  Engine::Vec3 GetWorkerPosition(int number) const override;
  Engine::Vec3 GetWorkerPosition(const Workers::IWorker& worker) const override;
  // IRecoveryBonusProvider
  void SetSpeedMultiplier(float multiplier) override { _multiplier = multiplier; }
  bool TrySetSpeedMultiplier(float multiplier) override {
    SetSpeedMultiplier(multiplier);
    return true;
  }
  // IProgressProvider: the fraction of the work done.
  float GetCurrentProgress() const override;

  int WorkingCount() const { return _currentWorkerCount; }
  float ProgressLeft() const { return _progress; }

 private:
  float InteractionTime() const;
  // The world's frame time, kept from Construct: every working worker reads it every frame.
  const Engine::ITime& FrameTime() const;
  bool IsDone() const { return _progress <= 0; }
  void Restart() { _progress = InteractionTime(); }
  // Takes the facade out of the list; false when it was not there.
  bool Forget(Workers::IAIFacade& facade);
  void FireStarted();
  void FireChanged();
  void FireStopped();
  // The stand of slot `index`; past the authored ones the last, with one warning.
  Engine::Vec3 Stand(int index) const;

  PipelineSteps _steps;
  std::vector<Workers::IAIFacade*> _workers;
  int _currentWorkerCount = 0;
  float _progress = 0;
  float _multiplier = 1;
  Engine::ILog* _log = nullptr;
  const Engine::ITime* _time = nullptr;
  bool _refused = false;
  DI::Subscription _refusal;
  WorkerStands _stands;
};

}  // namespace Game::Entities::Interactable::States
