#pragma once

namespace UI {

// What a component on an interface element hears of the pointer, routed by the EventSystem: the
// press that began over the element, the release of that press (wherever it ends), and a click when
// the release ends over the same element. All three go to every handler on the pressed object.
class IPointerHandler {
 public:
  virtual ~IPointerHandler() = default;
  virtual void OnPointerDown() {}
  virtual void OnPointerUp() {}
  virtual void OnPointerClick() {}
};

}  // namespace UI
