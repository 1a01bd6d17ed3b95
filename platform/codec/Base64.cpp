#include "platform/codec/Base64.h"

#include "platform/codec/FormatError.h"

#include <array>

namespace Codec {

namespace {

constexpr std::string_view Alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr uint8_t Invalid = 0xFF;

constexpr std::array<uint8_t, 256> MakeReverse() {
  std::array<uint8_t, 256> table{};
  for (auto& v : table) v = Invalid;
  for (size_t i = 0; i < Alphabet.size(); ++i) table[static_cast<uint8_t>(Alphabet[i])] = static_cast<uint8_t>(i);
  return table;
}

constexpr std::array<uint8_t, 256> Reverse = MakeReverse();

uint8_t Sextet(char c, size_t position) {
  uint8_t v = Reverse[static_cast<uint8_t>(c)];
  if (v == Invalid) throw FormatError("Base64: invalid character at position " + std::to_string(position));
  return v;
}

}  // namespace

std::string Base64::Encode(std::span<const uint8_t> data) {
  std::string out;
  out.reserve((data.size() + 2) / 3 * 4);
  size_t i = 0;
  for (; i + 3 <= data.size(); i += 3) {
    uint32_t n = (uint32_t{data[i]} << 16) | (uint32_t{data[i + 1]} << 8) | data[i + 2];
    out += Alphabet[(n >> 18) & 63];
    out += Alphabet[(n >> 12) & 63];
    out += Alphabet[(n >> 6) & 63];
    out += Alphabet[n & 63];
  }
  size_t rest = data.size() - i;
  if (rest == 1) {
    uint32_t n = uint32_t{data[i]} << 16;
    out += Alphabet[(n >> 18) & 63];
    out += Alphabet[(n >> 12) & 63];
    out += "==";
  } else if (rest == 2) {
    uint32_t n = (uint32_t{data[i]} << 16) | (uint32_t{data[i + 1]} << 8);
    out += Alphabet[(n >> 18) & 63];
    out += Alphabet[(n >> 12) & 63];
    out += Alphabet[(n >> 6) & 63];
    out += '=';
  }
  return out;
}

std::vector<uint8_t> Base64::Decode(std::string_view text) {
  if (text.size() % 4 != 0) throw FormatError("Base64: length is not a multiple of 4");
  std::vector<uint8_t> out;
  if (text.empty()) return out;

  size_t padding = 0;
  if (text.back() == '=') padding = text[text.size() - 2] == '=' ? 2 : 1;
  out.reserve(text.size() / 4 * 3 - padding);

  const size_t fullEnd = text.size() - (padding ? 4 : 0);
  for (size_t i = 0; i < fullEnd; i += 4) {
    uint32_t n = (uint32_t{Sextet(text[i], i)} << 18) | (uint32_t{Sextet(text[i + 1], i + 1)} << 12) |
                 (uint32_t{Sextet(text[i + 2], i + 2)} << 6) | Sextet(text[i + 3], i + 3);
    out.push_back(static_cast<uint8_t>(n >> 16));
    out.push_back(static_cast<uint8_t>(n >> 8));
    out.push_back(static_cast<uint8_t>(n));
  }
  if (padding) {
    const size_t i = fullEnd;
    uint32_t n = (uint32_t{Sextet(text[i], i)} << 18) | (uint32_t{Sextet(text[i + 1], i + 1)} << 12);
    if (padding == 1) n |= uint32_t{Sextet(text[i + 2], i + 2)} << 6;
    // Bits that the padding stands for must be zero, or the text was not written by an encoder.
    if ((padding == 2 && (n & 0xFFFF)) || (padding == 1 && (n & 0xFF)))
      throw FormatError("Base64: non-zero bits before the padding");
    out.push_back(static_cast<uint8_t>(n >> 16));
    if (padding == 1) out.push_back(static_cast<uint8_t>(n >> 8));
  }
  return out;
}

}  // namespace Codec
