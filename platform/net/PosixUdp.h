#pragma once
#include "platform/net/IUdp.h"

namespace Net {

// IUdp over POSIX sockets: getaddrinfo for IPv4 names, connected datagram sockets, SO_RCVTIMEO
// for the receive time-out.
class PosixUdp final : public IUdp {
 public:
  std::optional<Ipv4Address> ResolveIpv4(std::string_view host, std::string& error) override;
  std::unique_ptr<IUdpSocket> Connect(const Ipv4Address& address, uint16_t port, std::string& error) override;
};

}  // namespace Net
