// The map's pack check over the real pack services: pack 2 downloaded from a real HTTP server on
// 127.0.0.1, the reachability check asking that server, the free space read from a disk the test sets.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "map/Buttons/LevelPackCheck.h"
#include "platform/net/CurlHttp.h"
#include "platform/net/HttpPolling.h"
#include "platform/storage/FakeDiskSpace.h"
#include "services/FreeSpaceManager/FreeSpaceManager.h"
#include "services/NetworkManager/NetworkManager.h"
#include "services/NetworkManager/Signals/NetworkForceCheckSignal.h"
#include "services/PackManager/PackManager.h"
#include "tests/map/RecordingWindowManager.h"
#include "tests/platform/net/LoopbackHttpServer.h"
#include "tests/services/PackTestSupport.h"

namespace {

using namespace PackTest;
using Game::UI::Buttons::LevelPackCheck;

// The device knows pack 1; the server (when it is up) holds pack 2 and every checksum file.
struct PackCheckWorld : PackWorld {
  TestSupport::LoopbackHttpServer Server;
  Net::CurlHttp Curl;
  // Built from Curl, so it has to stay declared after it: members are initialised in the order of
  // their declaration.
  Net::HttpPolling CurlPolling{*engine, Curl};
  Storage::FakeDiskSpace Disk{1024};
  std::unique_ptr<Game::Managers::NetworkManager::NetworkManager> Network;
  std::unique_ptr<Game::Managers::FreeSpaceManager::FreeSpaceManager> Space;
  std::unique_ptr<Game::Managers::PackManager::PackManager> Packs;
  MapTest::RecordingWindowManager Shown{World()};
  std::unique_ptr<LevelPackCheck> Check;
  PackFiles Pack2 = MakePack(2, LevelsOf(2));

  // `online`: the reachability check and the downloads ask the server, else a port where nothing
  // listens. `pack2` is served only when given.
  explicit PackCheckWorld(bool online) : IsOnline(online) {
    Bus.DeclareSignal<Game::Managers::NetworkManager::Signals::NetworkForceCheckSignal>();
    const std::string folder = "bucket/1.0/Windows/";
    for (const PackFiles* p : {&Pack1, &Pack2})
      Server.AddFile(folder + "levelpack" + std::to_string(p->Number) + "_checksum", p->ChecksumText());
    // Packs 3 and 4 answer with an empty checksum file and have no data on the server, so their
    // checks get a reply without offering a download.
    Server.AddFile(folder + "levelpack3_checksum", "");
    Server.AddFile(folder + "levelpack4_checksum", "");
    Server.AddFile(folder + "levelpack2", Pack2.Scenes);
    Server.AddFile(folder + "levelpack2_settings", Pack2.Settings);
    Server.AddFile("bucket/index.html", "content server");
    if (!Server.Start().empty()) ADD_FAILURE() << Server.Start();
    // The server runs in both modes, and offline merely means that the address points at another
    // port. Connections there really fail, so the error path is the one of a real transfer.
    const std::string url =
        online ? Server.Url("/bucket/")
               : "http://127.0.0.1:" + std::to_string(TestSupport::FreeLoopbackTcpPort()) + "/bucket/";

    Network = std::make_unique<Game::Managers::NetworkManager::NetworkManager>(url, Curl, *Async, *Manager, Windows, Bus,
                                                                               engine->Time(), engine->Log());
    Space = std::make_unique<Game::Managers::FreeSpaceManager::FreeSpaceManager>(Disk, Bus, *Manager, Windows,
                                                                                 engine->Log());
    // The network manager gets its late tick from this hook. Without it nothing here would drive
    // its checks, and Settled would wait in vain.
    EveryLateTick([this] { Network->LateTick(); });
    // The loaders get a question to ask, not an answer: the state is read at each call, so they
    // notice when the first reachability check succeeds.
    auto network = [this] { return Network->IsNetworkAviability(); };
    Verificator = std::make_unique<LevelPackVerificator>(Version, 4, url, "Windows", Curl, *Async, network, engine->Log());
    Online = std::make_unique<PackLoaderOnlineService>(*Place, Curl, *Async, network,
                                                       [this] { return Space->IsAviabilityFreeSpace(); }, Bus, url,
                                                       Version, *Verificator);
    Offline = std::make_unique<PackLoaderOfflineService>(*Place, false, *Async, *Online, *Verificator, Bus);
    Collector = std::make_unique<LevelPacksCollector>(*Place, *Verificator, *Online, *Offline, Saves, Bus, 4, 30, Version);
    Verificator->Initialize();
    Collector->Initialize();
    Packs = std::make_unique<Game::Managers::PackManager::PackManager>(*Online, *Offline, Bus, *Collector);
    // The check shows its windows through the recorder, while the network and space managers were
    // given Windows. Shown therefore holds what the check itself asked for and nothing those
    // managers open.
    Check = std::make_unique<LevelPackCheck>(*Packs, *Network, *Space, Shown);
  }
  // Runs before any member is destroyed, so the network manager is shut down while the transfer
  // client and the server still exist.
  ~PackCheckWorld() { Network->Dispose(); }

