#pragma once
#include <cstdint>

#include "kernel/Interactable/IManyTapState.h"
#include "states/TapableState/TapableState.h"

namespace Engine {
class ITime;
}
namespace Game::FX {
class IFXPlayable;
}

namespace Game::Entities::Interactable::States {

// A tap stage that counts the interactions started on it towards FloatParam0, with a bar that, while
// IsCooldown, drains by one a second between them (ice, a landed meteor). A player's tap still
// finishes it at once.
class ManyTapState : public TapableState, public IManyTapState {
 public:
  enum class EState : int32_t { Fail = 0, Process = 1, Complete = 2 };

  // Drains on the frame time of `time`.
  explicit ManyTapState(const Engine::ITime& time) : _time(time) {}

  // The count drains while set.
  bool IsCooldown = true;

  // Refuses a count target (FloatParam0) that is not above 0: the error names the object, which
  // is not built, and the level goes on.
  void Construct(DI::Resolver& resolver) override;
  using BaseState::Construct;
  // No base entry: the stage resets, takes orders, tells the hammer, and plays its start effect.
  void Enter() override;
  void Exit() override;
  void Tick() override;
  void OnInteractionStarted() override;
  // The jump, the finish clip, Complete, the bar gone, and no worker counted as at work any more.
  void OnInteractionFinished(int multiplier) override;
  // The interaction clip and one small hop on the spot.
  void Jump() override;

  // IManyTapState
  bool IsCompleted() const override { return _state == EState::Complete; }
  void SetCooldown(bool isCooldown) override { IsCooldown = isCooldown; }
  void ResetState() override;

  bool IsStarted() const { return _state == EState::Process; }
  bool IsEndInteraction() const { return _state == EState::Fail || _state == EState::Complete; }
  EState GetState() const { return _state; }
  float GetCount() const { return _processInteract; }

 protected:
  float Target() const;
  void FireBar(float value, bool started);

  const Engine::ITime& _time;
  EState _state = EState::Fail;
  float _processInteract = 0;
  FX::IFXPlayable* _fxPlayable = nullptr;
  float _fxSecondsLeft = 0;
  Engine::Vec3 _initPosition;
  DI::Subscription _refusal;
};

// A meteor's landed stage: a tap stage that shakes the camera as it is entered.
class MeteorState : public ManyTapState {
 public:
  explicit MeteorState(const Engine::ITime& time) : ManyTapState(time) { IsCooldown = true; }
  void Enter() override;
};

}  // namespace Game::Entities::Interactable::States
