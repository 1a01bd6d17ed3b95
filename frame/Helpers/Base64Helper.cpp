/*
 * Forwards both directions to the platform codec, whose errors on malformed text reach the caller
 * unchanged.
 */
#include "frame/Helpers/Base64Helper.h"

#include "platform/codec/Base64.h"

namespace Game::Helpers {

std::string Base64Helper::Base64Encode(std::span<const uint8_t> data) { return Codec::Base64::Encode(data); }

std::vector<uint8_t> Base64Helper::Base64Decode(std::string_view base64EncodedData) {
  return Codec::Base64::Decode(base64EncodedData);
}

}  // namespace Game::Helpers
