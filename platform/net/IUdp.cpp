#include "platform/net/IUdp.h"

namespace Net {

std::optional<std::vector<uint8_t>> IUdp::Exchange(std::string_view host, uint16_t port,
                                                   std::span<const uint8_t> request, int timeoutMs,
                                                   std::string* errorOut) {
  std::string error;
  auto fail = [&]() -> std::optional<std::vector<uint8_t>> {
    if (errorOut) *errorOut = error;
    return std::nullopt;
  };

  auto address = ResolveIpv4(host, error);
  if (!address) return fail();
  auto socket = Connect(*address, port, error);
  if (!socket) return fail();
  if (!socket->SetReceiveTimeout(timeoutMs, error) || !socket->Send(request, error)) {
    socket->Close();
    return fail();
  }
  std::vector<uint8_t> reply(MaxDatagramBytes);
  auto received = socket->Receive(reply, error);
  socket->Close();
  if (!received) return fail();
  reply.resize(*received);
  return reply;
}

}  // namespace Net
