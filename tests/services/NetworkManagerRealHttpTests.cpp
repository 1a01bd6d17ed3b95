/*
 * Runs the network manager's reachability check against real sockets on the local machine. The
 * fixture polls curl from the engine's frames and ticks the manager late in each frame; a test
 * starts the manager with an address, steps until the check has ended and then looks at state and
 * log. One test gets a 404 from a live server, the other finds a port where nothing listens.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "flow/GameManager/GameManager.h"
#include "kernel/Async/AsyncManager.h"
#include "platform/di/SignalBus.h"
#include "platform/net/CurlHttp.h"
#include "platform/net/HttpPolling.h"
#include "services/NetworkManager/NetworkManager.h"
#include "services/NetworkManager/Signals/NetworkErrorSignal.h"
#include "services/NetworkManager/Signals/NetworkForceCheckSignal.h"
#include "tests/platform/core/EngineFixture.h"
#include "tests/platform/net/LoopbackHttpServer.h"
#include "tests/services/ServicesTestSupport.h"

namespace {

using Game::Managers::NetworkManager::ENetworkState;
using Game::Managers::NetworkManager::NetworkManager;

// The reachability check over real GETs: libcurl polled by the engine, a real server on 127.0.0.1.
class NetworkManagerRealHttp : public testing::Test {
 protected:
  NetworkManagerRealHttp() {
    polling = std::make_unique<Net::HttpPolling>(*world.engine, http);
    async = &world.World().Create("AsyncManager").Add<Game::Managers::AsyncManager::AsyncManager>();
    bus.DeclareSignal<Game::Managers::NetworkManager::Signals::NetworkErrorSignal>();
    bus.DeclareSignal<Game::Managers::NetworkManager::Signals::NetworkForceCheckSignal>();
  }
  // The hook goes first, so that no late tick can reach a manager that is being disposed. The
  // manager is null if a test stopped before calling Start.
  ~NetworkManagerRealHttp() override {
    _hook.Unsubscribe();
    if (network) network->Dispose();
  }

  // Kept out of the constructor because the address is known only inside the test, once a port has
  // been chosen.
  void Start(const std::string& url) {
    network = std::make_unique<NetworkManager>(url, http, *async, gameManager, windows, bus, world.engine->Time(),
                                               world.engine->Log());
    _hook = world.engine->AddPhaseHook(Engine::FramePhase::Late, [this] { network->LateTick(); });
  }
  // Frames (with a little real time for the peer) until the first check has ended, within ~10 s.
  bool StepUntilChecked() {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // One step before the loop: the check starts in a late tick, and until then the state is not
    // Checking, so the loop would end before anything was asked.
    world.Step();
    while (network->GetState() == ENetworkState::Checking) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
      world.Step();
    }
    return true;
  }

  // Members are destroyed from the bottom up. The hook and the manager therefore go before the
  // bus, the HTTP client and the engine that they use, and this order must be kept.
  EngineFixture world;
  Net::CurlHttp http;
  std::unique_ptr<Net::HttpPolling> polling;
  Game::Managers::AsyncManager::AsyncManager* async = nullptr;
  Game::Managers::GameManager::GameManager gameManager{*world.engine};
  DI::SignalBus bus;
  ServicesTest::RecordingWindowOpener windows;
  std::unique_ptr<NetworkManager> network;

 private:
  Engine::Subscription _hook;
};

TEST_F(NetworkManagerRealHttp, AServerThatAnswers404IsReachable) {
  TestSupport::LoopbackHttpServer server;
  ASSERT_EQ(server.Start(), "");
  Start(server.Url("/bucket/"));  // a folder the server does not have
  ASSERT_TRUE(StepUntilChecked());
  // A 404 is still an answer, so the status code does not count against reachability.
  EXPECT_TRUE(network->IsNetworkAviability());
  EXPECT_TRUE(world.LogSink->Contains(Engine::LogLevel::Info, "Current network aviability status: True"));
}

TEST_F(NetworkManagerRealHttp, ARefusedConnectionIsUnreachable) {
  // Asks for a port that is free at that moment, so the connection is refused quickly and the test
  // need not wait for a timeout.
  Start("http://127.0.0.1:" + std::to_string(TestSupport::FreeLoopbackTcpPort()) + "/");
  ASSERT_TRUE(StepUntilChecked());
  EXPECT_EQ(network->GetState(), ENetworkState::Error);
  EXPECT_TRUE(world.LogSink->Contains(Engine::LogLevel::Info, "Current network aviability status: False"));
}

}  // namespace
