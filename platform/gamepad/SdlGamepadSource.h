#pragma once
#include <memory>
#include <vector>

#include "platform/gamepad/IGamepadSource.h"

namespace Gamepad {

// SDL's game controllers as pads: opened when SDL lists them, closed when they go away. Face
// buttons are read by position (south, east, west, north) on every family, Nintendo included.
// SDL's event pump (the platform back end's) keeps their state current; this only reads it.
class SdlGamepadSource final : public IGamepadSource {
 public:
  // Starts SDL's game-controller subsystem (reference counted by SDL); throws std::runtime_error
  // with SDL's message when it cannot.
  SdlGamepadSource();
  ~SdlGamepadSource() override;
  SdlGamepadSource(const SdlGamepadSource&) = delete;
  SdlGamepadSource& operator=(const SdlGamepadSource&) = delete;

  void Poll(std::vector<DeviceReport>& devices) override;

 private:
  struct Controller;
  std::vector<std::unique_ptr<Controller>> _controllers;  // in the order they were opened
};

}  // namespace Gamepad
