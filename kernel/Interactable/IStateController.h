#pragma once

namespace Game::Entities::Interactable {

class IState;

// The facade of an interactable object, one per object, holding its ordered states. The gamepad
// focus collects every one of the loaded scenes and reads the current state.
class IStateController {
 public:
  virtual ~IStateController() = default;
  // The current state; in practice a BaseState, but callers must check.
  virtual IState* GetCurrentState() const = 0;
};

}  // namespace Game::Entities::Interactable
