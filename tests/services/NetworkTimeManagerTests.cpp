#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

#include "kernel/GameManager/Signals/ApplicationPauseSignal.h"
#include "kernel/Helpers/NtpTime.h"
#include "platform/core/Time.h"
#include "platform/di/SignalBus.h"
#include "platform/net/FakeUdp.h"
#include "platform/net/PosixUdp.h"
#include "services/NetworkTimeManager/NetworkTimeManager.h"
#include "services/NetworkTimeManager/Signals/NetworkTimeReloadedSignal.h"
#include "tests/frame/NtpPackets.h"
#include "tests/platform/net/LoopbackUdpPeer.h"

namespace {

using Game::Helpers::NtpTime;
using Game::Managers::GameManager::Signals::ApplicationPauseSignal;
using Game::Managers::NetworkTimeManager::NetworkTimeManager;
using Game::Managers::NetworkTimeManager::Signals::NetworkTimeReloadedSignal;
using TestSupport::NtpFault;

// Five years after the build: trusted, and far from the device clock of any test machine.
const uint64_t ServerSeconds =
    static_cast<uint64_t>(NtpTime::TrustWindow::OfThisBuild().EarliestSeconds) + 5ull * 365 * 86400;
// 1 June 1968 (the seconds field has its top bit set, so no era is added).
constexpr uint64_t Seconds1968 = 2'158'963'200ull;

// Holds the query's thread inside the fake network (a slow name server, a silent time server)
// until the test opens it, so that a test can show the frames go on meanwhile. A thread held past
// `limit` goes on by itself and the gate says so: a query made on the main thread shows up as
// that, not as a test that never ends.
class Gate {
 public:
  explicit Gate(std::chrono::milliseconds limit = std::chrono::seconds(10)) : _limit(limit) {}

  // On the query's thread.
  void Pass() {
    std::unique_lock lock(_mutex);
    _entered = true;
    _changed.notify_all();
    _timedOut = !_changed.wait_for(lock, _limit, [this] { return _open; });
    _left = true;
    _changed.notify_all();
  }
  void Open() {
    std::lock_guard lock(_mutex);
    _open = true;
    _changed.notify_all();
  }
  // Waits (at most `limit`) until a thread is held here.
  bool WaitEntered() {
    std::unique_lock lock(_mutex);
    return _changed.wait_for(lock, _limit, [this] { return _entered; });
  }
  bool Left() const {
    std::lock_guard lock(_mutex);
    return _left;
  }
  bool TimedOut() const {
    std::lock_guard lock(_mutex);
    return _timedOut;
  }

 private:
  std::chrono::milliseconds _limit;
  mutable std::mutex _mutex;
  std::condition_variable _changed;
  bool _open = false;
  bool _entered = false;
  bool _left = false;
  bool _timedOut = false;
};

class NetworkTimeManagerTest : public testing::Test {
 protected:
  NetworkTimeManagerTest() {
    Udp.AddHost("time.test", Net::Ipv4Address::Loopback());
    Udp.SetResponder([this](std::span<const uint8_t> request) -> std::optional<std::vector<uint8_t>> {
      if (Held) Held->Pass();
      if (Silent) return std::nullopt;
      return TestSupport::NtpReply(request, AnswerSeconds << 32 | (1ull << 31), Fault);  // + 0.5 s
    });
    Bus.DeclareSignal<ApplicationPauseSignal>();
    Bus.DeclareSignal<NetworkTimeReloadedSignal>();
    _reloaded = Bus.Subscribe<NetworkTimeReloadedSignal>([this] { ++Reloads; });
    Frame(0.0);
  }

