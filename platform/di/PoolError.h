#pragma once
#include <stdexcept>
#include <string>

namespace DI {

// A memory pool was misused: an item despawned twice, or one that the pool never made.
class PoolError : public std::runtime_error {
 public:
  explicit PoolError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace DI
