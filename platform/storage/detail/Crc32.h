#pragma once
#include <cstdint>
#include <span>

namespace Storage::detail {

// CRC-32 as zip and PNG use it (reflected polynomial 0xEDB88320, initial and final XOR ~0).
uint32_t Crc32(std::span<const uint8_t> bytes);

}  // namespace Storage::detail
