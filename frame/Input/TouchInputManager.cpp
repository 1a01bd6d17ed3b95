/*
 * Turns raw touches into press, move, long-press and release signals, keeping one record per
 * finger. Tick first passes touches to HandleTouch until one reports a press or release, then
 * advances the long-press clock of each pressed finger. Either half can set OverActivated;
 * together with Blocked it marks a worker being dragged. Since a listener may clear the records
 * through OnGameStateChanged, code that has fired a signal fetches its record again or leaves it
 * alone.
 */
#include "frame/Input/TouchInputManager.h"

#include <stdexcept>

#include "frame/Input/RaycastHit2DComparer.h"
#include "frame/Input/Signals/InputDownSignal.h"
#include "frame/Input/Signals/InputMovedSignal.h"
#include "frame/Input/Signals/InputOutSignal.h"
#include "frame/Input/Signals/InputOverSignal.h"
#include "frame/Input/Signals/InputPreDownSignal.h"
#include "frame/Input/Signals/InputPreMovedSignal.h"
#include "frame/Input/Signals/InputPreUpSignal.h"
#include "frame/Input/Signals/InputUpSignal.h"
#include "kernel/GameManager/Signals/GameStateChangedSignal.h"
#include "platform/core/Engine.h"
#include "platform/di/SignalBus.h"

