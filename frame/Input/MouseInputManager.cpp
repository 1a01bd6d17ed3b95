/*
 * Turns the mouse state of each frame into the input signals, around one active object and a flag
 * for a held worker. Tick first updates the hover, then handles a press or a hold, then a release.
 * Hover picks and press picks ask Raycast for opposite orders, and hover passes over holdable
 * objects, so those become active through a press or a hold. While a worker is held, neither hover
 * nor hold picks again, and the worker stays active until the release.
 */
#include "frame/Input/MouseInputManager.h"

#include "frame/Input/RaycastHit2DComparer.h"
#include "frame/Input/Signals/InputDownSignal.h"
#include "frame/Input/Signals/InputMovedSignal.h"
#include "frame/Input/Signals/InputOutSignal.h"
#include "frame/Input/Signals/InputOverSignal.h"
#include "frame/Input/Signals/InputPreDownSignal.h"
#include "frame/Input/Signals/InputPreMovedSignal.h"
#include "frame/Input/Signals/InputPreUpSignal.h"
#include "frame/Input/Signals/InputUpSignal.h"
#include "kernel/Interactable/IDroppableTarget.h"
#include "platform/core/Engine.h"
#include "platform/di/SignalBus.h"

namespace Game::Managers::InputManager {

using GameManager::GameState;

// A droppable is asked for its state on each call, so the same object can be hoverable in one
// frame and holdable in the next.
bool MouseInputManager::IsHoldable(const Engine::GameObject* object) {
  if (!object) return false;
  if (RaycastHit2DComparer::IsWorker(object)) return true;
  auto* droppable = object->Get<Entities::Interactable::IDroppableTarget>();
  return droppable && droppable->IsDroppableState();
}

void MouseInputManager::Tick() {
  if (IsUIBlocked()) return;
  GameState state = CurrentGameState();
  if (state != GameState::Gameplay && state != GameState::Puzzle) return;
  // The delay runs down only in frames that pass both checks above; a blocking panel or another
  // game state pauses it.
  if (_delay > 0) {
    _delay -= _engine.Time().DeltaTime();
    return;
  }
  const auto& input = _engine.Input();
  Engine::Vec2 screen = input.MousePosition;
  // Without a world point the signals still go out, carrying a default position.
  Engine::Vec2 world = ScreenToWorld(screen).value_or(Engine::Vec2{});

  if (!_isWorkerHeld) SetHoveredObject(Raycast(screen, false));

  if (input.MouseDown) {
    if (!_isWorkerHeld) {
      Engine::GameObject* picked = Raycast(screen, true);
      if (IsHoldable(picked)) {
        _activeObject = picked;
        if (RaycastHit2DComparer::IsWorker(picked)) _isWorkerHeld = true;
        _signalBus.Fire(Signals::InputOverSignal{picked});
      }
    }
    _signalBus.Fire(Signals::InputPreDownSignal{_activeObject, world});
  } else if (input.MouseHeld) {
    // Being the else branch, this sends no move in the frame of the press itself.
    _signalBus.Fire(Signals::InputPreMovedSignal{_activeObject, world});
    if (_isWorkerHeld) {
      _signalBus.Fire(Signals::InputMovedSignal{_activeObject, world});
    } else {
      Engine::GameObject* picked = Raycast(screen, true);
      if (picked != _activeObject.Get()) {
        _signalBus.Fire(Signals::InputOutSignal{_activeObject});
        _activeObject = picked;
        if (RaycastHit2DComparer::IsWorker(picked)) _isWorkerHeld = true;
      }
    }
  }

  // Not part of the chain above, so a press and release within one frame are both handled.
  if (input.MouseUp) {
    Engine::Handle<Engine::GameObject> active = _activeObject;
    _signalBus.Fire(Signals::InputPreUpSignal{active});
    if (!RaycastHit2DComparer::IsWorker(active.Get()) || !_isWorkerHeld) {
      _signalBus.Fire(Signals::InputDownSignal{active});
      _signalBus.Fire(Signals::InputUpSignal{active});
    } else {
      // Out goes out before the reset, so its listeners still find the worker held and active.
      _signalBus.Fire(Signals::InputOutSignal{active});
      _isWorkerHeld = false;
      _activeObject.Reset();
    }
  }
}

void MouseInputManager::SetHoveredObject(Engine::GameObject* hovered) {
  Engine::GameObject* active = _activeObject.Get();
  if (hovered == active) return;
  if (active && !IsHoldable(active)) _signalBus.Fire(Signals::InputOutSignal{active});
  if (IsHoldable(hovered)) return;
  // Empty hover clears the active object without an Over.
  _activeObject = hovered;
  if (hovered) _signalBus.Fire(Signals::InputOverSignal{hovered});
}

Engine::Vec3 MouseInputManager::GetPointerPosition() const {
  auto world = ScreenToWorld(_engine.Input().MousePosition);
  if (!world) return NoPointer;
  return {world->x, world->y, 0};
}

bool MouseInputManager::IsPointerDown() const { return !IsUIBlocked() && _engine.Input().MouseDown; }

bool MouseInputManager::IsPointerOverUI() const { return IsScreenPointOverUI(_engine.Input().MousePosition); }

}  // namespace Game::Managers::InputManager
