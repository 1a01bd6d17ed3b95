#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>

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

// 3,900,000,000 s after 1900: September 2023, far from the device clock of any test machine.
constexpr uint64_t ServerSeconds = 3'900'000'000ull;

class NetworkTimeManagerTest : public testing::Test {
 protected:
  NetworkTimeManagerTest() {
    Udp.AddHost("time.test", Net::Ipv4Address::Loopback());
    Udp.SetResponder([this](std::span<const uint8_t> request) -> std::optional<std::vector<uint8_t>> {
      if (Silent) return std::nullopt;
      return TestSupport::NtpReply(request, ServerSeconds << 32 | (1ull << 31), Fault);  // + 0.5 s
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

  Net::FakeUdp Udp;
  NtpFault Fault = NtpFault::None;
  bool Silent = false;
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
  };
  const Case cases[] = {
      {"no answer", true, NtpFault::None},           {"a kiss code (stratum 0)", false, NtpFault::KissStratum},
      {"a zero transmit time", false, NtpFault::ZeroTransmit}, {"a client's packet", false, NtpFault::ClientMode},
      {"a short packet", false, NtpFault::Short},    {"an answer to another request", false, NtpFault::WrongOriginate},
  };
  for (const auto& c : cases) {
    Silent = c.Silent;
    Fault = c.Fault;
    auto manager = Make();
    manager->Initialize();
    EXPECT_FALSE(manager->IsTrustedTime()) << c.Name;
    EXPECT_LT(std::abs(manager->GetTotalSeconds() - NtpTime::LocalTime()), 60.0) << c.Name << ": the device clock";
  }
  Silent = false;
  Fault = NtpFault::None;
  auto lookupFails = std::make_unique<NetworkTimeManager>(Udp, NtpTime::Settings{"unknown.test", 123}, Time, Bus);
  lookupFails->Initialize();
  EXPECT_FALSE(lookupFails->IsTrustedTime());
}

TEST_F(NetworkTimeManagerTest, ComingBackFromTheBackgroundQueriesAgainAndSaysSoOnce) {
  Silent = true;
  auto manager = Make();
  manager->Initialize();
  ASSERT_FALSE(manager->IsTrustedTime());
  Frame(0.5, manager.get());
  const size_t queries = Udp.Sent().size();

  Bus.Fire(ApplicationPauseSignal{true});
  EXPECT_EQ(Udp.Sent().size(), queries) << "going to the background asks nothing";
  EXPECT_EQ(Reloads, 0);

  // An hour in the background: no frames run. The return is reported before the next frame's time.
  Silent = false;
  Bus.Fire(ApplicationPauseSignal{false});
  EXPECT_EQ(Udp.Sent().size(), queries + 1);
  EXPECT_EQ(Reloads, 1);
  EXPECT_TRUE(manager->IsTrustedTime());
  EXPECT_DOUBLE_EQ(manager->GetTotalSeconds(), ServerSeconds + 0.5) << "the time since restarts at 0";
  Frame(3600.0 + 0.5, manager.get());
  EXPECT_DOUBLE_EQ(manager->GetTotalSeconds(), ServerSeconds + 0.5) << "the hour is in the new answer already";
  Frame(0.5, manager.get());
  EXPECT_DOUBLE_EQ(manager->GetTotalSeconds(), ServerSeconds + 1.0);

  manager->UpdateTimeData();
  EXPECT_EQ(Reloads, 1) << "a query on demand fires nothing";
  EXPECT_DOUBLE_EQ(manager->GetTotalSeconds(), ServerSeconds + 0.5);
}

TEST_F(NetworkTimeManagerTest, ARealTimeServerOnLoopbackIsTrusted) {
  TestSupport::LoopbackUdpPeer server([](std::span<const uint8_t> request) -> std::optional<std::vector<uint8_t>> {
    return TestSupport::NtpReply(request, ServerSeconds << 32);
  });
  Net::PosixUdp udp;
  NetworkTimeManager manager(udp, NtpTime::Settings{"127.0.0.1", server.Port()}, Time, Bus);
  manager.Initialize();
  EXPECT_TRUE(manager.IsTrustedTime());
  EXPECT_DOUBLE_EQ(manager.GetTotalSeconds(), static_cast<double>(ServerSeconds));
  EXPECT_EQ(server.RequestCount(), 1);
}

}  // namespace