  std::unique_ptr<NetworkTimeManager> Make() {
    return std::make_unique<NetworkTimeManager>(Udp, NtpTime::Settings{"time.test", 123}, Time, Bus);
  }
  // One frame of `realSeconds` of real time: the engine updates the time, then ticks.
  void Frame(double realSeconds, NetworkTimeManager* manager = nullptr) {
    _realtime += realSeconds;
    Time.BeginFrame(realSeconds, _realtime);
    if (manager) manager->Tick();
  }
  // Steps frames without real time until `done` holds, giving the query's thread the processor
  // in between; false when it never did.
  bool RunUntil(NetworkTimeManager& manager, const std::function<bool()>& done) {
    for (int i = 0; i < 10000; ++i) {
      if (done()) return true;
      Frame(0.0, &manager);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
  }
  bool Settle(NetworkTimeManager& manager) {
    return RunUntil(manager, [&] { return manager.IsReady(); });
  }

  Net::FakeUdp Udp;
  NtpFault Fault = NtpFault::None;
  uint64_t AnswerSeconds = ServerSeconds;
  bool Silent = false;
  // When set, every answer waits at this gate first.
  Gate* Held = nullptr;
  Engine::FrameTime Time;
  DI::SignalBus Bus;
  int Reloads = 0;

 private:
  double _realtime = 100;
  DI::Subscription _reloaded;
};

TEST_F(NetworkTimeManagerTest, TheServerTimeIsTrustedAndRunsOnWithRealTime) {
  auto manager = Make();
  manager->Initialize();
  ASSERT_TRUE(Settle(*manager));
  ASSERT_TRUE(manager->IsTrustedTime());
  const double start = manager->GetTotalSeconds();
  EXPECT_DOUBLE_EQ(start, ServerSeconds + 0.5);
  Frame(0.25, manager.get());
  EXPECT_EQ(manager->GetTotalSeconds(), manager->GetTotalSeconds()) << "the same all through a frame";
  for (int i = 0; i < 3; ++i) Frame(0.25, manager.get());
  EXPECT_DOUBLE_EQ(manager->GetTotalSeconds() - start, 1.0);
  // A stalled frame: its delta is clamped to a third of a second, the clock must not be.
  Frame(5.0, manager.get());
  EXPECT_DOUBLE_EQ(manager->GetTotalSeconds() - start, 6.0);
}

TEST_F(NetworkTimeManagerTest, WhenTheServerCannotBeAskedOrAnswersNonsenseTheDeviceClockIsNotTrusted) {
  struct Case {
    const char* Name;
    bool Silent;
    NtpFault Fault;
    uint64_t AnswerSeconds = ServerSeconds;
  };
  const double latest = NtpTime::TrustWindow::OfThisBuild().LatestSeconds;
  const Case cases[] = {
      {"no answer", true, NtpFault::None},           {"a kiss code (stratum 0)", false, NtpFault::KissStratum},
      {"a zero transmit time", false, NtpFault::ZeroTransmit}, {"a client's packet", false, NtpFault::ClientMode},
      {"a short packet", false, NtpFault::Short},    {"an answer to another request", false, NtpFault::WrongOriginate},
      {"a time in 1968", false, NtpFault::None, Seconds1968},
      {"a time decades after the build", false, NtpFault::None, static_cast<uint64_t>(latest) + 8ull * 365 * 86400},
  };
  for (const auto& c : cases) {
    Silent = c.Silent;
    Fault = c.Fault;
    AnswerSeconds = c.AnswerSeconds;
    auto manager = Make();
    manager->Initialize();
    ASSERT_TRUE(Settle(*manager)) << c.Name;
    EXPECT_FALSE(manager->IsTrustedTime()) << c.Name;
    EXPECT_LT(std::abs(manager->GetTotalSeconds() - NtpTime::LocalTime()), 60.0) << c.Name << ": the device clock";
  }
  Silent = false;
  Fault = NtpFault::None;
  AnswerSeconds = ServerSeconds;
  auto lookupFails = std::make_unique<NetworkTimeManager>(Udp, NtpTime::Settings{"unknown.test", 123}, Time, Bus);
  lookupFails->Initialize();
  ASSERT_TRUE(Settle(*lookupFails));
  EXPECT_FALSE(lookupFails->IsTrustedTime());
}

TEST_F(NetworkTimeManagerTest, ComingBackFromTheBackgroundKeepsTheOldTimeUntilTheAnswerAndThenSaysSoOnce) {
  Silent = true;
  auto manager = Make();
  manager->Initialize();
  ASSERT_TRUE(Settle(*manager));
  ASSERT_FALSE(manager->IsTrustedTime());
  Frame(0.5, manager.get());
  const size_t queries = Udp.Sent().size();
  const double before = manager->GetTotalSeconds();

  Bus.Fire(ApplicationPauseSignal{true});
  Frame(0.0, manager.get());
  EXPECT_EQ(Udp.Sent().size(), queries) << "going to the background asks nothing";
  EXPECT_EQ(Reloads, 0);

  // An hour in the background: no frames run. The return is reported before the next frame's
  // time; the answer is held at the gate meanwhile.
  Gate gate;
  Held = &gate;
  Silent = false;
  Bus.Fire(ApplicationPauseSignal{false});
  ASSERT_TRUE(gate.WaitEntered()) << "the return asks again";
  Frame(3600.0 + 0.5, manager.get());
  EXPECT_DOUBLE_EQ(manager->GetTotalSeconds(), before) << "the old time stands; the hour away is not frame time";
  Frame(0.5, manager.get());
  EXPECT_DOUBLE_EQ(manager->GetTotalSeconds(), before + 0.5) << "and runs on with the frames";
  EXPECT_FALSE(manager->IsTrustedTime());
  EXPECT_EQ(Reloads, 0) << "nothing is said before the answer";

  gate.Open();
  ASSERT_TRUE(RunUntil(*manager, [&] { return Reloads > 0; }));
  EXPECT_FALSE(gate.TimedOut());
  Held = nullptr;
  EXPECT_EQ(Udp.Sent().size(), queries + 1);
  EXPECT_TRUE(manager->IsTrustedTime());
  EXPECT_DOUBLE_EQ(manager->GetTotalSeconds(), ServerSeconds + 0.5) << "the time since restarts at 0";
  Frame(0.5, manager.get());
  EXPECT_DOUBLE_EQ(manager->GetTotalSeconds(), ServerSeconds + 1.0);
  for (int i = 0; i < 5; ++i) Frame(0.0, manager.get());
  EXPECT_EQ(Reloads, 1) << "once";

  manager->UpdateTimeData();
  ASSERT_TRUE(RunUntil(*manager, [&] { return manager->GetTotalSeconds() == ServerSeconds + 0.5; }));
  EXPECT_EQ(Reloads, 1) << "a query on demand fires nothing";
  EXPECT_EQ(Udp.Sent().size(), queries + 2);
}

TEST_F(NetworkTimeManagerTest, ReturnsThatComeWhileAQueryRunsAskAgainAfterItAndAreReportedOnce) {
  Gate gate;
  Held = &gate;
  auto manager = Make();
  manager->Initialize();
  ASSERT_TRUE(gate.WaitEntered());
  // Two returns while the first query is held: its answer predates them.
  Bus.Fire(ApplicationPauseSignal{true});
  Bus.Fire(ApplicationPauseSignal{false});
  Bus.Fire(ApplicationPauseSignal{true});
  Bus.Fire(ApplicationPauseSignal{false});
  gate.Open();
  ASSERT_TRUE(RunUntil(*manager, [&] { return Reloads > 0; }));
  Held = nullptr;
  for (int i = 0; i < 5; ++i) Frame(0.0, manager.get());
  EXPECT_EQ(Reloads, 1);
  EXPECT_TRUE(manager->IsReady());
  EXPECT_TRUE(manager->IsTrustedTime());
  EXPECT_EQ(Udp.Sent().size(), 2u) << "the held query, then one more for both returns";
}

TEST_F(NetworkTimeManagerTest, ASilentServerOrADeadNameServerNeverHoldsAFrame) {
  struct Case {
    const char* Name;
    bool HoldLookup;  // else the time server keeps silent
  };
  for (const Case c : {Case{"a silent time server", false}, Case{"a dead name server", true}}) {
    SCOPED_TRACE(c.Name);
    Gate gate;
    Silent = !c.HoldLookup;
    Held = c.HoldLookup ? nullptr : &gate;
    Udp.SetLookupHook([&](std::string_view) {
      if (c.HoldLookup) gate.Pass();
    });
    if (c.HoldLookup) Udp.FailAt(Net::FakeUdp::Step::Resolve);
    auto manager = Make();
    // Initialisation and frames return while the query's thread is held: the gate opens only after.
    manager->Initialize();
    ASSERT_TRUE(gate.WaitEntered());
    for (int i = 0; i < 3; ++i) Frame(0.25, manager.get());
    EXPECT_FALSE(manager->IsReady());
    EXPECT_FALSE(manager->IsTrustedTime());
    EXPECT_LT(std::abs(manager->GetTotalSeconds() - NtpTime::LocalTime()), 60.0) << "the device clock meanwhile";

    gate.Open();
    ASSERT_TRUE(Settle(*manager));
    EXPECT_FALSE(gate.TimedOut()) << "the query ran off the main thread";
    EXPECT_FALSE(manager->IsTrustedTime()) << "the fallback arrives as an answer";
    EXPECT_EQ(Reloads, 0);
    Udp.SetLookupHook(nullptr);
    Udp.FailAt(Net::FakeUdp::Step::None);
    Held = nullptr;
  }
}

TEST_F(NetworkTimeManagerTest, DisposingWhileAQueryRunsWaitsForItsThreadBeforeTheNetworkGoes) {
  auto udp = std::make_unique<Net::FakeUdp>();
  udp->AddHost("time.test", Net::Ipv4Address::Loopback());
  // A server that keeps silent a little while; nobody opens this gate.
  Gate gate(std::chrono::milliseconds(200));
  udp->SetResponder([&](std::span<const uint8_t>) -> std::optional<std::vector<uint8_t>> {
    gate.Pass();
    return std::nullopt;
  });
  auto manager = std::make_unique<NetworkTimeManager>(*udp, NtpTime::Settings{"time.test", 123}, Time, Bus);
  manager->Initialize();
  ASSERT_TRUE(gate.WaitEntered());
  manager->Dispose();
  EXPECT_TRUE(gate.Left()) << "disposal returned with the query's thread still in the network";
  manager.reset();
  udp.reset();  // the sanitizers catch a thread that would still use it

  // Destroying it without Dispose, as a scope that is torn down does, waits likewise.
  Net::PosixUdp posix;
  TestSupport::LoopbackUdpPeer silent([](std::span<const uint8_t>) -> std::optional<std::vector<uint8_t>> {
    return std::nullopt;
  });
  {
    NetworkTimeManager quitting(posix, NtpTime::Settings{"127.0.0.1", silent.Port()}, Time, Bus);
    quitting.Initialize();
  }
}

TEST_F(NetworkTimeManagerTest, ARealTimeServerOnLoopbackIsTrusted) {
  TestSupport::LoopbackUdpPeer server([](std::span<const uint8_t> request) -> std::optional<std::vector<uint8_t>> {
    return TestSupport::NtpReply(request, ServerSeconds << 32);
  });
  Net::PosixUdp udp;
  NetworkTimeManager manager(udp, NtpTime::Settings{"127.0.0.1", server.Port()}, Time, Bus);
  manager.Initialize();
  ASSERT_TRUE(Settle(manager));
  EXPECT_TRUE(manager.IsTrustedTime());
  EXPECT_DOUBLE_EQ(manager.GetTotalSeconds(), static_cast<double>(ServerSeconds));
  EXPECT_EQ(server.RequestCount(), 1);
}

TEST_F(NetworkTimeManagerTest, ASilentRealServerOnLoopbackFallsBackToTheDeviceClockWhileTheFramesRun) {
  TestSupport::LoopbackUdpPeer silent([](std::span<const uint8_t>) -> std::optional<std::vector<uint8_t>> {
    return std::nullopt;
  });
  Net::PosixUdp udp;
  NetworkTimeManager manager(udp, NtpTime::Settings{"127.0.0.1", silent.Port()}, Time, Bus);
  manager.Initialize();
  Frame(0.0, &manager);
  EXPECT_FALSE(manager.IsReady()) << "the second the server has to answer is not spent in a frame";
  ASSERT_TRUE(Settle(manager));
  EXPECT_FALSE(manager.IsTrustedTime());
  EXPECT_LT(std::abs(manager.GetTotalSeconds() - NtpTime::LocalTime()), 60.0);
  EXPECT_EQ(silent.RequestCount(), 1);
}

}  // namespace
