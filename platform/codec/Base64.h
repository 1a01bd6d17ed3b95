#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Codec {

// Standard Base64: the RFC 4648 alphabet, "=" padding, no line breaks.
class Base64 {
 public:
  static std::string Encode(std::span<const uint8_t> data);
  // Strict: the text's length is a multiple of 4, it holds only alphabet characters, "=" appears
  // only as one or two final padding characters, and the unused bits before the padding are zero
  // (the only form an encoder writes). No white space is skipped. Anything else throws FormatError.
  static std::vector<uint8_t> Decode(std::string_view text);
};

}  // namespace Codec
