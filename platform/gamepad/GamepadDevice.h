#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "platform/core/Math.h"
#include "platform/gamepad/Control.h"
#include "platform/gamepad/DeviceStyle.h"
#include "platform/gamepad/IGamepadSource.h"

namespace Gamepad {

// One attached pad with its controls as of this frame and the last. Owned by the GamepadSystem;
// keep its Id, not the object, across frames (a detached device is freed).
class GamepadDevice {
 public:
  // Stick movement inside this radius is no input.
  static constexpr float DeadZone = 0.2f;
  // Analog controls (stick directions, triggers) count as pressed beyond this.
  static constexpr float ButtonThreshold = 0.5f;

  GamepadDevice(int64_t id, DeviceStyle style, std::string name) : _id(id), _style(style), _name(std::move(name)) {}

  int64_t Id() const { return _id; }
  DeviceStyle Style() const { return _style; }
  const std::string& Name() const { return _name; }

  bool IsPressed(Control control) const { return _now[Index(control)]; }
  bool WasPressed(Control control) const { return _now[Index(control)] && !_before[Index(control)]; }
  bool WasReleased(Control control) const { return !_now[Index(control)] && _before[Index(control)]; }
  // The pushed direction, length at most 1, y up: the d-pad when it is held, else the stick past its
  // dead zone.
  Engine::Vec2 Direction() const { return _direction; }
  // Some control is held or the stick is out of its dead zone in this frame.
  bool HadInputThisFrame() const { return _hadInput; }
  // The device takes part in play: it had input in this frame.
  bool IsActive() const { return _hadInput; }
  // The frame number of its last input (0: never).
  uint64_t LastInputFrame() const { return _lastInputFrame; }

  // The system's per-frame step.
  void Update(const GamepadReading& reading, uint64_t frame);

 private:
  static size_t Index(Control c) { return static_cast<size_t>(c); }

  int64_t _id;
  DeviceStyle _style;
  std::string _name;
  std::array<bool, ControlCount> _now{};
  std::array<bool, ControlCount> _before{};
  Engine::Vec2 _direction;
  bool _hadInput = false;
  uint64_t _lastInputFrame = 0;
};

}  // namespace Gamepad
