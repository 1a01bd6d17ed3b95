#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Game::Helpers {

// Base64 text of the saves: the RFC 4648 alphabet, "=" padding, no line breaks.
class Base64Helper {
 public:
  static std::string Base64Encode(std::span<const uint8_t> data);
  // Throws Codec::FormatError (a std::runtime_error) on malformed text.
  static std::vector<uint8_t> Base64Decode(std::string_view base64EncodedData);
};

}  // namespace Game::Helpers
