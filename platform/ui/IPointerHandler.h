#pragma once
#include "platform/core/Math.h"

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
  // The pointer came over the element (a mouse hovering, a touch pressing) and left it again.
  virtual void OnPointerEnter() {}
  virtual void OnPointerExit() {}
  // Where the pressing pointer is (pixels, origin bottom-left): at the press and at every move until
  // its release, wherever it goes.
  virtual void OnPointerDrag(Engine::Vec2 /*screenPosition*/) {}
};

}  // namespace UI
