#pragma once
#include <stdexcept>
#include <string>

namespace Codec {

// Thrown when encoded text or bytes do not follow their format. Callers that read stored data
// catch it and fall back (an unreadable save becomes an empty one).
class FormatError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace Codec
