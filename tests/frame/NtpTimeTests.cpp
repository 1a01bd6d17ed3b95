/*
 * Checks the time client against servers that answer well, badly, late or not at all. The client
 * sends one request and either returns true with the server's time, or false with the device
 * clock. Most tests use a fake UDP layer whose responder builds the reply from the request,
 * because a reply must echo the request's transmit time to count as the answer. The last ones
 * repeat the main cases over loopback sockets, where the one-second wait can be measured. Times
 * are seconds since 1900.
 */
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
constexpr uint64_t Day = 86400;
// Must stay above ServerSeconds, which is computed from it at start-up in order of declaration.
const NtpTime::TrustWindow BuildWindow = NtpTime::TrustWindow::OfThisBuild();
// A year after the build: inside the trust window, and the seconds field has its top bit set.
const uint64_t ServerSeconds = static_cast<uint64_t>(BuildWindow.EarliestSeconds) + 365 * Day;

// An NTP timestamp has seconds in the upper 32 bits and a fraction in units of 1/2^32 s in the
// lower, so 0x80000000 is half a second. Seconds beyond 2^32 lose their upper bits in the shift.
uint64_t Timestamp(uint64_t seconds, uint32_t fraction) { return (seconds << 32) | fraction; }

NtpTime::Settings TestServer() { return NtpTime::Settings{"time.test", 1123}; }

FakeUdp ServerAnswering(uint64_t transmit, NtpFault fault = NtpFault::None) {
  FakeUdp udp;
  udp.AddHost("time.test", ServerAddress);
  // Captures by value, because the responder runs after this function has returned.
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
  // 0x1B is leap indicator 0, version 3, mode 3 (client). The other fields stay zero up to the
  // transmit time at byte 40, which must not be zero since the reply is recognised by it.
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
  // Fractions are cut down to milliseconds, not rounded: 0xFFFFFFFF is 999.9999 ms and gives 0.999
  // instead of the next second. One millisecond is 4294967.296 units, so 0x00418938 (4294968) is
  // the first value to give 0.001, and 0x00418937 (4294967) still gives 0.
  for (auto c : {Case{0, 0.0}, Case{0x80000000u, 0.5}, Case{0xFFFFFFFFu, 0.999}, Case{0x00418938u, 0.001},
                 Case{0x00418937u, 0.0}}) {
    FakeUdp udp = ServerAnswering(Timestamp(ServerSeconds, c.fraction));
    auto [trusted, seconds] = NtpTime(udp, TestServer()).GetNtpTime();
    EXPECT_TRUE(trusted);
    EXPECT_DOUBLE_EQ(seconds, static_cast<double>(ServerSeconds) + c.expectedFraction) << c.fraction;
  }
}

TEST(NtpTime, ReadsTimesAfterTheSeconds2036WrapInTheNextEra) {
  // The 32-bit seconds field starts again from 0 in 2036. A field of 16 has its top bit clear, so
  // it is read as 2^32 + 16.
  FakeUdp udp = ServerAnswering(Timestamp(0x10, 0));
  // As a build of 2035 would see it.
  const NtpTime::TrustWindow window{4294967296.0 - 365.0 * Day, 4294967296.0 + 3650.0 * Day};
  auto [trusted, seconds] = NtpTime(udp, TestServer(), window).GetNtpTime();
  EXPECT_TRUE(trusted);
  EXPECT_DOUBLE_EQ(seconds, 4294967296.0 + 16.0);
}

