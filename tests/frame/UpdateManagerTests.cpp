/*
 * Runs the version comparison as a plain function, then drives the whole minimum-version check
 * against a scripted HTTP server. The fixture steps a headless engine by hand, so a request, its
 * answer and the verdict arrive in frames the test chooses. A test scripts the server's reply,
 * calls Initialize, steps some frames and then looks at the verdict, the requests sent or the
 * captured log. The network flag can be flipped between steps to hold a request back.
 */
#include "frame/Configuration/UpdateManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "kernel/Async/AsyncManager.h"
#include "platform/core/Engine.h"
#include "platform/core/World.h"
#include "platform/net/FakeHttp.h"
#include "platform/net/HttpPolling.h"

using Game::Configuration::UpdateManager;

TEST(UpdateManager, CompareVersionTable) {
  struct Case { const char* first; const char* second; int expected; };
  // Parts compare as numbers, so 1.10 is above 1.9, and white space around a version is ignored. A
  // part that is no number on either side decides nothing and the next one is tried: 1.x.3 against
  // 1.y.2 comes down to 3 against 2. A sign is read as part of the number, which puts 1.-2 below
  // 1.0. An empty version, or a part too large for a 32-bit int, gives 0.
  for (auto c : {Case{"1.2.3", "1.2.4", -1}, Case{"1.2.4", "1.2.3", 1}, Case{"1.10", "1.9", 1},
                 Case{"2.0.0", "10.0.0", -1}, Case{"1.2", "1.2.0", 0}, Case{"1.2.3", "1.2.3", 0},
                 Case{"1.2.3", "1.2.3\n", 0}, Case{"1.2.3", "1.2.4\r\n", -1}, Case{"1.2.3", " 1.2.4 ", -1},
                 Case{"", "1.0", 0}, Case{"1.0", "", 0}, Case{"1.x.3", "1.y.2", 1}, Case{"1.x", "2.x", -1},
                 Case{"a.b", "c.d", 0}, Case{"1.+2", "1.3", -1}, Case{"1.-2", "1.0", -1}, Case{"1..2", "1..3", -1},
                 Case{"1.99999999999", "1.2", 0}}) {
    EXPECT_EQ(UpdateManager::CompareVersion(c.first, c.second), c.expected) << c.first << " vs " << c.second;
  }
}

namespace {

using Game::Managers::AsyncManager::AsyncManager;

// A headless engine polling a scripted server, with the async manager on its own object.
struct VersionCheck : ::testing::Test {
  static constexpr const char* Url = "http://127.0.0.1/content/";
  static constexpr const char* MinVersionUrl = "http://127.0.0.1/content/global/min_version.txt";
  std::unique_ptr<Engine::Engine> engine;
  Net::FakeHttp http;
  std::unique_ptr<Net::HttpPolling> polling;
  std::shared_ptr<Engine::CapturingLogSink> log = std::make_shared<Engine::CapturingLogSink>();
  AsyncManager* async = nullptr;
  // Read through the callback that Make passes on, so a change here reaches a manager already
  // waiting.
  bool network = true;

  void SetUp() override {
    Engine::EngineConfig config;
    config.Clock = std::make_unique<Engine::FakeClock>(0.1);
    engine = std::make_unique<Engine::Engine>(std::move(config));
    engine->Log().AddSink(log);
    polling = std::make_unique<Net::HttpPolling>(*engine, http);
    async = &engine->GetWorld().Create("Async").Add<AsyncManager>();
  }
  void TearDown() override {
    // The polling was built on a reference to the engine, so it has to go first.
    polling.reset();
    engine.reset();
  }
  std::unique_ptr<UpdateManager> Make(std::string version = "1.2.3") {
    return std::make_unique<UpdateManager>(Url, std::move(version), http, *async, [this] { return network; },
                                           engine->Log());
  }
  void Step(int frames) {
    for (int i = 0; i < frames; ++i) engine->StepFrame();
  }
};

TEST_F(VersionCheck, ServerAnswersDecideTheUpdate) {
  struct Case { const char* body; const char* game; bool need; };
  for (auto c : {Case{"1.2.4", "1.2.3", true}, Case{"1.2.4\n", "1.2.3", true}, Case{"1.2.3", "1.2.3", false},
                 Case{"1.2.2", "1.2.3", false}, Case{"1.3", "1.2.3", false}}) {
    http.Respond(MinVersionUrl, 200, c.body);
    auto manager = Make(c.game);
    manager->Initialize();
    EXPECT_FALSE(manager->IsNeedToUpdate()) << "the answer comes in a later frame";
    // The steps let the request go out and its answer come back; before them the verdict is still
    // false.
    Step(4);
    EXPECT_EQ(manager->IsNeedToUpdate(), c.need) << c.body << " against " << c.game;
  }
  // The log is not cleared between the cases, so this covers all of them.
  EXPECT_EQ(log->Entries().size(), 0u);
}

TEST_F(VersionCheck, ErrorStatusLogsAndAsksNoUpdate) {
  for (int status : {404, 500}) {
    log->Clear();
    http.Respond(MinVersionUrl, status, "Not Found");
    auto manager = Make();
    manager->Initialize();
    Step(4);
    EXPECT_FALSE(manager->IsNeedToUpdate());
    // The log is cleared for each status, so one entry here means one report per failed check.
    EXPECT_EQ(log->Count("Minimum version info not found on server."), 1) << status;
    EXPECT_TRUE(log->Contains(Engine::LogLevel::Error, "Minimum version info not found on server."));
  }
  // The request list runs on across the loop: two statuses, one request each.
  EXPECT_EQ(http.Requested().size(), 2u) << "an error answer is not retried";
}

TEST_F(VersionCheck, WaitsForTheNetworkAndRetriesATransportFailureOnceItIsBack) {
  network = false;
  // A transport failure brings no status at all, and unlike an error status it is tried again.
  http.FailWith(MinVersionUrl, "Connection refused");
  auto manager = Make();
  manager->Initialize();
  manager->Initialize();  // the check runs once per start
  Step(5);
  EXPECT_TRUE(http.Requested().empty()) << "no request while the network is unavailable";

  network = true;
  Step(2);
  ASSERT_EQ(http.Requested().size(), 1u);
  EXPECT_EQ(http.Requested()[0], MinVersionUrl);
  network = false;  // the failure comes in; the retry waits for the network again
  Step(5);
  EXPECT_EQ(http.Requested().size(), 1u);

  // The new answer is scripted before the network returns, so the retry finds it in place of the
  // failure.
  http.Respond(MinVersionUrl, 200, "2.0.0");
  network = true;
  Step(4);
  EXPECT_EQ(http.Requested().size(), 2u);
  EXPECT_TRUE(manager->IsNeedToUpdate());
  Step(5);
  EXPECT_EQ(http.Requested().size(), 2u) << "the check ends once answered";
  // The failed first attempt is not logged either.
  EXPECT_EQ(log->Entries().size(), 0u);
}

TEST_F(VersionCheck, ManagerGoneMidCheckStopsIt) {
  // Holding the answer keeps the request in flight while the manager is destroyed.
  http.Hold(MinVersionUrl);
  http.Respond(MinVersionUrl, 200, "9.0.0");
  auto manager = Make();
  manager->Initialize();
  Step(2);
  manager.reset();
  // Released only after the manager is gone, so an answer still being waited for would arrive in
  // the steps below.
  http.Release(MinVersionUrl);
  Step(3);
  EXPECT_EQ(http.PendingCount(), 0u) << "the pending request was cancelled with the check";
}

}  // namespace
