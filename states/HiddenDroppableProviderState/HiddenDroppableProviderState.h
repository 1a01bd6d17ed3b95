#pragma once
#include "kernel/Interactable/IRecoveryBonusProvider.h"
#include "platform/di/Subscription.h"
#include "states/BaseState/PipelineSteps.h"
#include "states/DroppableProducingProviderState/DroppableBaseState.h"

namespace Physics2D {
class Collider2D;
}
namespace Game::Managers::GameManager::Signals {
struct GameStateChangedSignal;
}
namespace Game::Entities::Interactable::Interfaces {
class ISelectStateProvider;
}

namespace Game::Entities::Interactable::States {

// A hidden drop spot beside a select object (a flower bed by the pond): a worker of its type
// dragged onto it flies straight there, works it for the interaction time and then stays hidden,
// and the select object steps one state. While the select object is blocked the spot takes no
// drop, shows no outline and takes no order.
class HiddenDroppableProviderState : public DroppableBaseState, public Interfaces::IRecoveryBonusProvider {
 public:
  // The authoring fault of a spot without a select object on its waypoints.
  static constexpr const char* NoSourceMessage = "Need attach to point with fruit's flower or etc.";

  void Construct(DI::Resolver& resolver) override;
  void Enter() override;
  void Exit() override;
  void OnInteractionFinished(int multiplier) override;

  bool IsInteractable() const override;
  bool IsAvailable() const override;
  bool IsShowingOutline() const override;
  bool IsDroppableState() const override;
  bool IsAvailableBonus() override { return false; }

  bool IsProvideCustomPipeline() const override { return true; }
  void ProvisionCustomPipeline(AI::AIController& aiController, Managers::TaskManager::Task& task,
                               Workers::IAIFacade& aiFacade, float multiplier, bool isPrimaryMode) override;
  Managers::CancelManager::ECancelCommandType GetCancelType() const override {
    return Managers::CancelManager::ECancelCommandType::Uncancel;
  }
  // No path is needed: the worker flies.
  bool IsCheckPathToTarget() const override { return false; }

  // IRecoveryBonusProvider: kept, with no further effect.
  void SetSpeedMultiplier(float multiplier) override { _multiplier = multiplier; }
  bool TrySetSpeedMultiplier(float multiplier) override {
    SetSpeedMultiplier(multiplier);
    return true;
  }

  Interfaces::ISelectStateProvider* SelectSource() const { return _selectStateProvider; }

 private:
  void OnGameStateChanged(const Managers::GameManager::Signals::GameStateChangedSignal& signal);
  // The select object blocks the spot; none found yet blocks nothing.
  bool IsSourceBlocked() const;
  void SetColliderEnabled(bool enabled);

  PipelineSteps _steps;
  float _multiplier = 1;
  Interfaces::ISelectStateProvider* _selectStateProvider = nullptr;
  Physics2D::Collider2D* _collider = nullptr;
  DI::Subscription _gameStateChanged;
};

}  // namespace Game::Entities::Interactable::States
