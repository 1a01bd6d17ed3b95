#pragma once

namespace DI {

// Ticked by the scope once a frame, in registration order.
class ITickable {
 public:
  virtual ~ITickable() = default;
  virtual void Tick() = 0;
};

}  // namespace DI