TEST(NtpTime, TimesBeforeTheBuildOrFarAfterItAreNotTrusted) {
  const auto earliest = static_cast<uint64_t>(BuildWindow.EarliestSeconds);
  const auto latest = static_cast<uint64_t>(BuildWindow.LatestSeconds);
  EXPECT_NEAR(BuildWindow.LatestSeconds - BuildWindow.EarliestSeconds,
              NtpTime::TrustedYearsAfterBuild * 365.25 * Day, 2.0 * Day);
  EXPECT_LE(BuildWindow.EarliestSeconds, NtpTime::LocalTime()) << "this machine's clock is after the build";
  struct Case {
    const char* Name;
    uint64_t Seconds;  // the transmit seconds field; below 2^31 it is read in the next era
    bool Trusted;
  };
  // The 1968 value lies just above 2^31, so it is read as it stands and is too early. 0x7FFF0000
  // lies just below, so 2^32 is added, giving 6442385408, which is too late. The cases around the
  // build show that both ends of the window are themselves trusted.
  const Case cases[] = {
      {"1 June 1968", 2'158'963'200ull, false},
      {"1 January 2000", 3'155'673'600ull, false},
      {"a day before the build", earliest - Day, false},
      {"the build's day", earliest, true},
      {"five years after it", earliest + 5 * 365 * Day, true},
      {"the last trusted day", latest, true},
      {"a day past it", latest + Day, false},
      {"eight years past it", latest + 8 * 365 * Day, false},
      {"a time in 2104, read from the next era", 0x7FFF0000ull, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    // Only the low 32 bits go into the packet: 4294967312 would be sent as 16, and the client has
    // to put the lost era back.
    FakeUdp udp = ServerAnswering(Timestamp(c.Seconds & 0xFFFFFFFFull, 0));
    const auto result = NtpTime(udp, TestServer()).GetNtpTime();
    if (c.Trusted)
      EXPECT_EQ(result, std::make_pair(true, static_cast<double>(c.Seconds)));
    else
      ExpectFallback(result);
  }
}

// A datagram that does not carry our transmit time as its originate time: a late answer to an
// earlier query, a packet cut short or padded, or one that answers nobody.
std::vector<uint8_t> Stray(std::span<const uint8_t> request, NtpFault fault) {
  // One hour behind the true answer, so a client that took a stray would return a visibly
  // different time. The hour is still inside the trust window, so the window cannot be what
  // rejects it.
  auto stray = NtpReply(request, Timestamp(ServerSeconds - 3600, 0), fault);
  // Without a fault the reply would echo the request and count as an answer, so its originate time
  // is cleared.
  if (fault == NtpFault::None) TestSupport::WriteBigEndian64(stray, 24, 0);
  return stray;
}

const NtpFault StrayKinds[] = {NtpFault::WrongOriginate, NtpFault::Short, NtpFault::Long, NtpFault::None};

TEST(NtpTime, ADatagramThatIsNotTheAnswerIsPassedOverAndTheWaitGoesOn) {
  for (NtpFault kind : StrayKinds) {
    SCOPED_TRACE(static_cast<int>(kind));
    for (bool answered : {true, false}) {
      FakeUdp udp;
      udp.AddHost("time.test", ServerAddress);
      udp.SetResponder(FakeUdp::MultiResponder([=](std::span<const uint8_t> request) {
        // Two strays come ahead of the answer, so passing over just one is not enough.
        std::vector<std::vector<uint8_t>> replies{Stray(request, kind), Stray(request, kind)};
        if (answered) replies.push_back(NtpReply(request, Timestamp(ServerSeconds, 0)));
        return replies;
      }));
      const auto result = NtpTime(udp, TestServer()).GetNtpTime();
      if (answered)
        EXPECT_EQ(result, std::make_pair(true, static_cast<double>(ServerSeconds)));
      else
        ExpectFallback(result);
      EXPECT_EQ(udp.Sent().size(), 1u) << "one request, however many datagrams come";
      EXPECT_EQ(udp.OpenSocketCount(), 0);
    }
  }
}

TEST(NtpTime, AnswersThatAreNotASoundServerReplyFallBackToTheDeviceClock) {
  // Short, Long and WrongOriginate are also stray kinds, so there the wait ends with no answer.
  // The others echo the request correctly and must be refused for what they contain.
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
      // Replaces the top two bits and keeps version and mode: leap 1 turns 0x1C into 0x5C, and
      // leap 3 into 0xDC.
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
    // The server's answer is sound, so the failing step alone causes the fallback. The socket must
    // be closed whichever step fails.
    udp.FailAt(step);
    ExpectFallback(NtpTime(udp, TestServer()).GetNtpTime());
    EXPECT_EQ(udp.OpenSocketCount(), 0);
  }
  // Two failures without FailAt: a known host that has no responder, and a host name that was
  // never added.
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
  // Atomic because the peer has to answer while this thread is blocked in GetNtpTime. Declared
  // before peer so that it outlives the handler that refers to it.
  std::atomic<NtpFault> fault = NtpFault::None;
  TestSupport::LoopbackUdpPeer peer([&](std::span<const uint8_t> request) -> std::optional<std::vector<uint8_t>> {
    // A fraction of 0x40000000 is a quarter of a second, hence the 0.25 expected below.
    return NtpReply(request, Timestamp(ServerSeconds, 0x40000000u), fault.load());
  });
  Net::PosixUdp udp;
  NtpTime ntp(udp, NtpTime::Settings{"127.0.0.1", peer.Port()});

  auto [trusted, seconds] = ntp.GetNtpTime();
  EXPECT_TRUE(trusted);
  EXPECT_DOUBLE_EQ(seconds, static_cast<double>(ServerSeconds) + 0.25);

  // The replies that count as strays make the client wait out its full second, so this loop takes
  // a few seconds.
  for (NtpFault bad : BadReplies) {
    SCOPED_TRACE(static_cast<int>(bad));
    fault = bad;
    ExpectFallback(ntp.GetNtpTime());
  }
  // One request for the sound reply and one for each bad one: a refused reply is not followed by
  // another try.
  EXPECT_EQ(peer.RequestCount(), 1 + static_cast<int>(std::size(BadReplies)));
}

TEST(NtpTime, LoopbackPeerStrayDatagramsBeforeTheAnswer) {
  std::atomic<bool> answered = true;
  TestSupport::LoopbackUdpPeer peer(
      TestSupport::LoopbackUdpPeer::MultiHandler([&](std::span<const uint8_t> request) {
        std::vector<std::vector<uint8_t>> replies;
        for (NtpFault kind : StrayKinds) replies.push_back(Stray(request, kind));
        if (answered) replies.push_back(NtpReply(request, Timestamp(ServerSeconds, 0)));
        return replies;
      }));
  Net::PosixUdp udp;
  NtpTime ntp(udp, NtpTime::Settings{"127.0.0.1", peer.Port()});
  EXPECT_EQ(ntp.GetNtpTime(), std::make_pair(true, static_cast<double>(ServerSeconds)));

  // Strays alone: the wait still ends after the one second, not later.
  answered = false;
  const auto start = std::chrono::steady_clock::now();
  ExpectFallback(ntp.GetNtpTime());
  const auto waited = std::chrono::steady_clock::now() - start;
  // The lower limit leaves 100 ms for timer inaccuracy; the upper one stays below two full waits.
  EXPECT_GE(waited, std::chrono::milliseconds(900));
  EXPECT_LT(waited, std::chrono::milliseconds(1900));
  EXPECT_EQ(peer.RequestCount(), 2);
}

TEST(NtpTime, SilentLoopbackPeerFallsBackAfterTheOneSecondWait) {
  TestSupport::LoopbackUdpPeer peer([](std::span<const uint8_t>) { return std::optional<std::vector<uint8_t>>(); });
  Net::PosixUdp udp;
  NtpTime ntp(udp, NtpTime::Settings{"127.0.0.1", peer.Port()});
  const auto start = std::chrono::steady_clock::now();
  ExpectFallback(ntp.GetNtpTime());
  const auto waited = std::chrono::steady_clock::now() - start;
  EXPECT_GE(waited, std::chrono::milliseconds(900));
  // The request did reach the peer, so the fallback came from the missing answer and not from a
  // failed send.
  EXPECT_EQ(peer.RequestCount(), 1);
}
