// Developer mode's download of every pack, on the packaged game with the scripted content server.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "frame/DevModeManager/Signals/DevModeChangedSignal.h"
#include "frame/Localization/LocalizationSystem.h"
#include "map/Buttons/UIAllPackLoadButton.h"
#include "platform/ui/Text.h"
#include "services/PackManager/PackManager.h"
#include "tests/map/LaunchButtonsKit.h"
#include "windows/GenericErrorWindow/GenericErrorWindow.h"

namespace {

using Game::UI::Buttons::UIAllPackLoadButton;
using MapTest::LaunchButtonsKit;
using DevModeChangedSignal = Game::Helpers::DevModeManager::Signals::DevModeChangedSignal;

// Button is null until Placed() has returned true, and Shown() follows it unchecked, so each test
// asserts Placed() first.
struct AllPacksKit : LaunchButtonsKit {
  UIAllPackLoadButton* Button = nullptr;
  bool Placed() {
    if (!Ready()) return false;
    Button = &Part<UIAllPackLoadButton>(Place("MapLaunchButtons"), "AllPackLoadButton");
    return true;
  }
  bool Shown() const { return Button->GetGameObject().ActiveSelf(); }
  Game::Managers::PackManager::PackManager& Packs() { return World->Resolve<Game::Managers::PackManager::PackManager>(); }
};

TEST(UIAllPackLoadButton, ShowsInDeveloperModeWhileAPackIsNeitherOnTheDeviceNorOnItsWay) {
  AllPacksKit kit;
  ASSERT_TRUE(kit.Placed());
  EXPECT_EQ(kit.Button->Text()->GetText(),
            kit.World->Resolve<Game::Localization::LocalizationSystem>()._(UIAllPackLoadButton::Localkit));
  EXPECT_FALSE(kit.Shown()) << "developer mode is off at first";
  // With all the packs already in, the signal below would have no reason to show the button.
  ASSERT_FALSE(kit.Packs().IsLoadedAllLevelPacks());
  kit.World->Bus().Fire(DevModeChangedSignal{true});
  EXPECT_TRUE(kit.Shown());
  kit.World->Bus().Fire(DevModeChangedSignal{false});
  EXPECT_FALSE(kit.Shown());
}

TEST(UIAllPackLoadButton, OfflineOrShortOfSpaceAPressSaysWhyAndTheButtonStays) {
  struct Case {
    const char* Name;
    bool Online;
    std::optional<int64_t> FreeMegabytes;
    const char* Window;
  };
  // Each row breaks one condition and keeps the other: offline with plenty of space, then online
  // with only 10 megabytes. The window that opens therefore tells which of the two was noticed.
  const Case cases[] = {
      {"offline", false, 1024, "NetworkErrorWindow"},
      {"short of space", true, 10, "GenericErrorWindow"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    AllPacksKit kit;
    ASSERT_TRUE(kit.Placed());
    kit.World->disk.SetFreeMegabytes(c.FreeMegabytes);
    // A new kit starts without a network, which the offline row relies on; only the other row
    // connects.
    if (c.Online) {
      ASSERT_TRUE(kit.BringNetworkBack());
    }
    // Developer mode comes on before the press, as the button is hidden without it.
    kit.World->Bus().Fire(DevModeChangedSignal{true});
    LaunchButtonsKit::Click(*kit.Button);
    EXPECT_EQ(kit.OpenWindows().size(), 1u);
    EXPECT_TRUE(kit.IsOpen(c.Window));
    EXPECT_TRUE(kit.Shown());
    EXPECT_FALSE(kit.Packs().IsLoadingAllLevelPacks()) << "nothing asked for";
    // The generic window can carry any message, so its name alone does not say why it opened. Its
    // text has to be the one about space.
    if (c.Online) {
      auto& window = kit.World->Windows().GetWindow<Game::UI::Windows::GenericErrorWindow::GenericErrorWindow>();
      auto& texts = kit.World->Resolve<Game::Localization::LocalizationSystem>();
      EXPECT_EQ(window.Message().GetText(), texts._("ui.window.spaceerror.header"));
    }
  }
}

TEST(UIAllPackLoadButton, OnlineWithRoomAPressFetchesEveryPackAndTheButtonStaysHiddenOnceTheyAreIn) {
  AllPacksKit kit;
  ASSERT_TRUE(kit.Placed());
  ASSERT_TRUE(kit.BringNetworkBack());
  // The server is given its packs before the press, because the press starts the download.
  kit.ServePacks();
  kit.World->Bus().Fire(DevModeChangedSignal{true});
  ASSERT_TRUE(kit.Shown());
  LaunchButtonsKit::Click(*kit.Button);
  EXPECT_TRUE(kit.OpenWindows().empty());
  // Read before any further frame is run: the press itself has to start the loading and hide the
  // button.
  EXPECT_TRUE(kit.Packs().IsLoadingAllLevelPacks());
  EXPECT_FALSE(kit.Shown()) << "hidden while the packs come";
  // Runs the game until the packs are in and gives up at the limit of 900, so a stuck download
  // fails the test and does not hang it.
  ASSERT_TRUE(kit.World->RunUntil([&] { return kit.Packs().IsLoadedAllLevelPacks(); }, 900));
  // Developer mode is still on, so it is the finished download that keeps the button away.
  EXPECT_FALSE(kit.Shown());
}

}  // namespace
