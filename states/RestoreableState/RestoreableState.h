#pragma once
#include <cstdint>
#include <vector>

#include "kernel/Interactable/IRecoveryBonusProvider.h"
#include "states/BaseState/BaseState.h"

namespace Engine {
class ITime;
}
namespace Game::Entities::Interactable::Signals {
struct FrozenStateChangedSignal;
}

namespace Game::Entities::Interactable::States {

// A source a worker can use only while it is ready: the finished work starts a restore of
// FloatParam0 seconds, shown by the state's children (0 the ready look, 1 the just-used look, 2 and
// up the growth stages), after which it is ready again. The quick-recovery bonus and the
// acceleration booster set the restore rate; frost on the object's own waypoint stops it. An
// optional working animation on a child shows while a worker works, one play spanning the work.
class RestoreableState : public BaseState, public Interfaces::IRecoveryBonusProvider {
 public:
  enum class EState : int32_t { Ready = 0, WaitingCommand = 1, Waiting = 2, Restore = 3 };

  // Restores on the scaled frame time of `time`.
  explicit RestoreableState(const Engine::ITime& time);

  // Authored, optional: the skeletal animation (on a child) shown while a worker works.
  Skeleton::SkeletalView* WorkingAnimation = nullptr;

  // The restore time becomes FloatParam0 of the balance asset; a restore time that is not above 0
  // refuses the object (the error names it; it is not built and the level goes on).
  void Construct(DI::Resolver& resolver) override;
  void Construct(const BaseStateServices& services);

  // The base entry, and frost is heard from now on.
  void Enter() override;
  void Exit() override;
  void Tick() override;
  void OnInteractionStarted() override;
  void OnInteractionCancelled() override;
  void OnInteractionFinished(int multiplier) override;
  // The base tests, and ready.
  bool IsInteractable() const override;
  bool IsAvailableBonus() override;
  bool IsShowingHint() const override;
  // A restoring source still counts for the deadlock test.
  bool IsInteractableOrWorking() const override { return BaseState::IsInteractable(); }
  void AppliedBooster(Managers::BoosterManager::BoosterType boosterType,
                      const std::vector<Managers::BoosterManager::BoosterArgument>& args) override;
  void ToEndState() override { ShowOnly(1); }
  void StartLightRestorable() override;
  void StopLightRestorable() override;

  void SetSpeedMultiplier(float multiplier) override;
  bool TrySetSpeedMultiplier(float multiplier) override;
  virtual void SetReady(bool isSilently);
  virtual void SetRestore();

  bool IsReady() const { return _currentState == EState::Ready; }
  bool IsRestore() const { return _currentState == EState::Restore; }
  bool IsFrozen() const { return _isFrozen; }
  EState GetState() const { return _currentState; }
  float SecondsLeft() const { return _currentTimeout; }
  float CurrentMultiplier() const { return _currentMultiplier; }
  // Frost on one of the object's own waypoints stops the restore; elsewhere it changes nothing.
  void OnFrozenStateChanged(const Signals::FrozenStateChangedSignal& signal);

 protected:
  void OnCreated() override;
  // Shows the collected child `index` and hides the others.
  void ShowOnly(int index);
  // The finish every variant ends with: the base finish, then the restore.
  void FinishAndRestore(int multiplier);
  // The count of the first stack of `type` in the Give stacks (0 without one).
  int GiveCount(Enums::EResourceType type) const;

  std::vector<Engine::GameObject*> _childGameObjects;
  EState _currentState = EState::Ready;
  float _currentTimeout = 15;
  float _maxTimeout = 15;
  float _speedMultiplier = 1;
  float _currentMultiplier = 1;
  bool _isFrozen = false;
  // The object was refused already (one error per object).
  bool _isRefused = false;
  DI::Subscription _refusal;

 private:
  // The children but the working animation's object.
  void CollectChildren();
  void HideWorkingAnimation();
  void TakeRestoreTime(DI::Resolver* resolver);

  const Engine::ITime& _time;
  DI::Subscription _frozenStateChanged;
};

}  // namespace Game::Entities::Interactable::States
