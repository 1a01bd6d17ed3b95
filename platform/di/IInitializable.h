#pragma once

namespace DI {

// Called once by the scope after every eager instance of the scope is built.
class IInitializable {
 public:
  virtual ~IInitializable() = default;
  virtual void Initialize() = 0;
};

}  // namespace DI
