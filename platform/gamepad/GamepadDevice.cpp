/*
 * Turns one raw reading per frame into button states, a direction and an input mark, keeping the
 * previous states so that edges can be told.
 */
#include "platform/gamepad/GamepadDevice.h"

#include <algorithm>
#include <cmath>

namespace Gamepad {

namespace {
Engine::Vec2 Normalised(Engine::Vec2 v) {
  // A d-pad diagonal (1, 1) is about 1.41 long and becomes about (0.71, 0.71); lengths up to 1,
  // zero included, pass unchanged.
  float length = v.Length();
  return length > 1 ? v * (1 / length) : v;
}
}  // namespace

void GamepadDevice::Update(const GamepadReading& reading, uint64_t frame) {
  _before = _now;
  _now = reading.Buttons;
  Engine::Vec2 stick = reading.LeftStick;
  _now[Index(Control::LeftStickUp)] = stick.y > ButtonThreshold;
  _now[Index(Control::LeftStickDown)] = stick.y < -ButtonThreshold;
  _now[Index(Control::LeftStickLeft)] = stick.x < -ButtonThreshold;
  _now[Index(Control::LeftStickRight)] = stick.x > ButtonThreshold;
  _now[Index(Control::LeftTrigger)] = reading.LeftTrigger > ButtonThreshold;
  _now[Index(Control::RightTrigger)] = reading.RightTrigger > ButtonThreshold;

  // Opposite buttons cancel out, so holding just left and right leaves the direction to the stick.
  Engine::Vec2 pad{static_cast<float>(_now[Index(Control::DPadRight)]) - static_cast<float>(_now[Index(Control::DPadLeft)]),
                   static_cast<float>(_now[Index(Control::DPadUp)]) - static_cast<float>(_now[Index(Control::DPadDown)])};
  float stickLength = stick.Length();
  if (pad.x != 0 || pad.y != 0) {
    _direction = Normalised(pad);
  } else if (stickLength > DeadZone) {
    // Rescaled so the push starts from zero at the edge of the dead zone.
    float scaled = std::min((stickLength - DeadZone) / (1 - DeadZone), 1.0f);
    // A stick length of 0.6 gives (0.6 - 0.2) / 0.8 = 0.5: same angle, length 0.5.
    _direction = stick * (scaled / stickLength);
  } else {
    _direction = {};
  }

  _hadInput = stickLength > DeadZone || reading.LeftTrigger > DeadZone || reading.RightTrigger > DeadZone ||
              std::any_of(_now.begin(), _now.end(), [](bool b) { return b; });
  if (_hadInput) _lastInputFrame = frame;
}

}  // namespace Gamepad
