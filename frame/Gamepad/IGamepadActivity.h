#pragma once

namespace Game::Managers::GamepadInputManager {

// The gamepad library's answer to "did the active device have recent input". The gamepad input
// installer binds it in the application scope; a scope without it (tests, tools) reads "no".
class IGamepadActivity {
 public:
  virtual ~IGamepadActivity() = default;
  virtual bool HadRecentInput() const = 0;
};

}  // namespace Game::Managers::GamepadInputManager
