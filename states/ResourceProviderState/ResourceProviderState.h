#pragma once
#include "kernel/Interactable/IRecoveryBonusProvider.h"
#include "platform/di/Subscription.h"
#include "states/BaseState/BaseState.h"

namespace Engine {
class ITime;
}
namespace Game::Entities::Interactable::Signals {
struct FrozenStateChangedSignal;
}
namespace Game::Managers::GameManager {
class IGameManager;
}

namespace Game::Entities::Interactable::States {

// A producer that needs no worker: it yields its Give into the stock once on entry and then every
// FloatParam0 seconds of Gameplay, under a producing bar. Frost on one of the object's waypoints
// stops its clock; the quick-recovery bonus and the acceleration booster or spell speed it up.
class ResourceProviderState : public BaseState, public Interfaces::IRecoveryBonusProvider {
 public:
  // Its clock counts the scaled frame time of `time`.
  explicit ResourceProviderState(const Engine::ITime& time);

  void Construct(DI::Resolver& resolver) override;
  // For an object made by hand: the services and the game state it counts in.
  void Construct(const BaseStateServices& services, Managers::GameManager::IGameManager* gameManager);

  void Enter() override;
  void Tick() override;
  void Exit() override;
  void AppliedBooster(Managers::BoosterManager::BoosterType boosterType,
                      const std::vector<Managers::BoosterManager::BoosterArgument>& args) override;
  void StartLightRestorable() override;
  void StopLightRestorable() override;
  bool IsInteractableOrWorking() const override;

  // The requested rate (1 normal); in force unless the object is frozen.
  void SetSpeedMultiplier(float multiplier) override;
  bool TrySetSpeedMultiplier(float multiplier) override;
  // Seconds until the next yield; the largest float while frozen (no yield can be predicted).
  virtual float GetLastTime() const;

 protected:
  // The authored type name, for messages.
  virtual const char* StateTypeName() const { return "ResourceProviderState"; }
  // One yield: Give into the stock, the finish clip and rising labels (no icons fly).
  virtual void DropResources();
  virtual void OnFrozenStateChanged(const Signals::FrozenStateChangedSignal& signal);
  // A new cycle from its full length.
  virtual void Restart();
  // Frost on the object's waypoints reaches OnFrozenStateChanged until Exit.
  void ListenFrozen();

  float CycleSeconds() const;
  float SecondsLeft() const { return _currentTimeout; }
  void SetSecondsLeft(float seconds) { _currentTimeout = seconds; }
  float CurrentMultiplier() const { return _currentMultiplier; }
  void SetCurrentMultiplier(float multiplier) { _currentMultiplier = multiplier; }
  float RequestedMultiplier() const { return _speedMultiplier; }
  bool IsFrozen() const { return _isFrozen; }
  // The rate in force for `multiplier` now: 0 while frozen.
  void ApplyMultiplier(float multiplier);
  Managers::GameManager::IGameManager* GameManager() const { return _gameManager; }
  bool IsGameplay() const;
  float FrameSeconds() const;
  // Authored without a cycle above 0 s: it does nothing, and its object leaves at once.
  bool IsRefused() const { return _refused; }

 private:
  const Engine::ITime& _time;
  float _currentTimeout = 0;
  Managers::GameManager::IGameManager* _gameManager = nullptr;
  float _speedMultiplier = 1;
  float _currentMultiplier = 1;
  bool _isFrozen = false;
  DI::Subscription _frozenStateChanged;
  bool _refused = false;
  DI::Subscription _refusedObjectBuilt;
};

}  // namespace Game::Entities::Interactable::States
