#pragma once
#include <string>

#include "platform/codec/FormatError.h"

namespace Codec::Nrbf {

// Thrown by the reader for any stream it cannot take: truncated, malformed, hostile or over its limits.
// The message says what was wrong and, where it has one, at which byte offset. A Codec::FormatError, so
// one handler covers a stored table's Base64 text and its stream.
class FormatError : public Codec::FormatError {
 public:
  explicit FormatError(const std::string& message) : Codec::FormatError(message) {}
};

}  // namespace Codec::Nrbf
