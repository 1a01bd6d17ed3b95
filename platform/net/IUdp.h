#pragma once
#include "platform/net/IUdpSocket.h"
#include "platform/net/Ipv4Address.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Net {

// The UDP seam: name lookup and connected sockets. Every call blocks; failures give nothing and
// put a short reason into `error`.
class IUdp {
 public:
  // The largest payload a UDP datagram can carry over IPv4.
  static constexpr size_t MaxDatagramBytes = 65507;

  virtual ~IUdp() = default;
  // The first IPv4 address the host name (or dotted-quad text) resolves to.
  virtual std::optional<Ipv4Address> ResolveIpv4(std::string_view host, std::string& error) = 0;
  // An IPv4 UDP socket connected to address:port.
  virtual std::unique_ptr<IUdpSocket> Connect(const Ipv4Address& address, uint16_t port, std::string& error) = 0;

  // Whether a datagram that came is the answer waited for.
  using AnswerFilter = std::function<bool(std::span<const uint8_t> datagram)>;

  // One request and its answer: resolve the host, connect, set the receive time-out, send the
  // request, wait for the answer, close. With `isAnswer` given, a datagram it refuses (a late
  // answer to an earlier request, a stray) is dropped and the wait goes on for what is left of
  // the time-out. Returns the answer, or nothing when any step fails or no answer came (the reason
  // goes to `errorOut` when given). Blocks for the lookup plus at most `timeoutMs`.
  std::optional<std::vector<uint8_t>> Exchange(std::string_view host, uint16_t port,
                                               std::span<const uint8_t> request, int timeoutMs,
                                               std::string* errorOut = nullptr, const AnswerFilter& isAnswer = {});
};

}  // namespace Net
