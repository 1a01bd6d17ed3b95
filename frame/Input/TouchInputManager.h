#pragma once
#include <cstdint>
#include <map>

#include "frame/Input/InputManager.h"
#include "platform/core/Input.h"

namespace Game::Managers::InputManager {

// The bound input manager: turns the frame's touches (the mouse button is finger 0 on the desktop)
// into the input signals. It runs in every game state and while paused; listeners decide whether
// a signal matters now.
//
// One finger, as the signals see it:
//   tap:        PreDown, PreMoved..., PreUp, Down, Up (the release picks again, other objects first,
//               unless the pressed target is a worker)
//   long press: PreDown, PreMoved..., Over (past 0.5 s), PreMoved..., PreUp, Out
//   worker:     as the long press, locked at Over, with Moved beside every PreMoved after it
//   ground:     PreDown with no target, PreMoved with no target, nothing at the release
class TouchInputManager final : public InputManager {
 public:
  // A press held longer than this is a long press.
  static constexpr float LongPressSeconds = 0.5f;

  struct TouchState {
    Engine::Handle<Engine::GameObject> ActiveTarget;
    bool Pressed = false;
    float Lifetime = 0;
    bool OverActivated = false;
    bool Blocked = false;
  };

  using InputManager::InputManager;

  void Tick() override;
  void OnGameStateChanged(const GameManager::Signals::GameStateChangedSignal& signal) override;

  Engine::Vec3 GetPointerPosition() const override;
  bool IsPointerDown() const override;
  bool IsPointerOverUI() const override;
  bool IsGamepadAttached() const { return false; }

  // The record of a finger id, or none before its first touch.
  const TouchState* FindTouchState(int fingerId) const;

 private:
  // Reports true for a touch that began, or a release that had a target.
  bool HandleTouch(int fingerId, Engine::TouchPhase phase, Engine::Vec2 screenPosition);

  std::map<int, TouchState> _touchStates;
  // Goes up whenever the records are dropped.
  uint64_t _statesEpoch = 0;
};

}  // namespace Game::Managers::InputManager
