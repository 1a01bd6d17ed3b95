#pragma once
#include <cstdint>

namespace Game::Managers::GamepadInputManager {

// The gamepad actions the key signals carry. The numbers are the game's own: never renumber.
enum class PlayerActionTypes : int32_t {
  Accept = 0,
  Square = 1,
  LeftBumper = 2,
  LeftTrigger = 3,
  RightBumper = 4,
  RightTrigger = 5,
  Triangle = 6,
  Down = 7,
  Left = 8,
  Reject = 9,
  Right = 10,
  Up = 11,
  Options = 12,
};

}  // namespace Game::Managers::GamepadInputManager
