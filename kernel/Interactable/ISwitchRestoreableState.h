#pragma once
#include <vector>

#include "kernel/Interfaces/ResourceStack.h"

namespace Game::Entities::Interactable::Interfaces {

// A source at which the player first picks which of its resources a worker collects. The tap rule
// tells it apart by this face; the resource chooser offers its stacks and answers with a type or a
// cancel.
class ISwitchRestoreableState {
 public:
  virtual ~ISwitchRestoreableState() = default;
  // The stacks to choose from (the Give stacks of its balance asset; none without one).
  virtual std::vector<ResourceStack> GetChoices() const = 0;
  virtual void OnClick(Enums::EResourceType type) = 0;
  virtual void OnCancel() = 0;
};

}  // namespace Game::Entities::Interactable::Interfaces
