#include "kernel/Helpers/NtpTime.h"

#include "platform/net/Clock.h"
#include "platform/net/FakeUdp.h"
#include "platform/net/PosixUdp.h"
#include "tests/frame/NtpPackets.h"
#include "tests/platform/net/LoopbackUdpPeer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>

using Game::Helpers::NtpTime;
using Net::FakeUdp;
using TestSupport::NtpFault;
using TestSupport::NtpReply;

namespace {

constexpr Net::Ipv4Address ServerAddress{{192, 0, 2, 1}};
// 2026-ish: the seconds field has its top bit set.
constexpr uint64_t ServerSeconds = 0xED000000ull;

uint64_t Timestamp(uint64_t seconds, uint32_t fraction) { return (seconds << 32) | fraction; }

NtpTime::Settings TestServer() { return NtpTime::Settings{"time.test", 1123}; }

FakeUdp ServerAnswering(uint64_t transmit, NtpFault fault = NtpFault::None) {
  FakeUdp udp;
  udp.AddHost("time.test", ServerAddress);
  udp.SetResponder([=](std::span<const uint8_t> request) -> std::optional<std::vector<uint8_t>> {
    return NtpReply(request, transmit, fault);
  });
  return udp;
}

// The fallback is the device clock, read during the call.
void ExpectFallback(const std::pair<bool, double>& result) {
  EXPECT_FALSE(result.first);
  EXPECT_NEAR(result.second, Net::Clock::UtcSecondsSince1900(), 5.0);
}

const NtpFault BadReplies[] = {NtpFault::Short,        NtpFault::Long,         NtpFault::ClientMode,
                               NtpFault::BroadcastMode, NtpFault::KissStratum,  NtpFault::Stratum16,
                               NtpFault::ZeroTransmit,  NtpFault::WrongOriginate, NtpFault::LeapUnsynchronised};

}  // namespace

TEST(NtpTime, SendsAClientRequestStampedWithItsOwnTransmitTime) {
  FakeUdp udp = ServerAnswering(Timestamp(ServerSeconds, 0));
  NtpTime ntp(udp, TestServer());
  ntp.GetNtpTime();
  ASSERT_EQ(udp.Sent().size(), 1u);
  const auto& sent = udp.Sent()[0];
  EXPECT_EQ(sent.Address, ServerAddress);
  EXPECT_EQ(sent.Port, 1123);
  ASSERT_EQ(sent.Bytes.size(), 48u);
  EXPECT_EQ(sent.Bytes[0], 0x1B);
  for (size_t i = 1; i < 40; ++i) EXPECT_EQ(sent.Bytes[i], 0) << i;
  const uint64_t transmit = TestSupport::ReadBigEndian64(sent.Bytes, 40);
  EXPECT_NE(transmit, 0u);
  EXPECT_NEAR(static_cast<double>(transmit >> 32), Net::Clock::UtcSecondsSince1900(), 5.0);
  EXPECT_EQ(udp.LastReceiveTimeoutMs(), 1000);
  EXPECT_EQ(udp.OpenSocketCount(), 0);
}

TEST(NtpTime, ReadsTheTransmitTimeInWholeMilliseconds) {
  struct Case { uint32_t fraction; double expectedFraction; };
  for (auto c : {Case{0, 0.0}, Case{0x80000000u, 0.5}, Case{0xFFFFFFFFu, 0.999}, Case{0x00418938u, 0.001},
                 Case{0x00418937u, 0.0}}) {
    FakeUdp udp = ServerAnswering(Timestamp(ServerSeconds, c.fraction));
    auto [trusted, seconds] = NtpTime(udp, TestServer()).GetNtpTime();
    EXPECT_TRUE(trusted);
    EXPECT_DOUBLE_EQ(seconds, static_cast<double>(ServerSeconds) + c.expectedFraction) << c.fraction;
  }
}

TEST(NtpTime, ReadsTimesAfterTheSeconds2036WrapInTheNextEra) {
  FakeUdp udp = ServerAnswering(Timestamp(0x10, 0));
  auto [trusted, seconds] = NtpTime(udp, TestServer()).GetNtpTime();
  EXPECT_TRUE(trusted);
  EXPECT_DOUBLE_EQ(seconds, 4294967296.0 + 16.0);
}

