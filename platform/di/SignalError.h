#pragma once
#include <stdexcept>
#include <string>

namespace DI {

// A signal was fired or subscribed strictly where no bus in the scope chain declares it.
class SignalError : public std::runtime_error {
 public:
  explicit SignalError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace DI
