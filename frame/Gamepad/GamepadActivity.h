#pragma once
#include "frame/Gamepad/IGamepadActivity.h"

namespace Gamepad {
class GamepadSystem;
}

namespace Game::Managers::GamepadInputManager {

// The briefing's and loading window's "the active gamepad had recent input", from the pad layer.
class GamepadActivity final : public IGamepadActivity {
 public:
  explicit GamepadActivity(const Gamepad::GamepadSystem& system) : _system(system) {}
  bool HadRecentInput() const override;

 private:
  const Gamepad::GamepadSystem& _system;
};

}  // namespace Game::Managers::GamepadInputManager
