/*
 * Keeps a list of device reports that code edits directly and that Poll copies out whole. A state
 * that was set therefore repeats in later polls until it is changed, so a pressed control stays
 * held across frames.
 */
#include "platform/gamepad/VirtualGamepadSource.h"

#include <algorithm>
#include <stdexcept>

namespace Gamepad {

int64_t VirtualGamepadSource::AddDevice(DeviceStyle style, std::string name) {
  DeviceReport report;
  // Ids count up and are not reused, so a pad removed and added again is a new device to the
  // system.
  report.Id = _nextId++;
  report.Style = style;
  report.Name = std::move(name);
  _devices.push_back(std::move(report));
  return _devices.back().Id;
}

void VirtualGamepadSource::RemoveDevice(int64_t id) {
  // An unknown id is ignored here, whereas the setters throw for it through Find.
  std::erase_if(_devices, [id](const DeviceReport& r) { return r.Id == id; });
}

DeviceReport* VirtualGamepadSource::Find(int64_t id) {
  for (auto& d : _devices)
    if (d.Id == id) return &d;
  // Throwing instead of returning null lets the callers use the result unchecked.
  throw std::invalid_argument("No virtual pad with id " + std::to_string(id));
}

void VirtualGamepadSource::SetControl(int64_t id, Control control, bool pressed) {
  auto& state = Find(id)->State;
  float push = pressed ? 1.0f : 0.0f;
  switch (control) {
    case Control::LeftStickUp: state.LeftStick.y = push; break;
    case Control::LeftStickDown: state.LeftStick.y = -push; break;
    case Control::LeftStickLeft: state.LeftStick.x = -push; break;
    case Control::LeftStickRight: state.LeftStick.x = push; break;
    case Control::LeftTrigger: state.LeftTrigger = push; break;
    case Control::RightTrigger: state.RightTrigger = push; break;
    default: state.Buttons[static_cast<size_t>(control)] = pressed; break;
  }
}

void VirtualGamepadSource::SetStick(int64_t id, Engine::Vec2 stick) { Find(id)->State.LeftStick = stick; }

void VirtualGamepadSource::SetTriggers(int64_t id, float left, float right) {
  auto& state = Find(id)->State;
  state.LeftTrigger = left;
  state.RightTrigger = right;
}

void VirtualGamepadSource::Poll(std::vector<DeviceReport>& devices) {
  devices.insert(devices.end(), _devices.begin(), _devices.end());
}

}  // namespace Gamepad
