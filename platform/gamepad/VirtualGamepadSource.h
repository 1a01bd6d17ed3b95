#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/gamepad/IGamepadSource.h"

namespace Gamepad {

// Pads made by code: tests and the headless run plug them in, press their controls and pull them
// out again. Changes show at the system's next Update.
class VirtualGamepadSource final : public IGamepadSource {
 public:
  // Returns the new device's id.
  int64_t AddDevice(DeviceStyle style = DeviceStyle::Xbox, std::string name = "Virtual pad");
  void RemoveDevice(int64_t id);
  // Digital controls press their button; stick directions push the stick fully that way (or let it
  // go back to the middle on that axis); triggers pull fully.
  void SetControl(int64_t id, Control control, bool pressed);
  void SetStick(int64_t id, Engine::Vec2 stick);
  void SetTriggers(int64_t id, float left, float right);

  void Poll(std::vector<DeviceReport>& devices) override;

 private:
  DeviceReport* Find(int64_t id);
  std::vector<DeviceReport> _devices;
  int64_t _nextId = 1;
};

}  // namespace Gamepad
