#include "platform/codec/Base64.h"

#include "platform/codec/FormatError.h"

#include <array>
#include <cstring>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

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

// Two characters for every 12 bits (the first in the low byte), so a stored table of some KiB encodes
// with one table read per 12 bits.
constexpr std::array<uint16_t, 4096> MakePairs() {
  std::array<uint16_t, 4096> pairs{};
  for (size_t i = 0; i < 4096; ++i) {
    pairs[i] = static_cast<uint16_t>(static_cast<uint8_t>(Alphabet[i >> 6]) |
                                     (static_cast<uint8_t>(Alphabet[i & 63]) << 8));
  }
  return pairs;
}

constexpr std::array<uint16_t, 4096> Pairs = MakePairs();

// The sextet of each character already in its place within 24 bits; anything else sets bit 24 and up,
// so one check per four characters finds any invalid one.
constexpr uint32_t Bad = 0x01000000;

constexpr std::array<uint32_t, 256> MakeShifted(int shift) {
  std::array<uint32_t, 256> table{};
  for (size_t c = 0; c < 256; ++c) table[c] = Reverse[c] == Invalid ? Bad : uint32_t{Reverse[c]} << shift;
  return table;
}

constexpr std::array<uint32_t, 256> Shift18 = MakeShifted(18);
constexpr std::array<uint32_t, 256> Shift12 = MakeShifted(12);
constexpr std::array<uint32_t, 256> Shift6 = MakeShifted(6);
constexpr std::array<uint32_t, 256> Shift0 = MakeShifted(0);

uint32_t Quad(const unsigned char* c) { return Shift18[c[0]] | Shift12[c[1]] | Shift6[c[2]] | Shift0[c[3]]; }

[[noreturn]] void InvalidAt(std::string_view text, size_t from) {
  size_t position = from;
  while (position < text.size() && Reverse[static_cast<uint8_t>(text[position])] != Invalid) ++position;
  throw FormatError("Base64: invalid character at position " + std::to_string(position));
}

void PutPair(char* out, uint32_t twelveBits) { std::memcpy(out, &Pairs[twelveBits], 2); }

uint64_t LoadBigEndian(const uint8_t* bytes) {
  uint64_t word;
  std::memcpy(&word, bytes, 8);
  return __builtin_bswap64(word);
}

#if defined(__x86_64__)
// Sixteen characters per step with SSSE3 byte shuffles, where the processor has them (a stored table of
// some KiB is encoded and decoded on every save and load).

// Twelve bytes from `in` (sixteen readable) to sixteen characters at `out`.
__attribute__((target("ssse3"), always_inline)) inline void EncodeBlock(const uint8_t* in, char* out) {
  __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in));
  // Each group of three bytes a b c becomes the 32-bit lane [b a c b]: its two 16-bit halves then hold
  // the sextets at fixed bit positions.
  bytes = _mm_shuffle_epi8(bytes, _mm_setr_epi8(1, 0, 2, 1, 4, 3, 5, 4, 7, 6, 8, 7, 10, 9, 11, 10));
  // Sextets 0 and 2 down into bytes 0 and 2, sextets 1 and 3 up into bytes 1 and 3.
  const __m128i even = _mm_mulhi_epu16(_mm_and_si128(bytes, _mm_set1_epi32(0x0FC0FC00)), _mm_set1_epi32(0x04000040));
  const __m128i odd = _mm_mullo_epi16(_mm_and_si128(bytes, _mm_set1_epi32(0x003F03F0)), _mm_set1_epi32(0x01000010));
  const __m128i sextets = _mm_or_si128(even, odd);
  // The alphabet in five ranges, each an offset from the sextet: 0..25 'A', 26..51 'a', 52..61 '0',
  // 62 '+', 63 '/'. Pick the range's index (13 for the first), then its offset.
  __m128i range = _mm_subs_epu8(sextets, _mm_set1_epi8(51));
  range = _mm_or_si128(range, _mm_and_si128(_mm_cmpgt_epi8(_mm_set1_epi8(26), sextets), _mm_set1_epi8(13)));
  const __m128i offsets = _mm_setr_epi8(71, -4, -4, -4, -4, -4, -4, -4, -4, -4, -4, -19, -16, 65, 0, 0);
  const __m128i chars = _mm_add_epi8(sextets, _mm_shuffle_epi8(offsets, range));
  _mm_storeu_si128(reinterpret_cast<__m128i*>(out), chars);
}

