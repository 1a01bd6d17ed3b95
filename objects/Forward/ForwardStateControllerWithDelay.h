#pragma once
#include <cstdint>

#include "objects/Forward/ForwardStateController.h"

namespace Game::Entities::Interactable {

// An obstacle with a pause between stages: a step exits the current stage, which stays in view but
// takes no orders and shows no outline, and Timeout seconds later the next stage shows (or, after
// the last, the object leaves). The pause runs also while the game is paused.
class ForwardStateControllerWithDelay : public ForwardStateController {
 public:
  enum class State : int32_t { Current = 0, Next = 1 };

  // Authored: seconds between leaving a stage and showing the next.
  float Timeout = 1;

  void NextState() override;
  bool IsInteractable() const override;
  bool IsShowingOutline() const override;
  void Tick() override;

  State GetDelayState() const { return _state; }

  // "Timeout".
  static const Engine::FieldTable<ForwardStateControllerWithDelay>& Fields();

 private:
  void DelayedStep();

  float _timeout = 0;
  State _state = State::Current;
};

}  // namespace Game::Entities::Interactable