  // Real transfers: each frame gives them a moment.
  template <typename F>
  bool RunUntil(F done, int frames = 3000) {
    // The condition is tested before each frame and once more after the last, so a condition that
    // already holds costs no frame and one met in the final frame still counts.
    for (int i = 0; i < frames && !done(); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
      Step();
    }
    return done();
  }
  // Pack 1 read from the device and the first reachability check answered (online: the server
  // found; offline: some frames of failed checks).
  bool Settled() {
    return RunUntil([this] {
      // The minimum of 8 frames applies in both modes. Offline, the error state has to be reached
      // and more than 20 frames must have passed, so the tests do not start on a state that is
      // still undecided.
      if (Offline->IsLoading() || Frame() < 8) return false;
      return IsOnline ? Network->IsNetworkAviability()
                     : Network->GetState() == Game::Managers::NetworkManager::ENetworkState::Error && Frame() > 20;
    });
  }
  bool IsOnline = true;
};

TEST(LevelPackCheck, ALevelOfAPackOnTheDeviceStartsAtOnceAndOneNoPackHoldsIsComingSoon) {
  PackCheckWorld world(true);
  ASSERT_TRUE(world.Settled());
  ASSERT_TRUE(world.Network->IsNetworkAviability());
  struct Case {
    int Level;
    bool Starts;
    std::vector<std::string> Windows;
  };
  // Levels 0 and 29 start, yet 5, which lies between them, is coming soon: a number inside a
  // pack's range is not enough. Negative and very high numbers are answered in the same way.
  const Case cases[] = {
      {0, true, {}},
      {29, true, {}},
      {5, false, {"ComingSoonWindow"}},
      {120, false, {"ComingSoonWindow"}},
      {-1, false, {"ComingSoonWindow"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Level);
    world.Shown.ShownWindows.clear();
    EXPECT_EQ(world.Check->EnsureOnDevice(c.Level), c.Starts);
    EXPECT_EQ(world.Shown.Names(), c.Windows);
  }
  EXPECT_EQ(world.Server.RequestCount("bucket/1.0/Windows/levelpack2"), 0) << "nothing asked for pack 2";
}

TEST(LevelPackCheck, OnlineWithRoomThePackWindowFollowsTheDownloadUntilTheLevelStarts) {
  PackCheckWorld world(true);
  ASSERT_TRUE(world.Settled());
  ASSERT_TRUE(world.Network->IsNetworkAviability());
  EXPECT_FALSE(world.Check->IsOnDevice(30));

  // A false return does not mean that nothing happened: the level cannot start yet, but the
  // download is under way and the window follows it.
  EXPECT_FALSE(world.Check->EnsureOnDevice(30));
  EXPECT_EQ(world.Shown.Names(), std::vector<std::string>{"LoadingPackWindow"});
  // Level 31 belongs to the same pack. The tap shows the window again but must not start a second
  // transfer, which the request count at the end confirms.
  EXPECT_FALSE(world.Check->EnsureOnDevice(31)) << "a second tap while the pack comes";
  EXPECT_EQ(world.Shown.Names(), (std::vector<std::string>{"LoadingPackWindow", "LoadingPackWindow"}));

  // Two entries mean pack 1, read from the device, and pack 2, now downloaded.
  ASSERT_TRUE(world.RunUntil([&] { return world.Loaded.size() == 2; }));
  world.Shown.ShownWindows.clear();
  EXPECT_TRUE(world.Check->IsOnDevice(30));
  // Another level than the one tapped: the download brings the whole pack, levels 30 to 59.
  EXPECT_TRUE(world.Check->EnsureOnDevice(59));
  EXPECT_TRUE(world.Shown.Names().empty());
  EXPECT_EQ(world.Server.RequestCount("bucket/1.0/Windows/levelpack2"), 1) << "fetched once";
}

TEST(LevelPackCheck, OfflineOrShortOfSpaceEveryTapSaysWhyAndNotThatThePackIsComing) {
  struct Case {
    const char* Name;
    bool Online;
    std::optional<int64_t> FreeMegabytes;
    std::string Window;
    std::vector<std::string> Texts;
  };
  // When both reasons apply the network error comes first, as the second case shows. The space
  // error passes its own two texts to a generic window.
  const Case cases[] = {
      {"offline", false, 1024, "NetworkErrorWindow", {}},
      {"offline and short of space", false, 5, "NetworkErrorWindow", {}},
      {"short of space", true, 10, "GenericErrorWindow", {"ui.window.spaceerror.ok", "ui.window.spaceerror.header"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    PackCheckWorld world(c.Online);
    // Set before the first frames run, so no check sees the default of 1024.
    world.Disk.SetFreeMegabytes(c.FreeMegabytes);
    ASSERT_TRUE(world.Settled());
    ASSERT_EQ(world.Network->IsNetworkAviability(), c.Online);
    // Repeated taps must each give the reason again. The first refusal must not leave a state in
    // which the next tap claims that the pack is loading.
    for (int tap = 0; tap < 3; ++tap) {
      SCOPED_TRACE(tap);
      world.Shown.ShownWindows.clear();
      EXPECT_FALSE(world.Check->EnsureOnDevice(30));
      EXPECT_EQ(world.Shown.Names(), std::vector<std::string>{c.Window});
      EXPECT_EQ(world.Shown.LastTexts(), c.Texts);
      // These frames give a download started by mistake the time to reach the server, where the
      // count below would reveal it.
      world.Step(4);
    }
    EXPECT_EQ(world.Server.RequestCount("bucket/1.0/Windows/levelpack2"), 0) << "the download waits";
    EXPECT_FALSE(world.Check->IsOnDevice(30));
  }
}

TEST(LevelPackCheck, RoomMadeOnTheDeviceLetsTheWaitingDownloadFinish) {
  PackCheckWorld world(true);
  world.Disk.SetFreeMegabytes(3);
  ASSERT_TRUE(world.Settled());
  // The tap is refused for lack of space, at 3 megabytes free. The level stays unavailable until
  // room is made.
  EXPECT_FALSE(world.Check->EnsureOnDevice(30));
  EXPECT_EQ(world.Shown.Names(), std::vector<std::string>{"GenericErrorWindow"});
  world.Step(10);
  world.Disk.SetFreeMegabytes(500);
  world.Shown.ShownWindows.clear();
  // Still false, because room alone does not bring the pack. Only the window changes, from the
  // error to the loading one, and the level starts once IsOnDevice holds.
  EXPECT_FALSE(world.Check->EnsureOnDevice(30));
  EXPECT_EQ(world.Shown.Names(), std::vector<std::string>{"LoadingPackWindow"}) << "now the pack is on its way";
  ASSERT_TRUE(world.RunUntil([&] { return world.Check->IsOnDevice(30); }));
  EXPECT_TRUE(world.Check->EnsureOnDevice(30));
}

}  // namespace
