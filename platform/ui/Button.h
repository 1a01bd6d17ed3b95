#pragma once
#include <functional>
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/ListenerList.h"
#include "platform/ui/IPointerHandler.h"

namespace UI {

// A clickable element. A click runs the listeners in the order they were added; a pointer press and
// release over it (through the EventSystem) clicks it while it can be clicked.
class Button : public Engine::Component, public IPointerHandler {
 public:
  Button() : _listeners(std::make_unique<Engine::ListenerList<>>()) {}

  // Runs `listener` on every click until the subscription ends. A listener added during a click
  // first runs at the next one.
  [[nodiscard]] Engine::Subscription AddListener(std::function<void()> listener);
  // Every listener leaves; their subscriptions end quietly.
  void RemoveAllListeners();
  bool HasListeners() const { return !_listeners->Empty(); }

  // The button's own switch; a switched-off button ignores the pointer but can still be clicked
  // from code.
  bool Interactable() const { return _interactable; }
  void SetInteractable(bool interactable) { _interactable = interactable; }
  // Whether a pointer may click it now: interactable, enabled, on an active object, and every canvas
  // group above it interactable.
  bool IsInteractableNow() const;
  // Held down by a press that began over it and has not been released yet.
  bool IsPressed() const { return _pressed; }

  // A click from code: the listeners run whether or not a pointer could click it.
  void Click();

  void OnPointerDown() override;
  void OnPointerUp() override { _pressed = false; }
  void OnPointerClick() override;

 private:
  std::unique_ptr<Engine::ListenerList<>> _listeners;
  bool _interactable = true;
  bool _pressed = false;
};

}  // namespace UI
