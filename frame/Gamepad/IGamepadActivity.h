#pragma once

namespace Game::Managers::GamepadInputManager {

// The gamepad library's answer to "did the active device have recent input". Nothing binds it
// until gamepads are supported; callers treat a missing binding as "no".
class IGamepadActivity {
 public:
  virtual ~IGamepadActivity() = default;
  virtual bool HadRecentInput() const = 0;
};

}  // namespace Game::Managers::GamepadInputManager
