#pragma once
#include <functional>
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/ListenerList.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/ui/IPointerHandler.h"

namespace UI {

class RectTransform;

// A horizontal slider with a value from 0 to 1. A press on it and the drag that follows set the value
// from where the pointer is along its rect (left end 0, right end 1); SetValue does the same from
// code. Either way the change listeners run when the value changes, in the order they were added.
// The fill (stretched from the left end to the value) and the knob (centred on the value) follow.
class Slider : public Engine::Component, public IPointerHandler {
 public:
  Slider() : _listeners(std::make_unique<Engine::ListenerList<float>>()) {}

  float Value() const { return _value; }
  // Clamped to 0..1; the listeners run when it changes the value.
  void SetValue(float value);
  // Moves the value by `steps` of StepSize (a gamepad's left and right), clamped.
  void Step(int steps) { SetValue(_value + static_cast<float>(steps) * _stepSize); }
  float StepSize() const { return _stepSize; }
  void SetStepSize(float step) { _stepSize = step; }

  [[nodiscard]] Engine::Subscription AddListener(std::function<void(float)> listener);
  void RemoveAllListeners();

  bool Interactable() const { return _interactable; }
  void SetInteractable(bool interactable) { _interactable = interactable; }
  // Whether the pointer may move it now: interactable, enabled, on an active object, and every
  // canvas group above it interactable.
  bool IsInteractableNow() const;
  bool IsDragged() const { return _dragged; }

  void SetFillRect(RectTransform* fill);
  void SetHandleRect(RectTransform* handle);
  RectTransform* FillRect() const { return _fill.Get(); }
  RectTransform* HandleRect() const { return _handle.Get(); }

  // The value a pointer at `screenPosition` (pixels, origin bottom-left) stands for.
  float ValueAt(Engine::Vec2 screenPosition) const;

  void OnPointerDown() override;
  void OnPointerDrag(Engine::Vec2 screenPosition) override;
  void OnPointerUp() override { _dragged = false; }

 private:
  void PlaceParts();

  std::unique_ptr<Engine::ListenerList<float>> _listeners;
  float _value = 0;
  float _stepSize = 0.1f;
  bool _interactable = true;
  bool _dragged = false;
  Engine::Handle<RectTransform> _fill;
  Engine::Handle<RectTransform> _handle;
};

}  // namespace UI
