#pragma once
#include <cstdint>

#include "kernel/Interactable/IProducingProvider.h"
#include "states/BaseState/PipelineSteps.h"
#include "states/ResourceProviderState/ResourceProviderState.h"

namespace Game::Entities::Interactable::States {

// A producer ordered by a tap: the worker walks in and disappears inside, and the object yields its
// Give every FloatParam0 seconds for as long as the order stands. Only a second tap ends it, and
// nothing is given back then.
class ProducingProviderState : public ResourceProviderState, public IProducingProvider {
 public:
  enum class EState : int32_t { Empty = 0, Busy = 1 };

  using ResourceProviderState::ResourceProviderState;

  void Construct(DI::Resolver& resolver) override;
  void Enter() override;
  void Tick() override;
  void OnInteractionStarted() override;
  void OnInteractionFinished(int multiplier) override;
  bool IsInteractableOrWorking() const override { return IsInteractable(); }
  bool IsAvailableBonus() override { return false; }
  // The worker-producing bar follows the new rate.
  void SetSpeedMultiplier(float multiplier) override;

  bool IsProvideCustomPipeline() const override { return true; }
  void ProvisionCustomPipeline(AI::AIController& aiController, Managers::TaskManager::Task& task,
                               Workers::IAIFacade& aiFacade, float multiplier, bool isPrimaryMode) override;

  // IProducingProvider
  bool IsBusy() const override { return _currentState == EState::Busy; }
  bool IsEmpty() const override { return _currentState == EState::Empty; }
  void SetBusy() override { _currentState = EState::Busy; }
  void SetEmpty() override { _currentState = EState::Empty; }

 protected:
  const char* StateTypeName() const override { return "ProducingProviderState"; }

 private:
  PipelineSteps _steps;
  EState _currentState = EState::Empty;
};

// A timed provider with nothing of its own: the stage of a building whose worker stays home.
class ResourceWithWorkerProviderState : public ResourceProviderState {
 public:
  using ResourceProviderState::ResourceProviderState;

 protected:
  const char* StateTypeName() const override { return "ResourceWithWorkerProviderState"; }
};

}  // namespace Game::Entities::Interactable::States
