#pragma once
#include <cstdint>

#include "kernel/Interactable/IManyInteractState.h"
#include "states/BaseState/BaseState.h"

namespace Game::Entities::Interactable::States {

// A worker's work that the player completes by tapping the object often enough while the worker
// is at it: the start gives a count of 1, each tap one more, and a count above FloatParam0 fills
// the bar. The worker's animation events are ignored.
class ManyInteractState : public BaseState, public IManyInteractState {
 public:
  enum class EState : int32_t { None = 0, Process = 1, Fail = 2, Complete = 3 };

  // Refuses a tap target (FloatParam0) that is not above 0: the error names the object, which is
  // not built, and the level goes on.
  void Construct(DI::Resolver& resolver) override;
  using BaseState::Construct;
  void Enter() override;
  void Tick() override;
  void OnInteractionStarted() override;
  void OnInteractionProcessed(const std::string&) override {}
  void OnInteractionFinished(int multiplier) override;

  // IManyInteractState
  bool Tapping() override;
  bool IsEndInteraction() const override { return _state == EState::Fail || _state == EState::Complete; }
  bool IsStarted() const override { return _state == EState::Process; }
  bool IsCompleted() const override { return _state == EState::Complete; }
  void Tap() override;
  void ResetState() override;

  EState GetState() const { return _state; }
  float GetCount() const { return _processInteract; }

 private:
  float Target() const;

  EState _state = EState::None;
  float _processInteract = 0;
  bool _isTap = false;
  DI::Subscription _refusal;
};

}  // namespace Game::Entities::Interactable::States
