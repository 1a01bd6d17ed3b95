#pragma once
#include <string>
#include <vector>

#include "platform/gamepad/Control.h"

namespace Gamepad {

class GamepadDevice;

// A named game action bound to one or more controls: held while any of them is.
class GamepadAction {
 public:
  explicit GamepadAction(std::string name) : _name(std::move(name)) {}

  const std::string& Name() const { return _name; }
  void AddDefaultBinding(Control control) { _bindings.push_back(control); }
  const std::vector<Control>& Bindings() const { return _bindings; }

  bool IsPressed() const { return _now; }
  bool WasPressed() const { return _now && !_before; }
  bool WasReleased() const { return !_now && _before; }

  // Its set's per-frame step; no device means nothing is held.
  void Update(const GamepadDevice* device);

 private:
  std::string _name;
  std::vector<Control> _bindings;
  bool _now = false;
  bool _before = false;
};

}  // namespace Gamepad
