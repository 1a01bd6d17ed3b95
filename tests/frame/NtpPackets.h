#pragma once
// NTP answers for the time client's tests, good and bad.

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace TestSupport {

inline uint64_t ReadBigEndian64(std::span<const uint8_t> bytes, size_t offset) {
  uint64_t value = 0;
  for (size_t i = 0; i < 8; ++i) value = (value << 8) | bytes[offset + i];
  return value;
}

inline void WriteBigEndian64(std::vector<uint8_t>& bytes, size_t offset, uint64_t value) {
  for (size_t i = 0; i < 8; ++i) bytes[offset + i] = static_cast<uint8_t>(value >> (56 - 8 * i));
}

// How a server's answer goes wrong.
enum class NtpFault : int32_t {
  None = 0,
  Short = 1,
  Long = 2,
  ClientMode = 3,
  BroadcastMode = 4,
  KissStratum = 5,
  Stratum16 = 6,
  ZeroTransmit = 7,
  WrongOriginate = 8,
  LeapUnsynchronised = 9,
};

// A server's answer to `request` carrying `transmit` as its transmit time, spoiled by `fault`.
inline std::vector<uint8_t> NtpReply(std::span<const uint8_t> request, uint64_t transmit, NtpFault fault = NtpFault::None) {
  std::vector<uint8_t> reply(48, 0);
  reply[0] = 0x1C;  // version 3, mode 4 (server)
  reply[1] = 2;     // stratum
  uint64_t originate = request.size() >= 48 ? ReadBigEndian64(request, 40) : 0;
  WriteBigEndian64(reply, 24, originate);
  WriteBigEndian64(reply, 32, transmit);  // receive time
  WriteBigEndian64(reply, 40, transmit);
  switch (fault) {
    case NtpFault::None: break;
    case NtpFault::Short: reply.resize(47); break;
    case NtpFault::Long: reply.push_back(0); break;
    case NtpFault::ClientMode: reply[0] = 0x1B; break;
    case NtpFault::BroadcastMode: reply[0] = 0x1D; break;
    case NtpFault::KissStratum: reply[1] = 0; break;
    case NtpFault::Stratum16: reply[1] = 16; break;
    case NtpFault::ZeroTransmit: WriteBigEndian64(reply, 40, 0); break;
    case NtpFault::WrongOriginate: WriteBigEndian64(reply, 24, originate + 1); break;
    case NtpFault::LeapUnsynchronised: reply[0] = 0xDC; break;  // leap indicator 3, version 3, mode 4
  }
  return reply;
}

}  // namespace TestSupport
