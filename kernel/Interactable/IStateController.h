#pragma once
#include <vector>

namespace Game::Entities::Interactable {

class IState;

// The facade of an interactable object, one per object, holding its ordered states. The gamepad
// focus collects every one of the loaded scenes and reads the current state; the goals read how far
// the object has come.
class IStateController {
 public:
  virtual ~IStateController() = default;
  // The current state; in practice a BaseState, but callers must check.
  virtual IState* GetCurrentState() const = 0;
  // The object's states in order; the controller owns them.
  virtual std::vector<IState*> GetStates() const = 0;
  // The current state is the first of the object's states.
  virtual bool IsSpotState() const = 0;
  // Nothing is left to do on the object: it no longer takes orders, or its current state is the
  // last of its states.
  virtual bool IsLastState() const = 0;
  // The object is one step from its end: it has one state, or its current state is the last but one.
  virtual bool IsPreLastState() const = 0;
};

}  // namespace Game::Entities::Interactable
