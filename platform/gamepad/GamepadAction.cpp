/*
 * Derives an action's held state from its bindings and keeps the last state for press and release
 * edges.
 */
#include "platform/gamepad/GamepadAction.h"

#include <algorithm>

#include "platform/gamepad/GamepadDevice.h"

namespace Gamepad {

void GamepadAction::Update(const GamepadDevice* device) {
  _before = _now;
  _now = device && std::any_of(_bindings.begin(), _bindings.end(), [device](Control c) { return device->IsPressed(c); });
}

}  // namespace Gamepad