namespace Game::Managers::InputManager {

using Engine::TouchPhase;
using GameManager::GameState;

namespace {
bool IsDown(TouchPhase phase) {
  return phase == TouchPhase::Began || phase == TouchPhase::Moved || phase == TouchPhase::Stationary;
}
}  // namespace

void TouchInputManager::Tick() {
  // A blocking panel freezes everything, long-press clocks included.
  if (IsUIBlocked()) return;
  if (_delay > 0) {
    _delay -= _engine.Time().DeltaTime();
    return;
  }
  // At most one press or release is handled per frame: a second finger that begins in the same
  // frame waits for the next one.
  for (const auto& touch : _engine.Input().Touches)
    if (HandleTouch(touch.FingerId, touch.Phase, touch.Position)) break;

  float dt = _engine.Time().DeltaTime();
  std::vector<int> fingers;
  for (const auto& [finger, state] : _touchStates) fingers.push_back(finger);
  // Listeners may change the game state, which drops the records: look each one up again.
  for (int finger : fingers) {
    auto it = _touchStates.find(finger);
    if (it == _touchStates.end() || !it->second.Pressed) continue;
    TouchState& state = it->second;
    // The frame of the press counts too: at 0.1 seconds a frame, the clock reads 0.1 at its end.
    state.Lifetime += dt;
    Engine::GameObject* target = state.ActiveTarget.Get();
    if (state.Lifetime > LongPressSeconds && !state.OverActivated && target) {
      // Flags are set before firing, because a listener may drop the record; they also keep Over
      // from repeating while the target stays the same.
      state.OverActivated = true;
      if (RaycastHit2DComparer::IsWorker(target)) state.Blocked = true;
      _signalBus.Fire(Signals::InputOverSignal{target});
    }
  }
}

bool TouchInputManager::HandleTouch(int fingerId, TouchPhase phase, Engine::Vec2 screenPosition) {
  // Asked again for each touch: a listener to an earlier finger's move may have raised a blocking
  // panel.
  if (IsUIBlocked()) return false;
  _touchStates.try_emplace(fingerId);
  Engine::Vec2 world = ScreenToWorld(screenPosition).value_or(Engine::Vec2{});
  // A listener may drop every record (a game-state change); the rest of the step then has nothing
  // left to act on.
  const uint64_t epoch = _statesEpoch;
  // Gives null once the records were cleared during this step, so ask again after each signal
  // before touching the record.
  auto state = [&]() -> TouchState* {
    if (_statesEpoch != epoch) return nullptr;
    return &_touchStates[fingerId];
  };

  switch (phase) {
    case TouchPhase::Began: {
      TouchState& s = *state();
      s.Lifetime = 0;
      s.OverActivated = false;
      s.Pressed = true;
      s.Blocked = false;
      Engine::GameObject* picked = Raycast(screenPosition, true);
      // A press on nothing, or on an object the filters exclude, leaves the target alone but still
      // counts as this frame's press.
      if (picked && IsObjectAllowed(picked)) s.ActiveTarget = picked;
      _signalBus.Fire(Signals::InputPreDownSignal{s.ActiveTarget, world});
      return true;
    }
    case TouchPhase::Moved:
    case TouchPhase::Stationary: {
      Engine::GameObject* picked = Raycast(screenPosition, true);
      TouchState* s = state();
      // Blocked stops retargeting, so a dragged worker stays the target while the finger passes
      // over other objects.
      if (picked != s->ActiveTarget.Get() && IsObjectAllowed(picked) && !s->Blocked) {
        Engine::GameObject* old = s->ActiveTarget.Get();
        // Only a target whose long press was reached is told that the finger left; a shorter stay
        // ends without a signal.
        if (old && s->OverActivated) {
          _signalBus.Fire(Signals::InputOutSignal{old});
          if (!(s = state())) return false;
        }
        s->ActiveTarget = picked;
        if (RaycastHit2DComparer::IsWorker(picked)) {
          // Sliding onto a worker picks it up at once, without a long press.
          s->Blocked = true;
          // With this already true, the clock in Tick sends no Over for the worker;
          // InputMovedSignal starts in this same call.
          s->OverActivated = true;
          s->Lifetime = 1;
        } else {
          s->OverActivated = false;
          // The long press starts afresh: 0.4 seconds on one object do not count towards the next.
          s->Lifetime = 0;
        }
      }
      Engine::Handle<Engine::GameObject> target = s->ActiveTarget;
      _signalBus.Fire(Signals::InputPreMovedSignal{target, world});
      if (!(s = state())) return false;
      // OverActivated alone means a long press on something other than a worker, which sends no
      // InputMovedSignal.
      if (s->Blocked && s->OverActivated) _signalBus.Fire(Signals::InputMovedSignal{s->ActiveTarget, world});
      return false;
    }
    case TouchPhase::Ended:
    case TouchPhase::Canceled: {
      TouchState* s = state();
      s->Pressed = false;
      s->Blocked = false;
      Engine::GameObject* target = s->ActiveTarget.Get();
      // A release without a target sends nothing and lets Tick go on to the next touch.
      if (!target) return false;
      // Read before the first signal; the record is not used after that, so this branch needs no
      // epoch check.
      bool overActivated = s->OverActivated;
      // Cleared first: a listener may press again on this finger's record.
      s->ActiveTarget.Reset();
      _signalBus.Fire(Signals::InputPreUpSignal{target});
      if (overActivated) {
        _signalBus.Fire(Signals::InputOutSignal{target});
      } else {
        Engine::Handle<Engine::GameObject> tapped = target;
        // The press put workers first; the release puts the other objects first.
        if (!RaycastHit2DComparer::IsWorker(target)) tapped = Raycast(screenPosition, false);
        // The object tapped can differ from the one named in InputPreUpSignal, or be none.
        _signalBus.Fire(Signals::InputDownSignal{tapped});
        _signalBus.Fire(Signals::InputUpSignal{tapped});
      }
      return true;
    }
  }
  throw std::logic_error("Unknown touch phase");
}

void TouchInputManager::OnGameStateChanged(const GameManager::Signals::GameStateChangedSignal& signal) {
  InputManager::OnGameStateChanged(signal);
  if (signal.OldGameState == GameState::Gameplay || signal.NewGameState == GameState::Puzzle ||
      signal.NewGameState == GameState::Menu)
  {
    _touchStates.clear();
    // Tells a HandleTouch call that is still running that its record is gone, even if the same
    // finger has a new one by then.
    ++_statesEpoch;
  }
}

Engine::Vec3 TouchInputManager::GetPointerPosition() const {
  const auto& touches = _engine.Input().Touches;
  if (touches.empty()) return NoPointer;
  auto world = ScreenToWorld(touches.front().Position);
  if (!world) return NoPointer;
  return {world->x, world->y, 0};
}

bool TouchInputManager::IsPointerDown() const {
  if (IsUIBlocked()) return false;
  for (const auto& touch : _engine.Input().Touches)
    if (IsDown(touch.Phase)) return true;
  return false;
}

bool TouchInputManager::IsPointerOverUI() const {
  const auto& input = _engine.Input();
  if (!input.Touches.empty()) return IsScreenPointOverUI(input.Touches.front().Position);
  return IsScreenPointOverUI(input.MousePosition);
}

const TouchInputManager::TouchState* TouchInputManager::FindTouchState(int fingerId) const {
  auto it = _touchStates.find(fingerId);
  // Records survive a release, so a lifted finger is still found; the pointer is good only until
  // the records are cleared.
  return it == _touchStates.end() ? nullptr : &it->second;
}

}  // namespace Game::Managers::InputManager
