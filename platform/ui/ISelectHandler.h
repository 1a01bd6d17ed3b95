#pragma once

namespace UI {

// What a component on an interface element hears when the EventSystem's selection moves onto its
// object (set from code or by gamepad navigation); a selection that stays where it is says nothing.
// OnDeselect: the selection left its object for another or for none.
class ISelectHandler {
 public:
  virtual ~ISelectHandler() = default;
  virtual void OnSelect() = 0;
  virtual void OnDeselect() {}
};

}  // namespace UI
