/*
 * SetIsOn carries each change of state, from a click or from code: it stores the state, switches
 * the two graphics and then runs the listeners, which therefore see the new look.
 */
#include "platform/ui/Toggle.h"

#include "platform/core/GameObject.h"
#include "platform/ui/CanvasGroup.h"

namespace UI {

void Toggle::SetIsOn(bool on) {
  // Setting the present state again runs no listeners.
  if (on == _isOn) return;
  _isOn = on;
  ShowLook();
  // A listener may replace the list; the walk holds the one it began with.
  auto walk = _listeners->Take();
  walk.ForEach([on](const std::function<void(bool)>& listener, int) { listener(on); });
}

Engine::Subscription Toggle::AddListener(std::function<void(bool)> listener) {
  return _listeners->Add(std::move(listener));
}

void Toggle::RemoveAllListeners() { _listeners = std::make_unique<Engine::ListenerList<bool>>(); }

bool Toggle::IsInteractableNow() const {
  return _interactable && IsActiveAndEnabled() && CanvasGroup::ChainInteractable(GetGameObject());
}

void Toggle::SetOnGraphic(Engine::GameObject* graphic) {
  _onGraphic = graphic;
  // A graphic assigned late is matched to the current state at once.
  ShowLook();
}

void Toggle::SetOffGraphic(Engine::GameObject* graphic) {
  _offGraphic = graphic;
  ShowLook();
}

void Toggle::OnPointerClick() {
  // The check applies to pointers only; Flip itself makes none.
  if (IsInteractableNow()) Flip();
}

void Toggle::ShowLook() {
  if (auto* on = _onGraphic.Get()) on->SetActive(_isOn);
  if (auto* off = _offGraphic.Get()) off->SetActive(!_isOn);
}

}  // namespace UI
