/*
 * SetValue is the one place that writes the value: it clamps, stores, moves the fill and handle,
 * then runs the listeners. Pointer drags go through it too, after ValueAt turns the screen
 * position into a fraction of the slider's world rect.
 */
#include "platform/ui/Slider.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

namespace UI {

namespace {
Canvas* RootCanvasOf(const Engine::GameObject& object) {
  Canvas* root = nullptr;
  // The walk does not stop at the first canvas, so with nested ones the outermost wins.
  for (const Engine::GameObject* o = &object; o; o = o->Parent())
    if (auto* c = o->Get<Canvas>()) root = c;
  return root;
}
}  // namespace

void Slider::SetValue(float value) {
  value = std::clamp(value, 0.0f, 1.0f);
  // A listener that sets the same value again ends here instead of recursing.
  if (value == _value) return;
  _value = value;
  PlaceParts();
  // A listener may replace the list; the walk holds the one it began with.
  auto walk = _listeners->Take();
  walk.ForEach([value](const std::function<void(float)>& listener, int) { listener(value); });
}

Engine::Subscription Slider::AddListener(std::function<void(float)> listener) {
  return _listeners->Add(std::move(listener));
}

void Slider::RemoveAllListeners() { _listeners = std::make_unique<Engine::ListenerList<float>>(); }

bool Slider::IsInteractableNow() const {
  return _interactable && IsActiveAndEnabled() && CanvasGroup::ChainInteractable(GetGameObject());
}

void Slider::SetFillRect(RectTransform* fill) {
  _fill = fill;
  PlaceParts();
}

void Slider::SetHandleRect(RectTransform* handle) {
  _handle = handle;
  PlaceParts();
}

float Slider::ValueAt(Engine::Vec2 screenPosition) const {
  auto* rect = GetGameObject().Get<RectTransform>();
  // Without a usable rect the current value is returned, so a drag changes nothing.
  if (!rect) return _value;
  Engine::Vec2 point = screenPosition;
  if (auto* canvas = RootCanvasOf(GetGameObject())) point = canvas->ScreenToWorld(screenPosition);
  const Engine::Rect area = rect->WorldRect();
  if (area.width <= 0) return _value;
  return std::clamp((point.x - area.x) / area.width, 0.0f, 1.0f);
}

// The press decides for the whole drag: a slider that becomes interactable midway stays still
// until pressed again.
void Slider::OnPointerDown() { _dragged = IsInteractableNow(); }

void Slider::OnPointerDrag(Engine::Vec2 screenPosition) {
  if (_dragged && IsInteractableNow()) SetValue(ValueAt(screenPosition));
}

void Slider::PlaceParts() {
  if (auto* fill = _fill.Get()) {
    // Only the x anchors follow the value; the authored y anchors are kept.
    fill->SetAnchorMin({0, fill->AnchorMin().y});
    fill->SetAnchorMax({_value, fill->AnchorMax().y});
  }
  if (auto* handle = _handle.Get()) {
    handle->SetAnchorMin({_value, handle->AnchorMin().y});
    handle->SetAnchorMax({_value, handle->AnchorMax().y});
  }
}

}  // namespace UI