TEST(NtpTime, AnswersThatAreNotASoundServerReplyFallBackToTheDeviceClock) {
  for (NtpFault fault : BadReplies) {
    SCOPED_TRACE(static_cast<int>(fault));
    FakeUdp udp = ServerAnswering(Timestamp(ServerSeconds, 0), fault);
    ExpectFallback(NtpTime(udp, TestServer()).GetNtpTime());
  }
}

TEST(NtpTime, OnlyALeapIndicatorOfThreeMarksAServerWithoutTime) {
  // 1 and 2 announce a leap second at the end of the day: the time itself is good.
  for (uint8_t leap : {0, 1, 2, 3}) {
    SCOPED_TRACE(static_cast<int>(leap));
    FakeUdp udp;
    udp.AddHost("time.test", ServerAddress);
    udp.SetResponder([=](std::span<const uint8_t> request) -> std::optional<std::vector<uint8_t>> {
      auto reply = NtpReply(request, Timestamp(ServerSeconds, 0));
      reply[0] = static_cast<uint8_t>((leap << 6) | (reply[0] & 0x3F));
      return reply;
    });
    auto result = NtpTime(udp, TestServer()).GetNtpTime();
    if (leap == 3)
      ExpectFallback(result);
    else
      EXPECT_EQ(result, std::make_pair(true, static_cast<double>(ServerSeconds)));
  }
}

TEST(NtpTime, AnyFailingStepFallsBackToTheDeviceClock) {
  for (auto step : {FakeUdp::Step::Resolve, FakeUdp::Step::Connect, FakeUdp::Step::SetReceiveTimeout,
                    FakeUdp::Step::Send, FakeUdp::Step::Receive}) {
    SCOPED_TRACE(static_cast<int>(step));
    FakeUdp udp = ServerAnswering(Timestamp(ServerSeconds, 0));
    udp.FailAt(step);
    ExpectFallback(NtpTime(udp, TestServer()).GetNtpTime());
    EXPECT_EQ(udp.OpenSocketCount(), 0);
  }
  FakeUdp silent;
  silent.AddHost("time.test", ServerAddress);
  ExpectFallback(NtpTime(silent, TestServer()).GetNtpTime());
  FakeUdp unknown;
  ExpectFallback(NtpTime(unknown, TestServer()).GetNtpTime());
}

TEST(NtpTime, DefaultsToThePublicPoolOnTheNtpPort) {
  const NtpTime::Settings settings;
  EXPECT_EQ(settings.Port, 123);
  EXPECT_FALSE(settings.Host.empty());
  EXPECT_NEAR(NtpTime::LocalTime(), Net::Clock::UtcSecondsSince1900(), 1.0);
}

// The same checks over real sockets, with a peer on 127.0.0.1.
TEST(NtpTime, LoopbackPeerSoundAndSpoiledReplies) {
  std::atomic<NtpFault> fault = NtpFault::None;
  TestSupport::LoopbackUdpPeer peer([&](std::span<const uint8_t> request) -> std::optional<std::vector<uint8_t>> {
    return NtpReply(request, Timestamp(ServerSeconds, 0x40000000u), fault.load());
  });
  Net::PosixUdp udp;
  NtpTime ntp(udp, NtpTime::Settings{"127.0.0.1", peer.Port()});

  auto [trusted, seconds] = ntp.GetNtpTime();
  EXPECT_TRUE(trusted);
  EXPECT_DOUBLE_EQ(seconds, static_cast<double>(ServerSeconds) + 0.25);

  for (NtpFault bad : BadReplies) {
    SCOPED_TRACE(static_cast<int>(bad));
    fault = bad;
    ExpectFallback(ntp.GetNtpTime());
  }
  EXPECT_EQ(peer.RequestCount(), 1 + static_cast<int>(std::size(BadReplies)));
}

TEST(NtpTime, SilentLoopbackPeerFallsBackAfterTheOneSecondWait) {
  TestSupport::LoopbackUdpPeer peer([](std::span<const uint8_t>) { return std::optional<std::vector<uint8_t>>(); });
  Net::PosixUdp udp;
  NtpTime ntp(udp, NtpTime::Settings{"127.0.0.1", peer.Port()});
  const auto start = std::chrono::steady_clock::now();
  ExpectFallback(ntp.GetNtpTime());
  const auto waited = std::chrono::steady_clock::now() - start;
  EXPECT_GE(waited, std::chrono::milliseconds(900));
  EXPECT_EQ(peer.RequestCount(), 1);
}
