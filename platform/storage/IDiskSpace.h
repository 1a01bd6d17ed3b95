#pragma once
#include <cstdint>
#include <optional>

namespace Storage {

// How much room the device has for the game's data.
class IDiskSpace {
 public:
  virtual ~IDiskSpace() = default;
  // Free megabytes (of 1048576 bytes, rounded down) available to the game, or nothing when the
  // system could not tell: callers decide what a failure means.
  virtual std::optional<int64_t> FreeMegabytes() const = 0;
};

}  // namespace Storage
