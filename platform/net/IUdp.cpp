/*
 * Runs a whole UDP request and answer on top of the virtual ResolveIpv4 and Connect. Failures
 * leave through one lambda that copies the shared error text out, and the receive loop drops
 * refused datagrams against a single deadline.
 */
#include "platform/net/IUdp.h"

#include <chrono>

namespace Net {

std::optional<std::vector<uint8_t>> IUdp::Exchange(std::string_view host, uint16_t port,
                                                   std::span<const uint8_t> request, int timeoutMs,
                                                   std::string* errorOut, const AnswerFilter& isAnswer) {
  using Clock = std::chrono::steady_clock;
  std::string error;
  auto fail = [&]() -> std::optional<std::vector<uint8_t>> {
    if (errorOut) *errorOut = error;
    return std::nullopt;
  };

  auto address = ResolveIpv4(host, error);
  if (!address) return fail();
  auto socket = Connect(*address, port, error);
  if (!socket) return fail();
  // The clock starts after the lookup and the connect, so neither uses up the time-out.
  const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
  if (!socket->SetReceiveTimeout(timeoutMs, error) || !socket->Send(request, error)) {
    socket->Close();
    return fail();
  }
  std::vector<uint8_t> reply(MaxDatagramBytes);
  for (;;) {
    auto received = socket->Receive(reply, error);
    if (!received) break;
    if (!isAnswer || isAnswer(std::span<const uint8_t>(reply.data(), *received))) {
      socket->Close();
      reply.resize(*received);
      return reply;
    }
    // Not the answer: wait on for the rest of the time-out, never longer (a time-out of 0 waits
    // for ever, as the socket does).
    if (timeoutMs == 0) continue;
    // Rounded up, because 0.4 ms cut down to 0 would tell the socket to wait for ever. With 1000
    // ms given and a stray after 300.2 ms, the next wait is 700 ms.
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) {
      error = "recv: timed out";
      break;
    }
    if (!socket->SetReceiveTimeout(static_cast<int>(left), error)) break;
  }
  socket->Close();
  return fail();
}

}  // namespace Net
