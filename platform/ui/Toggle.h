#pragma once
#include <functional>
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/ListenerList.h"
#include "platform/core/Object.h"
#include "platform/ui/IPointerHandler.h"

namespace Engine {
class GameObject;
}

namespace UI {

// An on/off switch. A click flips it; SetIsOn does the same from code. Either way the change
// listeners run when the state changes, in the order they were added, and the "on" look is shown
// exactly while it is on, the "off" look while it is off.
class Toggle : public Engine::Component, public IPointerHandler {
 public:
  Toggle() : _listeners(std::make_unique<Engine::ListenerList<bool>>()) {}

  bool IsOn() const { return _isOn; }
  void SetIsOn(bool on);
  // A click from code: flips it whether or not a pointer could.
  void Flip() { SetIsOn(!_isOn); }

  [[nodiscard]] Engine::Subscription AddListener(std::function<void(bool)> listener);
  void RemoveAllListeners();

  bool Interactable() const { return _interactable; }
  void SetInteractable(bool interactable) { _interactable = interactable; }
  // Whether a pointer may flip it now: interactable, enabled, on an active object, and every canvas
  // group above it interactable.
  bool IsInteractableNow() const;

  void SetOnGraphic(Engine::GameObject* graphic);
  void SetOffGraphic(Engine::GameObject* graphic);

  void OnPointerClick() override;

 private:
  void ShowLook();

  std::unique_ptr<Engine::ListenerList<bool>> _listeners;
  bool _isOn = false;
  bool _interactable = true;
  Engine::Handle<Engine::GameObject> _onGraphic;
  Engine::Handle<Engine::GameObject> _offGraphic;
};

}  // namespace UI
