/*
 * Computes the checksum one byte at a time, using a table built at compile time; empty input gives
 * 0.
 */
#include "platform/storage/detail/Crc32.h"

#include <array>

namespace Storage::detail {

namespace {

constexpr std::array<uint32_t, 256> MakeTable() {
  std::array<uint32_t, 256> table{};
  for (uint32_t i = 0; i < 256; ++i) {
    uint32_t c = i;
    for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    table[i] = c;
  }
  return table;
}

constexpr std::array<uint32_t, 256> Table = MakeTable();

}  // namespace

uint32_t Crc32(std::span<const uint8_t> bytes) {
  uint32_t crc = 0xFFFFFFFFu;
  // The low byte selects the combined effect of eight single-bit steps, which MakeTable worked out
  // beforehand.
  for (uint8_t b : bytes) crc = Table[(crc ^ b) & 0xFFu] ^ (crc >> 8);
  return crc ^ 0xFFFFFFFFu;
}

}  // namespace Storage::detail
