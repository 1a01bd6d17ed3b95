/*
 * Checks, decodes and encodes UTF-8, and checks the form of decimal text. IsValidUtf8 and
 * DecodeUtf8Char both rely on DecodeAt, so they agree on what a character is, and EncodeUtf8Char
 * refuses the same code points. Bad input is reported through the return value, and no state is
 * kept between calls.
 */
#include "platform/codec/NrbfText.h"

#include <cstdint>
#include <cstring>

namespace Codec::Nrbf {

size_t Utf8SequenceLength(unsigned char lead) {
  // 0x80 to 0xBF only continue a sequence, 0xC0 and 0xC1 could only start overlong forms, and 0xF5
  // and up would exceed U+10FFFF: all of these fall through to 0.
  if (lead < 0x80) return 1;
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

namespace {

// Decodes the character at `pos`, advancing it; none if the bytes there are not a valid character.
std::optional<char32_t> DecodeAt(std::string_view text, size_t& pos) {
  auto lead = static_cast<unsigned char>(text[pos]);
  size_t length = Utf8SequenceLength(lead);
  // Checked before any continuation byte is read. Every failure leaves `pos` where it was.
  if (length == 0 || pos + length > text.size()) return std::nullopt;
  if (length == 1) {
    ++pos;
    return lead;
  }
  // Keeps the lead byte's payload bits. For E2 82 AC the mask is 0x0F, and the value grows from
  // 0x2 to 0x82 to 0x20AC.
  char32_t codePoint = lead & (0xFF >> (length + 1));
  for (size_t i = 1; i < length; ++i) {
    auto next = static_cast<unsigned char>(text[pos + i]);
    if ((next & 0xC0) != 0x80) return std::nullopt;
    codePoint = (codePoint << 6) | (next & 0x3F);
  }
  // Overlong forms, surrogates and values past U+10FFFF are not characters.
  static constexpr char32_t Smallest[] = {0, 0, 0x80, 0x800, 0x10000};
  if (codePoint < Smallest[length] || (codePoint >= 0xD800 && codePoint <= 0xDFFF) || codePoint > 0x10FFFF) {
    return std::nullopt;
  }
  pos += length;
  return codePoint;
}

}  // namespace

bool IsValidUtf8(std::string_view text) {
  size_t pos = 0;
  while (pos < text.size()) {
    // ASCII runs are the common case in save tables: eight bytes at a time.
    while (pos + 8 <= text.size()) {
      uint64_t word;
      std::memcpy(&word, text.data() + pos, 8);
      // Tests the top bit of all eight bytes at once, so byte order does not matter. The outer
      // loop then steps singly to the non-ASCII byte.
      if (word & 0x8080808080808080u) break;
      pos += 8;
    }
    if (pos >= text.size()) break;
    if (static_cast<unsigned char>(text[pos]) < 0x80) {
      ++pos;
      continue;
    }
    if (!DecodeAt(text, pos)) return false;
  }
  return true;
}

std::optional<char32_t> DecodeUtf8Char(std::string_view bytes) {
  if (bytes.empty()) return std::nullopt;
  size_t pos = 0;
  std::optional<char32_t> codePoint = DecodeAt(bytes, pos);
  // Leftover bytes fail too: "ab" decodes 'a' but stops at 1 of 2.
  if (!codePoint || pos != bytes.size()) return std::nullopt;
  return codePoint;
}

std::string EncodeUtf8Char(char32_t c) {
  std::string out;
  if ((c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) return out;
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    // U+00E9 becomes C3 A9: the upper bits 0x03, then the low six bits 0x29.
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
  return out;
}

bool IsDecimalText(std::string_view text) {
  if (text.empty() || text.size() > 64) return false;
  size_t pos = text[0] == '-' ? 1 : 0;
  size_t digitsBefore = 0;
  while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') ++pos, ++digitsBefore;
  // Rejects "-" and ".5".
  if (digitsBefore == 0) return false;
  if (pos == text.size()) return true;
  if (text[pos] != '.') return false;
  ++pos;
  size_t digitsAfter = 0;
  while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') ++pos, ++digitsAfter;
  // Rejects "1." for its missing digits and "1.5.2" for the text left over.
  return digitsAfter > 0 && pos == text.size();
}

}  // namespace Codec::Nrbf
