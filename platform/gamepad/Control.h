#pragma once
#include <cstdint>

namespace Gamepad {

// The controls of a standard pad. Face buttons are by position: 1 south, 2 east, 3 west, 4 north.
// Stick directions and triggers count as buttons past half way.
enum class Control : int32_t {
  FaceButton1 = 0,
  FaceButton2 = 1,
  FaceButton3 = 2,
  FaceButton4 = 3,
  DPadUp = 4,
  DPadDown = 5,
  DPadLeft = 6,
  DPadRight = 7,
  LeftStickUp = 8,
  LeftStickDown = 9,
  LeftStickLeft = 10,
  LeftStickRight = 11,
  LeftBumper = 12,
  RightBumper = 13,
  LeftTrigger = 14,
  RightTrigger = 15,
  Start = 16,
  Back = 17,
};

inline constexpr int ControlCount = 18;

}  // namespace Gamepad
