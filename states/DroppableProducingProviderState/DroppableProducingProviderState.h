#pragma once
#include <vector>

#include "platform/di/Subscription.h"
#include "states/BaseState/PipelineSteps.h"
#include "states/DroppableProducingProviderState/DroppableBaseState.h"

namespace Engine {
class ILog;
}
namespace Game::Entities::Interactable::Signals {
struct FrozenStateChangedSignal;
}
namespace Game::Managers::GameManager {
class IGameManager;
}

namespace Game::Entities::Interactable::States {

// A producer the player drags workers into (a mill): each worker walks in and stays inside, the
// object yields Give times the workers inside every FloatParam0 seconds, and the workers come out
// one at a time at the exit places in turn, the last one in first. Its children show the count.
class DroppableProducingProviderState : public DroppableBaseState {
 public:
  void Construct(DI::Resolver& resolver) override;
  void Enter() override;
  void Tick() override;
  void Exit() override;
  void OnInteractionStarted() override;
  void OnInteractionFinished(int multiplier) override;
  bool IsInteractableOrWorking() const override { return IsInteractable(); }
  bool IsAvailableBonus() override { return false; }
  void AppliedBooster(Managers::BoosterManager::BoosterType boosterType,
                      const std::vector<Managers::BoosterManager::BoosterArgument>& args) override;
  // Give times the workers inside, as new stacks.
  ResourceStacks GetGiveResources() override;

  bool IsProvideCustomPipeline() const override { return true; }
  void ProvisionCustomPipeline(AI::AIController& aiController, Managers::TaskManager::Task& task,
                               Workers::IAIFacade& aiFacade, float multiplier, bool isPrimaryMode) override;
  Managers::CancelManager::ECancelCommandType GetCancelType() const override {
    return Managers::CancelManager::ECancelCommandType::AdditionalWorker;
  }

  // The workers it holds, those still walking in included.
  int GetCurrentWorkerCount() const override { return static_cast<int>(_workers.size()); }
  bool IsBusy() const { return !_workers.empty(); }
  bool IsEmpty() const { return _workers.empty(); }
  // The workers counted as working inside.
  int WorkingCount() const { return _currentWorkerCount; }
  float SecondsLeft() const { return _currentTimeout; }

  virtual void SetSpeedMultiplier(float multiplier);
  virtual bool TrySetSpeedMultiplier(float multiplier);
  // Shows the child of the current count (the last child past it).
  void UpdateState();

 protected:
  virtual void DropResources();
  virtual void OnFrozenStateChanged(const Signals::FrozenStateChangedSignal& signal);
  virtual void Restart();

 private:
  bool IsGameplay() const;
  float CycleSeconds() const;
  void FireCount(bool started);
  void FireStopped();

  PipelineSteps _steps;
  Managers::GameManager::IGameManager* _gameManager = nullptr;
  Engine::ILog* _log = nullptr;
  std::vector<Engine::GameObject*> _countViews;
  float _currentTimeout = 0;
  float _speedMultiplier = 1;
  float _currentMultiplier = 1;
  bool _isFrozen = false;
  int _counter = 0;
  bool _warnedCount = false;
  DI::Subscription _frozenStateChanged;
};

}  // namespace Game::Entities::Interactable::States
