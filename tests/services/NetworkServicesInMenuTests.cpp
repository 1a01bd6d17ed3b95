/*
 * Boots the game to its menu and runs four network-related services there against a fake network,
 * a fake disk and a recording window opener. SetUp looks the installers up by type name from a
 * JSON list, installs them into a child scope that already holds the fakes, then initializes that
 * scope. The tests resolve services from the scope, or fire signals on the world's bus, and read
 * the effects back from the fakes and the log. The last test calls one installer factory directly
 * with a bad setting.
 */
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>

#include "frame/Async/AsyncManager.h"
#include "platform/context/ContextSystem.h"
#include "platform/context/InstallerRegistry.h"
#include "platform/di/Container.h"
#include "platform/di/Installer.h"
#include "platform/net/FakeHttp.h"
#include "platform/net/FakeUdp.h"
#include "platform/net/HttpPolling.h"
#include "platform/storage/FakeDiskSpace.h"
#include "services/FreeSpaceManager/FreeSpaceManager.h"
#include "services/FreeSpaceManager/Signals/SpaceErrorSignal.h"
#include "services/NetworkManager/NetworkManager.h"
#include "services/NetworkManager/Signals/NetworkErrorSignal.h"
#include "services/NetworkRegistration.h"
#include "services/NetworkTimeManager/NetworkTimeManager.h"
#include "services/ResourceGuard/ResourceGuard.h"
#include "tests/frame/FrameTestWorld.h"
#include "tests/services/ServicesTestSupport.h"

namespace {

using Game::Managers::FreeSpaceManager::FreeSpaceManager;
using Game::Managers::NetworkManager::NetworkManager;
using Game::Managers::NetworkTimeManager::NetworkTimeManager;
using Game::Managers::ResourceGuard::ResourceGuard;

// The booted game in its menu, with the network services installed by their authored names into
// a scope under the application's, as a scene would list them.
class NetworkServicesInMenu : public testing::Test {
 protected:
  void SetUp() override {
    world.BootToMenu();
    // A fatal assertion leaves only the function it stands in, so a failed boot would otherwise
    // carry on here with a half-built world.
    if (HasFatalFailure()) return;
    Game::RegisterNetworkServices(world.installers);
    polling = std::make_unique<Net::HttpPolling>(*world.engine, http);
    udp.AddHost("time.test", Net::Ipv4Address::Loopback());

    scope = world.App().CreateChild();
    // The fakes are bound before anything is installed, so the services find them whether they
    // resolve at install or at initialization.
    scope->Bind<Net::IHttp>().FromInstance(http);
    scope->Bind<Net::IUdp>().FromInstance(udp);
    scope->Bind<Storage::IDiskSpace>().FromInstance(disk);
    scope->Bind<Game::Managers::Interfaces::IErrorWindowOpener>().FromInstance(windows);
    Context::InstallContext context{*world.engine, *world.contexts, *scope, {}, nullptr, false, 0};
    const nlohmann::json authored = nlohmann::json::parse(R"([
      {"type": "NetworkManagerInstaller", "settings": {"UrlPackServer": "http://content.test/packs/"}},
      {"type": "FreeSpaceManagerInstaller"},
      {"type": "NetworkTimeManagerInstaller", "settings": {"TimeServerHost": "time.test", "TimeServerPort": 1123}},
      {"type": "ResourceGuardInstaller"}
    ])");
    for (const auto& entry : authored) {
      const auto* factory = world.installers.Find(entry["type"].get<std::string>());
      ASSERT_NE(factory, nullptr) << entry["type"];
      // An entry without "settings", such as FreeSpaceManagerInstaller, gets an empty object
      // instead of an exception for the missing key.
      auto installer = (*factory)(entry.value("settings", nlohmann::json::object()), context);
      scope->Install(*installer);
    }
    scope->Initialize();
  }
  void TearDown() override {
    // TearDown runs even when SetUp stopped early, and after a failed boot there is no scope yet.
    if (scope) scope->Dispose();
  }

