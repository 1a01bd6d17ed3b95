#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/gamepad/Control.h"
#include "platform/gamepad/DeviceStyle.h"

namespace Gamepad {

// The raw state of one pad as its source reads it this frame.
struct GamepadReading {
  // Digital controls by Control value; the stick-direction and trigger entries are ignored (they
  // come from the axes below).
  std::array<bool, ControlCount> Buttons{};
  Engine::Vec2 LeftStick;  // -1..1, y up
  float LeftTrigger = 0;   // 0..1
  float RightTrigger = 0;  // 0..1
};

struct DeviceReport {
  int64_t Id = 0;  // stable while the device stays attached
  DeviceStyle Style = DeviceStyle::Unknown;
  std::string Name;
  GamepadReading State;
};

// Where pads come from: SDL's game controllers in a real run, a virtual pad in tests.
class IGamepadSource {
 public:
  virtual ~IGamepadSource() = default;
  // Once a frame: the devices attached now, in the order they were attached, with their state.
  virtual void Poll(std::vector<DeviceReport>& devices) = 0;
};

}  // namespace Gamepad
