/*
 * Ties the cabinet's canvas to the interface camera, has the items align themselves when the
 * screen starts, and turns pad input into selection moves and presses. Construct must come before
 * OnStart, which fires its signal on the bus stored there. Input runs from the key signal to the
 * first active event system, which receives the action along with this canvas's object.
 */
#include "map/Cabinet/UiCabinetCanvas.h"

#include "frame/Cameras/InterfaceCamera.h"
#include "frame/Gamepad/PlayerActionTypes.h"
#include "frame/Input/Signals/InputKeyDownSignal.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/di/ResolveError.h"
#include "platform/di/Resolver.h"
#include "platform/di/SignalBus.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "rules/CabinetManager/Signals/CabinetSignals.h"

namespace Game::UI::GameCanvas {

using Managers::GamepadInputManager::PlayerActionTypes;
using Managers::InputManager::Signals::InputKeyDownSignal;

::UI::Canvas* UiCabinetCanvas::ResolveCanvas(DI::Resolver&) { return GetGameObject().Get<::UI::Canvas>(); }

void UiCabinetCanvas::Construct(DI::Resolver& resolver) {
  ::UI::Canvas* canvas = ResolveCanvas(resolver);
  // The second Construct takes the canvas by reference, so a missing one has to stop here; the
  // path in the message tells which object lacks it.
  if (!canvas) throw DI::ResolveError(GetGameObject().Path() + ": a canvas root without a Canvas");
  Construct(resolver.Resolve<Managers::CameraManager::InterfaceCamera>(), *canvas, resolver.Resolve<DI::SignalBus>());
}

void UiCabinetCanvas::Construct(Managers::CameraManager::InterfaceCamera& interfaceCamera, ::UI::Canvas& canvas,
                                DI::SignalBus& signalBus) {
  CanvasCamera::Construct(interfaceCamera, canvas);
  _signalBus = &signalBus;
  // A single handle: assigning it again replaces the earlier subscription, and OnDestroyed drops
  // it by assigning an empty one.
  _inputDown = signalBus.Subscribe<InputKeyDownSignal>([this](const InputKeyDownSignal& s) { OnInputDown(s); });
}

void UiCabinetCanvas::OnStart() {
  // Every item is built and constructed by now: each takes its look and puts its button over it.
  if (_isAligned || !_signalBus) return;
  // Set before firing, so a further OnStart, even one reached from a handler, does not fire the
  // signal again.
  _isAligned = true;
  _signalBus->Fire(Managers::Cabinet::CabinetSignals::CabinetItemPositionUpdateSignal{});
}

void UiCabinetCanvas::OnInputDown(const InputKeyDownSignal& signal) {
  // Inside a window the window takes the pad; outside, the selection among the price buttons does.
  if (signal.IsSomeWindowOpen) return;
  ::UI::EventSystem* events = nullptr;
  // Disabled systems are passed over and the first usable one wins; with none, the input is
  // dropped.
  for (auto* system : GetWorld().FindAll<::UI::EventSystem>())
    if (system->IsActiveAndEnabled()) {
      events = system;
      break;
    }
  if (!events) return;
  switch (signal.ActionType) {
    case PlayerActionTypes::Up: events->Move(::UI::MoveDirection::Up, GetGameObject()); break;
    case PlayerActionTypes::Down: events->Move(::UI::MoveDirection::Down, GetGameObject()); break;
    case PlayerActionTypes::Left: events->Move(::UI::MoveDirection::Left, GetGameObject()); break;
    case PlayerActionTypes::Right: events->Move(::UI::MoveDirection::Right, GetGameObject()); break;
    case PlayerActionTypes::Accept: events->Submit(GetGameObject()); break;
    default: break;
  }
}

}  // namespace Game::UI::GameCanvas