  // Members are destroyed in reverse order: the scope goes first, then the polling, and only then
  // the fakes and the world they were given by reference.
  FrameTest::FrameTestWorld world;
  Net::FakeHttp http;
  Net::FakeUdp udp;
  Storage::FakeDiskSpace disk{3};
  ServicesTest::RecordingWindowOpener windows;
  std::unique_ptr<Net::HttpPolling> polling;
  std::unique_ptr<DI::Container> scope;
};

TEST_F(NetworkServicesInMenu, TheInstallersBindTheirServicesWithTheAuthoredSettings) {
  auto& network = scope->Resolve<NetworkManager>();
  EXPECT_EQ(network.Url(), "http://content.test/packs/");
  scope->LateTick();
  ASSERT_EQ(http.Requested().size(), 1u) << "the first late tick checks the authored address";
  EXPECT_EQ(http.Requested()[0], "http://content.test/packs/");

  // The fixture sets no responder on the fake UDP, so the query gets no answer and the time stays
  // untrusted.
  EXPECT_FALSE(scope->Resolve<NetworkTimeManager>().IsTrustedTime()) << "the time server stays silent";
  ASSERT_EQ(udp.Lookups().size(), 1u) << "the authored time server is asked once, at initialisation";
  EXPECT_EQ(udp.Lookups()[0], "time.test");
  ASSERT_EQ(udp.Sent().size(), 1u);
  EXPECT_EQ(udp.Sent()[0].Port, 1123);

  // The fake disk was built with 3, the same figure the log line reports, and that is too little
  // for the check.
  EXPECT_FALSE(scope->Resolve<FreeSpaceManager>().IsAviabilityFreeSpace());
  EXPECT_TRUE(world.Log->Contains(Engine::LogLevel::Info, "Available free space on device: 3 mb"));

  auto& guard = scope->Resolve<ResourceGuard>();
  EXPECT_EQ(guard.GetGameObject().Name(), "ResourceGuard");
  EXPECT_EQ(guard.GetGameObject().Scene(), Engine::World::PersistentScene);
}

TEST_F(NetworkServicesInMenu, ErrorsInTheMenuOpenTheirWindows) {
  auto& bus = world.Bus();
  // No tick runs between firing and checking, so the handlers must do their work inside Fire.
  bus.Fire(Game::Managers::NetworkManager::Signals::NetworkErrorSignal{});
  EXPECT_EQ(windows.NetworkErrorShown, 1);
  EXPECT_FALSE(scope->Resolve<NetworkManager>().IsNetworkAviability());

  bus.Fire(Game::Managers::FreeSpaceManager::Signals::SpaceErrorSignal{});
  ASSERT_EQ(windows.GenericErrorArgs.size(), 1u);
  const auto& args = windows.GenericErrorArgs[0];
  ASSERT_EQ(args.size(), 2u);
  // any_cast needs the exact stored type: an argument passed as a const char* would throw here,
  // not compare equal.
  EXPECT_EQ(std::any_cast<std::string>(args[0]), "ui.window.spaceerror.ok");
  EXPECT_EQ(std::any_cast<std::string>(args[1]), "ui.window.spaceerror.header");
  EXPECT_TRUE(world.Log->Contains(Engine::LogLevel::Info, "Need free space on device"));
}

TEST_F(NetworkServicesInMenu, AnAuthoredPortOutOfRangeNamesTheField) {
  const auto* factory = world.installers.Find("NetworkTimeManagerInstaller");
  ASSERT_NE(factory, nullptr);
  // The factory itself has to refuse the value, since nothing is installed here: 70000 lies above
  // 65535, the highest UDP port.
  Context::InstallContext context{*world.engine, *world.contexts, *scope, {}, nullptr, false, 0};
  try {
    (*factory)(nlohmann::json{{"TimeServerPort", 70000}}, context);
    ADD_FAILURE() << "a port of 70000 was taken";
  } catch (const std::exception& e) {
    // The message must carry the JSON key, so that whoever wrote the settings can tell which one
    // to correct.
    EXPECT_NE(std::string(e.what()).find("TimeServerPort"), std::string::npos) << e.what();
  }
}

}  // namespace
