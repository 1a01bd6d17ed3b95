#pragma once

namespace DI {

// Called once when the scope is torn down, in reverse initialisation order, before instances are destroyed.
class IDisposable {
 public:
  virtual ~IDisposable() = default;
  virtual void Dispose() = 0;
};

}  // namespace DI
