#include "platform/net/PosixUdp.h"

#include "tests/platform/net/LoopbackUdpPeer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Net::Ipv4Address;
using Net::PosixUdp;
using TestSupport::LoopbackUdpPeer;

namespace {
std::vector<uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

LoopbackUdpPeer::Handler Reverser() {
  return [](std::span<const uint8_t> request) -> std::optional<std::vector<uint8_t>> {
    return std::vector<uint8_t>(request.rbegin(), request.rend());
  };
}
}  // namespace

TEST(PosixUdp, ResolvesNumericAndLocalNamesToIpv4) {
  PosixUdp udp;
  std::string error;
  EXPECT_EQ(udp.ResolveIpv4("127.0.0.1", error), Ipv4Address::Loopback()) << error;
  EXPECT_EQ(udp.ResolveIpv4("localhost", error), Ipv4Address::Loopback()) << error;
  EXPECT_EQ(Ipv4Address::Loopback().ToString(), "127.0.0.1");
}

TEST(PosixUdp, ExchangesOneDatagramWithALoopbackPeer) {
  LoopbackUdpPeer peer(Reverser());
  PosixUdp udp;
  std::string error;
  auto reply = udp.Exchange("127.0.0.1", peer.Port(), Bytes("ping"), 1000, &error);
  ASSERT_TRUE(reply) << error;
  EXPECT_EQ(*reply, Bytes("gnip"));

  // A large datagram comes back whole.
  std::vector<uint8_t> big(3000);
  // The values wrap at a byte, for example 37 * 7 = 259 is stored as 3, and repeat only every 256
  // positions, so most lost or shifted pieces would show.
  for (size_t i = 0; i < big.size(); ++i) big[i] = static_cast<uint8_t>(i * 7);
  reply = udp.Exchange("localhost", peer.Port(), big, 1000, &error);
  ASSERT_TRUE(reply) << error;
  EXPECT_EQ(*reply, std::vector<uint8_t>(big.rbegin(), big.rend()));
  EXPECT_EQ(peer.RequestCount(), 2);
}

TEST(PosixUdp, StepsOnAConnectedSocket) {
  LoopbackUdpPeer peer(Reverser());
  PosixUdp udp;
  std::string error;
  auto socket = udp.Connect(Ipv4Address::Loopback(), peer.Port(), error);
  ASSERT_TRUE(socket) << error;
  ASSERT_TRUE(socket->SetReceiveTimeout(1000, error)) << error;
  ASSERT_TRUE(socket->Send(Bytes("abcdef"), error)) << error;
  // A buffer shorter than the datagram keeps its first bytes.
  std::vector<uint8_t> buffer(3);
  // The peer answers "fedcba". Three bytes fit, and the count returned is what was stored, not the
  // six that were sent.
  auto received = socket->Receive(buffer, error);
  ASSERT_TRUE(received) << error;
  EXPECT_EQ(*received, 3u);
  EXPECT_EQ(buffer, Bytes("fed"));

  socket->Close();
  // Closing twice must do no harm, and each later step must report failure instead of touching a
  // closed descriptor.
  socket->Close();
  EXPECT_FALSE(socket->Send(Bytes("x"), error));
  EXPECT_FALSE(socket->Receive(buffer, error));
  EXPECT_FALSE(socket->SetReceiveTimeout(10, error));
  // Uses a newly connected socket, so that the failure is due to the negative timeout and not to
  // the Close above.
  EXPECT_FALSE(udp.Connect(Ipv4Address::Loopback(), peer.Port(), error)->SetReceiveTimeout(-1, error));
}

TEST(PosixUdp, SilentPeerEndsInATimeOut) {
  LoopbackUdpPeer peer([](std::span<const uint8_t>) { return std::optional<std::vector<uint8_t>>(); });
  PosixUdp udp;
  std::string error;
  EXPECT_FALSE(udp.Exchange("127.0.0.1", peer.Port(), Bytes("anyone?"), 100, &error));
  EXPECT_NE(error.find("timed out"), std::string::npos) << error;
  // The request did reach the peer, so the timeout came from its silence and not from a lost
  // datagram.
  EXPECT_EQ(peer.RequestCount(), 1);
}

TEST(PosixUdp, PortWithoutListenerFails) {
  uint16_t port = TestSupport::FreeLoopbackUdpPort();
  ASSERT_NE(port, 0);
  PosixUdp udp;
  std::string error;
  // The system may report the closed port as a refusal, or the wait may run out after 200 ms; the
  // test accepts either as long as there is a message.
  EXPECT_FALSE(udp.Exchange("127.0.0.1", port, Bytes("hello"), 200, &error));
  EXPECT_FALSE(error.empty());
}
