/*
 * Drives the network manager frame by frame with a fake HTTP client, whose requests can be held,
 * answered or failed on demand. Its late tick starts checks and their results move the state
 * between Error, Checking and Aviability; two signals can push it back to Error or ask for a check
 * at once. Waiting times are measured in frames of fixed length, so the thirty-second rule is
 * checked exactly and without real waiting.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "services/NetworkManager/NetworkManager.h"
#include "services/NetworkManager/Signals/NetworkErrorSignal.h"
#include "services/NetworkManager/Signals/NetworkForceCheckSignal.h"
#include "tests/services/ServicesTestSupport.h"

namespace {

using Game::Managers::NetworkManager::ENetworkState;
using Game::Managers::NetworkManager::NetworkManager;
using Game::Managers::NetworkManager::Signals::NetworkErrorSignal;
using Game::Managers::NetworkManager::Signals::NetworkForceCheckSignal;

// Has no answer at first, so checks on it fail until a test calls Respond.
constexpr const char* Url = "http://content.test/bucket/";

class NetworkManagerTest : public testing::Test, protected ServicesTest::ServicesWorld {
 protected:
  NetworkManagerTest() {
    Bus.DeclareSignal<NetworkErrorSignal>();
    Bus.DeclareSignal<NetworkForceCheckSignal>();
    network = std::make_unique<NetworkManager>(Url, Http, *Async, *Manager, Windows, Bus, engine->Time(), engine->Log());
    // The tick goes on after a test has reset the manager, hence the null check on each call.
    EveryLateTick([this] {
      if (network) network->LateTick();
    });
  }
  ~NetworkManagerTest() override {
    if (network) network->Dispose();
  }

  // Counts requests made since the start, finished or not; in this fixture the manager's checks
  // are the requests seen.
  size_t Checks() const { return Http.Requested().size(); }
  // Steps until a new check starts; the number of frames it took, or -1 within `maxFrames`.
  int FramesUntilNextCheck(int maxFrames) {
    // Compares against the count at the start, so earlier checks are ignored. A check started by
    // the very first step gives 1.
    const size_t before = Checks();
    for (int i = 1; i <= maxFrames; ++i) {
      Step();
      if (Checks() > before) return i;
    }
    return -1;
  }

  std::unique_ptr<NetworkManager> network;
};

TEST_F(NetworkManagerTest, WithoutNetworkItChecksOnTheFirstFrameAndThenEveryThirtySeconds) {
  EXPECT_EQ(network->GetState(), ENetworkState::Error) << "unknown counts as unreachable";
  Step();
  ASSERT_EQ(Checks(), 1u) << "the first frame checks";
  EXPECT_EQ(Http.Requested()[0], Url);
  EXPECT_EQ(network->GetState(), ENetworkState::Checking);
  EXPECT_TRUE(LogSink->Contains(Engine::LogLevel::Info, std::string("Start check network on url: ") + Url));
  Step();
  EXPECT_EQ(network->GetState(), ENetworkState::Error);
  EXPECT_TRUE(LogSink->Contains(Engine::LogLevel::Info, "Current network aviability status: False"));

  // The check ended in this frame; its late tick already counts toward the next 30 s.
  for (int round = 0; round < 3; ++round) {
    // A frame lasts a quarter of a second (400 frames are 100 s), so 30 s are 120 frames. The step
    // that ended the last check was the first of them, which leaves 119 to count here and explains
    // the + 1 below.
    const int frames = FramesUntilNextCheck(200);
    EXPECT_EQ((frames + 1) * FrameSeconds, NetworkManager::Timeout) << "round " << round;
    EXPECT_FALSE(network->IsNetworkAviability());
    // Ends the check just started, so the next round begins from the same state as this one.
    Step();  // the check fails again
  }
}

TEST_F(NetworkManagerTest, AnyAnswerMeansReachableAndThenNothingIsChecked) {
  Http.Respond(Url, 404);
  // The first frame sends the request and the second brings its answer.
  Step(2);
  EXPECT_EQ(network->GetState(), ENetworkState::Aviability);
  EXPECT_TRUE(network->IsNetworkAviability());
  EXPECT_TRUE(LogSink->Contains(Engine::LogLevel::Info, "Current network aviability status: True"));
  EXPECT_EQ(FramesUntilNextCheck(400), -1) << "100 s without a check while reachable";
}

TEST_F(NetworkManagerTest, AForcedCheckRunsAtOnceOnlyFromTheErrorState) {
  // Keeps the request open, so the state stays at Checking long enough to fire a signal into it.
  Http.Hold(Url);
  Step();
  ASSERT_EQ(network->GetState(), ENetworkState::Checking);
  Bus.Fire(NetworkForceCheckSignal{});
  EXPECT_EQ(network->GetState(), ENetworkState::Checking) << "ignored while checking";

  Http.Release(Url);
  Step();
  ASSERT_EQ(network->GetState(), ENetworkState::Error);
  // A few frames pass with no new check, which shows that the one below comes from the signal and
  // not from the timer.
  Step(3);
  ASSERT_EQ(Checks(), 1u);
  Bus.Fire(NetworkForceCheckSignal{});
  EXPECT_EQ(network->GetState(), ENetworkState::ForceCheck);
  // Set before the forced check goes out, so that this one succeeds where the first failed.
  Http.Respond(Url, 200);
  EXPECT_EQ(FramesUntilNextCheck(1), 1) << "the next late tick checks, without the 30 s wait";
  Step();
  ASSERT_TRUE(network->IsNetworkAviability());

  Bus.Fire(NetworkForceCheckSignal{});
  EXPECT_EQ(network->GetState(), ENetworkState::Aviability) << "ignored while reachable";
  EXPECT_EQ(FramesUntilNextCheck(10), -1);
}

TEST_F(NetworkManagerTest, ANetworkErrorDuringATimerCheckStartsASecondAndTheLastToEndDecides) {
  Http.Hold(Url);
  Step();
  ASSERT_EQ(Checks(), 1u);
  // The error signal resets the state but does not cancel the request under way, so two checks
  // overlap from the next late tick on.
  Bus.Fire(NetworkErrorSignal{});
  EXPECT_EQ(network->GetState(), ENetworkState::Error);
  EXPECT_EQ(Windows.NetworkErrorShown, 0) << "no window outside the menu";
  EXPECT_EQ(FramesUntilNextCheck(1), 1) << "the timer already fired, so the next late tick checks again";

  // The answer is set just before each release, which lets two requests to the same address end
  // differently: the older succeeds, the newer fails.
  Http.Respond(Url, 200);
  Http.ReleaseOldest(Url);
  Step();
  EXPECT_EQ(network->GetState(), ENetworkState::Aviability) << "the first check ended";
  EXPECT_EQ(Http.PendingCount(), 1u) << "the second goes on";
  Http.FailWith(Url, "Connection reset by peer");
  Http.ReleaseOldest(Url);
  Step();
  EXPECT_EQ(network->GetState(), ENetworkState::Error) << "the check that ended last decides";
  // One line of each kind: both checks report their result, and the later one does not silence the
  // earlier.
  EXPECT_EQ(LogSink->Count("Current network aviability status: True"), 1);
  EXPECT_EQ(LogSink->Count("Current network aviability status: False"), 1);
}

TEST_F(NetworkManagerTest, AfterANetworkErrorTheNextCheckWaitsThirtySeconds) {
  Http.Respond(Url, 200);
  Step(2);
  ASSERT_TRUE(network->IsNetworkAviability());
  // These ten frames, 2.5 s, pass while the network is reachable and do not shorten the wait: it
  // still takes the full 120 frames from the signal.
  Step(10);
  Bus.Fire(NetworkErrorSignal{});
  EXPECT_FALSE(network->IsNetworkAviability());
  // The timer was restarted by the last check and runs only while unreachable.
  EXPECT_EQ(FramesUntilNextCheck(200) * FrameSeconds, NetworkManager::Timeout);
}

TEST_F(NetworkManagerTest, DisposingStopsTheChecksAndTheSignals) {
  Http.Hold(Url);
  Step();
  ASSERT_EQ(Http.PendingCount(), 1u);
  // Disposed with a request still open, which is the harder case: the request has to be dropped,
  // not just left unanswered.
  network->Dispose();
  EXPECT_EQ(Http.PendingCount(), 0u) << "the check under way and its request are gone";
  Bus.Fire(NetworkErrorSignal{});
  Bus.Fire(NetworkForceCheckSignal{});
  // The state stays where Dispose found it. Had the error signal still been heard, it would read
  // Error.
  EXPECT_EQ(network->GetState(), ENetworkState::Checking);
  // Destroys the manager while frames go on, so the steps below run the late tick with an empty
  // pointer, and the fixture's destructor skips its own Dispose.
  network.reset();
  Step(3);
}

}  // namespace