// Sixteen characters at `in` to twelve bytes at `out` (sixteen writable); false if any character is not
// of the alphabet, with nothing promised about `out`.
__attribute__((target("ssse3"), always_inline)) inline bool DecodeBlock(const char* in, uint8_t* out) {
  const __m128i chars = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in));
  const __m128i nibble = _mm_set1_epi8(0x0F);
  const __m128i high = _mm_and_si128(_mm_srli_epi32(chars, 4), nibble);
  const __m128i low = _mm_and_si128(chars, nibble);
  // A character is invalid when its low nibble breaks a rule that its high nibble's row sets:
  // row 2 allows only '+' and '/', row 3 the digits, rows 4 and 6 all but 0, rows 5 and 7 up to 10,
  // every other row nothing (non-ASCII bytes included).
  const __m128i rowRules = _mm_setr_epi8(0x10, 0x10, 0x01, 0x02, 0x04, 0x08, 0x04, 0x08, 0x10, 0x10, 0x10, 0x10,
                                         0x10, 0x10, 0x10, 0x10);
  const __m128i broken = _mm_setr_epi8(0x15, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x13, 0x1A, 0x1B,
                                       0x1B, 0x1B, 0x1A);
  const __m128i invalid = _mm_and_si128(_mm_shuffle_epi8(rowRules, high), _mm_shuffle_epi8(broken, low));
  if (_mm_movemask_epi8(_mm_cmpgt_epi8(invalid, _mm_setzero_si128())) != 0) return false;
  // Offsets by row; '/' (row 2 like '+') is moved to row 1 by adding its compare mask (-1).
  const __m128i offsets = _mm_setr_epi8(0, 16, 19, 4, -65, -65, -71, -71, 0, 0, 0, 0, 0, 0, 0, 0);
  const __m128i row = _mm_add_epi8(high, _mm_cmpeq_epi8(chars, _mm_set1_epi8('/')));
  const __m128i sextets = _mm_add_epi8(chars, _mm_shuffle_epi8(offsets, row));
  // Four sextets per 32-bit lane to 24 bits, then the three bytes of each lane in stream order.
  const __m128i pairs = _mm_maddubs_epi16(sextets, _mm_set1_epi32(0x01400140));
  const __m128i lanes = _mm_madd_epi16(pairs, _mm_set1_epi32(0x00011000));
  const __m128i bytes =
      _mm_shuffle_epi8(lanes, _mm_setr_epi8(2, 1, 0, 6, 5, 4, 10, 9, 8, 14, 13, 12, -1, -1, -1, -1));
  _mm_storeu_si128(reinterpret_cast<__m128i*>(out), bytes);
  return true;
}

// The detection returns at once once it has run; calling it here makes the answer right even for a
// call made before static constructors have run.
bool HasSsse3() {
  __builtin_cpu_init();
  return __builtin_cpu_supports("ssse3");
}

// As many whole blocks as fit; returns the bytes consumed.
__attribute__((target("ssse3"))) size_t EncodeBlocks(const uint8_t* in, size_t size, char* out) {
  size_t i = 0;
  for (; i + 16 <= size; i += 12, out += 16) EncodeBlock(in + i, out);
  return i;
}

// Whole blocks while the output has room for sixteen bytes, up to the first block with a character
// that is not of the alphabet; returns the characters consumed.
__attribute__((target("ssse3"))) size_t DecodeBlocks(const char* in, size_t size, uint8_t* out, size_t room) {
  size_t i = 0;
  for (; i + 16 <= size && room >= 16; i += 16, out += 12, room -= 12) {
    if (!DecodeBlock(in + i, out)) break;
  }
  return i;
}
#endif

}  // namespace

