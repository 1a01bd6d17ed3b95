#pragma once

namespace DI {

// Ticked by the scope in the late phase of a frame (after the ordinary ticks), in registration order.
class ILateTickable {
 public:
  virtual ~ILateTickable() = default;
  virtual void LateTick() = 0;
};

}  // namespace DI
