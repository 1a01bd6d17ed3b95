#include "platform/ui/Button.h"

#include "platform/core/GameObject.h"
#include "platform/ui/CanvasGroup.h"

namespace UI {

Engine::Subscription Button::AddListener(std::function<void()> listener) { return _listeners->Add(std::move(listener)); }

void Button::RemoveAllListeners() {
  // A click that is running keeps the list it started with.
  _listeners = std::make_unique<Engine::ListenerList<>>();
}

bool Button::IsInteractableNow() const {
  return _interactable && IsActiveAndEnabled() && CanvasGroup::ChainInteractable(GetGameObject());
}

void Button::Click() {
  // A listener may replace the list; the walk holds the one it began with.
  auto walk = _listeners->Take();
  walk.ForEach([](const std::function<void()>& listener, int) { listener(); });
}

void Button::OnPointerDown() {
  if (IsInteractableNow()) _pressed = true;
}

void Button::OnPointerClick() {
  if (IsInteractableNow()) Click();
}

}  // namespace UI
