/*
 * Turns sample values into the bytes of a WAV file. Make encodes the samples first, then writes
 * the RIFF, format and data headers around them through the little-endian Put helpers. The header
 * comes to 44 bytes with fixed offsets, which the decoder tests rely on when they patch single
 * fields.
 */
#pragma once
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

// Builds WAV files in memory for tests: integer PCM or float, any channel count.
namespace WavBytes {

inline void Put16(std::vector<uint8_t>& b, uint32_t v) {
  b.push_back(uint8_t(v));
  b.push_back(uint8_t(v >> 8));
}
inline void Put32(std::vector<uint8_t>& b, uint32_t v) {
  Put16(b, v & 0xFFFF);
  Put16(b, v >> 16);
}
// Copies exactly four characters, so a shorter tag would be read past its end.
inline void PutTag(std::vector<uint8_t>& b, const char* tag) { b.insert(b.end(), tag, tag + 4); }

// `samples` are interleaved values in -1..1. formatTag 1 = PCM, 3 = float.
inline std::vector<uint8_t> Make(const std::vector<double>& samples, int channels, int rate, int bits,
                                 int formatTag = 1) {
  std::vector<uint8_t> data;
  for (double s : samples) {
    if (formatTag == 3 && bits == 32) {
      float f = static_cast<float>(s);
      uint32_t u;
      std::memcpy(&u, &f, 4);
      Put32(data, u);
    } else if (formatTag == 3) {
      uint64_t u;
      std::memcpy(&u, &s, 8);
      Put32(data, uint32_t(u));
      Put32(data, uint32_t(u >> 32));
    } else if (bits == 8) {
      // 8-bit WAV samples are unsigned with silence at 128: 0.5 becomes 64 + 128 = 192, and -1
      // becomes 1.
      data.push_back(uint8_t(std::lround(s * 127) + 128));
    } else {
      double scale = std::ldexp(1.0, bits - 1) - 1;
      int64_t v = std::llround(s * scale);
      // Low byte first. For 16 bits, 0.5 * 32767 rounds to 16384, stored as 00 40.
      for (int i = 0; i < bits / 8; ++i) data.push_back(uint8_t(uint64_t(v) >> (8 * i)));
    }
  }
  std::vector<uint8_t> b;
  PutTag(b, "RIFF");
  // The RIFF size leaves out its own tag and size field: "WAVE", the format header and body, the
  // data header, then the samples.
  Put32(b, uint32_t(4 + 8 + 16 + 8 + data.size()));
  PutTag(b, "WAVE");
  PutTag(b, "fmt ");
  Put32(b, 16);
  Put16(b, uint32_t(formatTag));
  Put16(b, uint32_t(channels));
  Put32(b, uint32_t(rate));
  Put32(b, uint32_t(rate * channels * bits / 8));
  Put16(b, uint32_t(channels * bits / 8));
  Put16(b, uint32_t(bits));
  PutTag(b, "data");
  Put32(b, uint32_t(data.size()));
  b.insert(b.end(), data.begin(), data.end());
  return b;
}

// A mono 16-bit clip of `seconds` at `rate`, every sample `value`.
inline std::vector<uint8_t> Constant(double seconds, double value = 0.5, int rate = 8000) {
  return Make(std::vector<double>(static_cast<size_t>(std::lround(seconds * rate)), value), 1, rate, 16);
}

}  // namespace WavBytes
