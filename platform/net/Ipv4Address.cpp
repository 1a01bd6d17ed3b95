/*
 * Writes the octets in stored order as decimal numbers joined by dots.
 */
#include "platform/net/Ipv4Address.h"

namespace Net {

std::string Ipv4Address::ToString() const {
  return std::to_string(Octets[0]) + "." + std::to_string(Octets[1]) + "." + std::to_string(Octets[2]) + "." +
         std::to_string(Octets[3]);
}

}  // namespace Net
