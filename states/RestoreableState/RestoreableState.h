#pragma once
#include <cstdint>
#include <vector>

#include "kernel/Interactable/IRecoveryBonusProvider.h"
#include "states/BaseState/BaseState.h"

namespace Engine {
class ITime;
}

namespace Game::Entities::Interactable::States {

// A source a worker can use only while it is ready: the finished work starts a restore of
// FloatParam0 seconds, shown by the state's children (0 the ready look, 1 the just-used look, 2 and
// up the growth stages), after which it is ready again. The quick-recovery bonus and the
// acceleration booster set the restore rate.
class RestoreableState : public BaseState, public Interfaces::IRecoveryBonusProvider {
 public:
  enum class EState : int32_t { Ready = 0, WaitingCommand = 1, Waiting = 2, Restore = 3 };

  // Restores on the scaled frame time of `time`.
  explicit RestoreableState(const Engine::ITime& time);

  // The restore time becomes FloatParam0 of the balance asset.
  void Construct(DI::Resolver& resolver) override;
  void Construct(const BaseStateServices& services);

  void Tick() override;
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

  void SetSpeedMultiplier(float multiplier) override;
  bool TrySetSpeedMultiplier(float multiplier) override;
  virtual void SetReady(bool isSilently);
  virtual void SetRestore();

  bool IsReady() const { return _currentState == EState::Ready; }
  bool IsRestore() const { return _currentState == EState::Restore; }
  EState GetState() const { return _currentState; }
  float SecondsLeft() const { return _currentTimeout; }

 protected:
  void OnCreated() override;
  // Shows the collected child `index` and hides the others.
  void ShowOnly(int index);

  std::vector<Engine::GameObject*> _childGameObjects;
  EState _currentState = EState::Ready;
  float _currentTimeout = 15;
  float _maxTimeout = 15;
  float _speedMultiplier = 1;
  float _currentMultiplier = 1;

 private:
  const Engine::ITime& _time;
};

}  // namespace Game::Entities::Interactable::States
