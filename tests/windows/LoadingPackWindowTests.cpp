// The pack window over the real pack manager of the packaged game, pack 2 coming from the scripted
// content server: its bar, its progress, and how it closes while the download goes on.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "services/FreeSpaceManager/Signals/SpaceErrorSignal.h"
#include "services/NetworkManager/Signals/NetworkErrorSignal.h"
#include "services/PackManager/PackManager.h"
#include "services/SaveManager/ISaveManager.h"
#include "services/SaveManager/ISaveStorage.h"
#include "tests/windows/PackagedMenuKit.h"
#include "windows/LoadingPackWindow/LoadingPackWindow.h"

namespace {

using Game::Managers::PackManager::PackManager;
using Game::UI::Windows::LoadingPackWindow::LoadingPackWindow;
using WindowsTest::PackagedMenuKit;

// The profile plays level 15, of pack 2, whose bundle arrives only when the test lets it.
struct PackKit : PackagedMenuKit {
  // Without a ready kit there may be no World to use, so the constructor returns early and each
  // test asserts Ready() first. The bundle is held before any download can start, so it cannot
  // arrive ahead of the test.
  PackKit() {
    if (!Ready()) return;
    World->Resolve<Game::Managers::SaveManager::ISaveManager>().GetActiveStorage()->SetCurrentLevel(15);
    if (!BringNetworkBack()) ADD_FAILURE() << "the server was not found";
    ServePacks();
    World->http.Hold(PackFileUrl("levelpack2"));
  }
  LoadingPackWindow& Window() { return World->Windows().GetWindow<LoadingPackWindow>(); }
  PackManager& Packs() { return World->Resolve<PackManager>(); }
  // Starts pack 2 and steps until its bundle is on its way.
  bool StartDownload() {
    // The request alone does not mean a download is running, so frames are stepped until the
    // manager reports one; false means it did not within 60 frames.
    Packs().TryLoadLevelPack(15);
    return World->RunUntil([&] { return Packs().IsLoadingLevelPack(); }, 60);
  }
  // Closing ends with the object inactive, after a fade. The wait allows 0.2 s plus three spare
  // frames, then also requires that the window no longer counts as open.
  bool Closed() {
    return World->RunUntil([&] { return !Window().GetGameObject().ActiveSelf(); }, FramesOf(0.2) + 3) &&
           !IsOpen(Window());
  }
};

TEST(LoadingPackWindow, ShowsTheDownloadsProgressEachFrameAndClosesWhenThePackArrives) {
  PackKit kit;
  ASSERT_TRUE(kit.Ready());
  ASSERT_TRUE(kit.StartDownload());
  auto& http = kit.World->http;
  // Reported before Show, so the window opens on a download that already has a quarter of its
  // bytes, 25 of 100.
  http.Progress(PackagedMenuKit::PackFileUrl("levelpack2"), 25, 100);
  kit.World->Windows().Show<LoadingPackWindow>();
  auto& window = kit.Window();
  EXPECT_TRUE(window.ProgressBar().Enabled()) << "a download was under way at Show";
  kit.World->Step(3);
  // The bar must match the manager's own figure, and that figure must be near the server's ratio;
  // the second check leaves 0.01 of slack.
  EXPECT_FLOAT_EQ(window.ProgressBar().FillAmount(), kit.Packs().GetDownloadProgress());
  EXPECT_NEAR(window.ProgressBar().FillAmount(), 0.25f, 0.01f);
  http.Progress(PackagedMenuKit::PackFileUrl("levelpack2"), 80, 100);
  kit.World->Step(2);
  EXPECT_NEAR(window.ProgressBar().FillAmount(), 0.8f, 0.01f);
  EXPECT_TRUE(kit.IsOpen(window));

  http.Release(PackagedMenuKit::PackFileUrl("levelpack2"));
  // Releasing the bundle does not finish the pack at once, so the manager is given up to 300
  // frames before the window is expected to close.
  ASSERT_TRUE(kit.World->RunUntil([&] { return kit.Packs().IsLoadedCurrentLevelPack(); }, 300));
  EXPECT_TRUE(kit.Closed()) << "the pack of the current level is in";
}

TEST(LoadingPackWindow, CancelAndRestoreCloseItWhileTheDownloadGoesOn) {
  for (const char* button : {"Panel/CancelButton", "Panel/RestoreButton"}) {
    SCOPED_TRACE(button);
    // Each button gets a game of its own, because by the end of a pass the pack is loaded and no
    // download is left to cancel.
    PackKit kit;
    ASSERT_TRUE(kit.Ready());
    ASSERT_TRUE(kit.StartDownload());
    kit.World->Windows().Show<LoadingPackWindow>();
    kit.World->Step(2);
    kit.Window().GetGameObject().Find(button)->Get<UI::Button>()->Click();
    EXPECT_TRUE(kit.Closed());
    EXPECT_TRUE(kit.Packs().IsLoadingLevelPack()) << "closing the window stops no download";
    // The bundle is released after the window has closed, which shows that the download really
    // runs to its end without it.
    kit.World->http.Release(PackagedMenuKit::PackFileUrl("levelpack2"));
    EXPECT_TRUE(kit.World->RunUntil([&] { return kit.Packs().IsLoadedCurrentLevelPack(); }, 300));
    EXPECT_FALSE(kit.Window().GetGameObject().ActiveSelf()) << "the pack's arrival opens nothing";
  }
}

TEST(LoadingPackWindow, AFailedDownloadClosesItForEitherReason) {
  struct Case {
    const char* Name;
    // A plain function pointer is enough, since the lambdas below capture nothing and get the bus
    // as an argument.
    void (*Fire)(DI::SignalBus&);
  };
  const Case cases[] = {
      {"network", [](DI::SignalBus& bus) { bus.Fire(Game::Managers::NetworkManager::Signals::NetworkErrorSignal{}); }},
      {"space", [](DI::SignalBus& bus) { bus.Fire(Game::Managers::FreeSpaceManager::Signals::SpaceErrorSignal{}); }}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    PackKit kit;
    ASSERT_TRUE(kit.Ready());
    ASSERT_TRUE(kit.StartDownload());
    kit.World->Windows().Show<LoadingPackWindow>();
    kit.World->Step(2);
    // The error is fired on the bus while the bundle is still held, so it is the signal that
    // closes the window and not an arriving pack.
    c.Fire(kit.World->Bus());
    // No frame has run since the signal: the window stops counting as open at once, while its
    // object stays active until the fade ends, which Closed() waits for.
    EXPECT_FALSE(kit.IsOpen(kit.Window()));
    EXPECT_TRUE(kit.Closed());
  }
}

TEST(LoadingPackWindow, ShownWithNoDownloadUnderWayItKeepsItsBarHiddenEvenWhenOneStartsLater) {
  PackKit kit;
  ASSERT_TRUE(kit.Ready());
  ASSERT_FALSE(kit.Packs().IsLoadingLevelPack());
  kit.World->Windows().Show<LoadingPackWindow>();
  auto& window = kit.Window();
  EXPECT_FALSE(window.ProgressBar().Enabled());
  // The download begins after Show. Whether the bar is visible was settled at Show, so five frames
  // of a running download must not bring it up.
  ASSERT_TRUE(kit.StartDownload());
  kit.World->Step(5);
  EXPECT_TRUE(kit.IsOpen(window));
  EXPECT_FALSE(window.ProgressBar().Enabled());
}

TEST(LoadingPackWindow, ShownWhenTheCurrentLevelsPackIsAlreadyHereItClosesOnTheNextFrame) {
  // The plain kit is used instead of PackKit, which would move the profile to level 15 and a pack
  // that has not arrived.
  PackagedMenuKit kit;
  ASSERT_TRUE(kit.Ready());
  auto& window = kit.World->Windows().GetWindow<LoadingPackWindow>();
  ASSERT_TRUE(kit.World->Resolve<PackManager>().IsLoadedCurrentLevelPack()) << "level 0, of pack 1";
  kit.World->Windows().Show<LoadingPackWindow>();
  // One frame is enough for the window to notice the pack and stop being open; the object goes
  // inactive later, once the 0.2 s fade has run, so that is checked after more steps.
  kit.World->Step();
  EXPECT_FALSE(kit.IsOpen(window));
  kit.World->Step(PackagedMenuKit::FramesOf(0.2) + 2);
  EXPECT_FALSE(window.GetGameObject().ActiveSelf());
}

}  // namespace
