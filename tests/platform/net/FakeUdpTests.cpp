/*
 * Checks the scripted UDP client, whose Exchange resolves a host, connects, sets the timeout,
 * sends and receives without a real peer. Hosts and a responder are set up first, and the fake
 * then records lookups, connects, datagrams and open sockets, which the tests read back.
 */
#include "platform/net/FakeUdp.h"

#include <gtest/gtest.h>

using Net::FakeUdp;
using Net::Ipv4Address;

namespace {
constexpr Ipv4Address ServerAddress{{10, 1, 2, 3}};

std::vector<uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

FakeUdp EchoingFake() {
  FakeUdp udp;
  udp.AddHost("time.example", ServerAddress);
  udp.SetResponder([](std::span<const uint8_t> request) -> std::optional<std::vector<uint8_t>> {
    std::vector<uint8_t> reply(request.begin(), request.end());
    // The added mark tells a reply from a mere copy of the request: "hi" comes back as "hi!".
    reply.push_back('!');
    return reply;
  });
  return udp;
}
}  // namespace

TEST(FakeUdp, AnswersThroughTheResponderAndRecordsTheExchange) {
  FakeUdp udp = EchoingFake();
  std::string error;
  auto reply = udp.Exchange("time.example", 123, Bytes("hi"), 1000, &error);
  ASSERT_TRUE(reply) << error;
  EXPECT_EQ(*reply, Bytes("hi!"));
  ASSERT_EQ(udp.Sent().size(), 1u);
  EXPECT_EQ(udp.Sent()[0].Address, ServerAddress);
  EXPECT_EQ(udp.Sent()[0].Port, 123);
  EXPECT_EQ(udp.Sent()[0].Bytes, Bytes("hi"));
  EXPECT_EQ(udp.LastReceiveTimeoutMs(), 1000);
  EXPECT_EQ(udp.Lookups(), std::vector<std::string>{"time.example"});
  EXPECT_EQ(udp.OpenSocketCount(), 0);
}

TEST(FakeUdp, EveryFailingStepEndsTheExchangeAndClosesTheSocket) {
  for (auto step : {FakeUdp::Step::Resolve, FakeUdp::Step::Connect, FakeUdp::Step::SetReceiveTimeout,
                    FakeUdp::Step::Send, FakeUdp::Step::Receive}) {
    // A new fake for each step keeps the counts of one failure out of the next.
    FakeUdp udp = EchoingFake();
    udp.FailAt(step);
    std::string error;
    EXPECT_FALSE(udp.Exchange("time.example", 123, Bytes("hi"), 1000, &error)) << static_cast<int>(step);
    EXPECT_EQ(error, "scripted failure");
    EXPECT_EQ(udp.OpenSocketCount(), 0) << static_cast<int>(step);
    // A failed lookup ends the exchange before connecting. A failing Connect still counts as one
    // attempt.
    EXPECT_EQ(udp.ConnectCount(), step == FakeUdp::Step::Resolve ? 0 : 1);
  }
}

TEST(FakeUdp, UnknownHostsAndSilenceFail) {
  FakeUdp udp;
  std::string error;
  EXPECT_FALSE(udp.Exchange("nowhere.example", 123, Bytes("hi"), 1000, &error));
  EXPECT_EQ(udp.ConnectCount(), 0);

  udp.AddHost("quiet.example", ServerAddress);
  // The host is known but has no responder, so the datagram is sent and recorded and only the
  // receive fails.
  EXPECT_FALSE(udp.Exchange("quiet.example", 123, Bytes("hi"), 1000, &error));
  EXPECT_EQ(error, "recv: timed out");
  EXPECT_EQ(udp.Sent().size(), 1u);
}
