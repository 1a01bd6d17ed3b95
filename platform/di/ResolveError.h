#pragma once
#include <stdexcept>
#include <string>

namespace DI {

// A binding could not be resolved: missing, ambiguous, restricted to other consumers, or part of a cycle.
// The message names the type and the id.
class ResolveError : public std::runtime_error {
 public:
  explicit ResolveError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace DI
