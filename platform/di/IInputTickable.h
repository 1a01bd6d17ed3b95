#pragma once

namespace DI {

// Ticked by the scope in the input phase, before the ordinary ticks (the touch manager fires input signals here).
class IInputTickable {
 public:
  virtual ~IInputTickable() = default;
  virtual void InputTick() = 0;
};

}  // namespace DI