std::string Base64::Encode(std::span<const uint8_t> data) {
  std::string out((data.size() + 2) / 3 * 4, '\0');
  char* put = out.data();
  const uint8_t* in = data.data();
  size_t i = 0;
#if defined(__x86_64__)
  if (HasSsse3()) {
    i = EncodeBlocks(in, data.size(), put);
    put += i / 3 * 4;
  }
#endif
  // Six bytes to eight characters per step, reading eight bytes at a time.
  for (; i + 8 <= data.size(); i += 6, put += 8) {
    const uint64_t v = LoadBigEndian(in + i);
    const uint64_t chars = uint64_t{Pairs[(v >> 52) & 0xFFF]} | (uint64_t{Pairs[(v >> 40) & 0xFFF]} << 16) |
                           (uint64_t{Pairs[(v >> 28) & 0xFFF]} << 32) | (uint64_t{Pairs[(v >> 16) & 0xFFF]} << 48);
    std::memcpy(put, &chars, 8);
  }
  for (; i + 3 <= data.size(); i += 3, put += 4) {
    uint32_t n = (uint32_t{in[i]} << 16) | (uint32_t{in[i + 1]} << 8) | in[i + 2];
    PutPair(put, n >> 12);
    PutPair(put + 2, n & 0xFFF);
  }
  size_t rest = data.size() - i;
  if (rest == 1) {
    uint32_t n = uint32_t{in[i]} << 16;
    PutPair(put, n >> 12);
    put[2] = '=';
    put[3] = '=';
  } else if (rest == 2) {
    uint32_t n = (uint32_t{in[i]} << 16) | (uint32_t{in[i + 1]} << 8);
    PutPair(put, n >> 12);
    put[2] = Alphabet[(n >> 6) & 63];
    put[3] = '=';
  }
  return out;
}

std::vector<uint8_t> Base64::Decode(std::string_view text) {
  if (text.size() % 4 != 0) throw FormatError("Base64: length is not a multiple of 4");
  if (text.empty()) return {};

  size_t padding = 0;
  if (text.back() == '=') padding = text[text.size() - 2] == '=' ? 2 : 1;
  std::vector<uint8_t> out(text.size() / 4 * 3 - padding);
  uint8_t* put = out.data();
  const auto* in = reinterpret_cast<const unsigned char*>(text.data());

  const size_t fullEnd = text.size() - (padding ? 4 : 0);
  size_t i = 0;
#if defined(__x86_64__)
  // A block with a bad character is left to the loops below, which say where it is.
  if (HasSsse3()) {
    i = DecodeBlocks(text.data(), fullEnd, put, out.size());
    put += i / 4 * 3;
  }
#endif
  // Eight characters to six bytes per step, written as eight while the output has room for it.
  for (; i + 8 <= fullEnd && out.size() - static_cast<size_t>(put - out.data()) >= 8; i += 8, put += 6) {
    const uint32_t high = Quad(in + i);
    const uint32_t low = Quad(in + i + 4);
    if ((high | low) & ~uint32_t{0xFFFFFF}) InvalidAt(text, i);
    const uint64_t bytes = __builtin_bswap64(((uint64_t{high} << 24) | low) << 16);
    std::memcpy(put, &bytes, 8);
  }
  for (; i < fullEnd; i += 4, put += 3) {
    uint32_t n = Quad(in + i);
    if (n & ~uint32_t{0xFFFFFF}) InvalidAt(text, i);
    put[0] = static_cast<uint8_t>(n >> 16);
    put[1] = static_cast<uint8_t>(n >> 8);
    put[2] = static_cast<uint8_t>(n);
  }
  if (padding) {
    uint32_t n = Shift18[in[i]] | Shift12[in[i + 1]];
    if (padding == 1) n |= Shift6[in[i + 2]];
    if (n & ~uint32_t{0xFFFFFF}) InvalidAt(text, i);
    // Bits that the padding stands for must be zero, or the text was not written by an encoder.
    if ((padding == 2 && (n & 0xFFFF)) || (padding == 1 && (n & 0xFF)))
      throw FormatError("Base64: non-zero bits before the padding");
    put[0] = static_cast<uint8_t>(n >> 16);
    if (padding == 1) put[1] = static_cast<uint8_t>(n >> 8);
  }
  return out;
}

}  // namespace Codec
