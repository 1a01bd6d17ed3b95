#pragma once
#include "platform/skeleton/Entry.h"
#include "states/BaseState/BaseState.h"

namespace Game::Entities::Interactable::States {

// A plain state that plays its skeletal animation once on entry, freezes it on exit and plays its
// finish sound then.
class BaseStateWithExitSound : public BaseState {
 public:
  // Takes the skeletal animation's track-0 entry and ends it a hair early, so it rests on its last
  // frame instead of wrapping.
  void Init() override;
  // Starts the animation over.
  void Enter() override;
  // Freezes the animation and plays the finish clip.
  void Exit() override;
  // The hop alone: no skeletal branch, other tweens left running.
  void Jump() override;

 protected:
  Skeleton::Entry _trackEntry;
};

}  // namespace Game::Entities::Interactable::States
