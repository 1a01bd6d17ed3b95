#pragma once
#include <array>
#include <cstdint>
#include <string>

namespace Net {

// An IPv4 address as its four octets in network order (127.0.0.1 is {127, 0, 0, 1}).
struct Ipv4Address {
  std::array<uint8_t, 4> Octets{};

  static constexpr Ipv4Address Loopback() { return Ipv4Address{{127, 0, 0, 1}}; }
  // Dotted-quad text, e.g. "127.0.0.1".
  std::string ToString() const;
  friend bool operator==(const Ipv4Address&, const Ipv4Address&) = default;
};

}  // namespace Net
