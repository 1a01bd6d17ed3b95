// The network error window over the real reachability service of the packaged game, offline: it
// asks for a check when shown and closes itself once a check has found the server.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "frame/Localization/LocalizationSystem.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "tests/windows/PackagedMenuKit.h"
#include "windows/NetworkErrorWindow/NetworkErrorWindow.h"

namespace {

using Game::UI::Windows::NetworkErrorWindow::NetworkErrorWindow;
using WindowsTest::PackagedMenuKit;

// Adds short cuts for the window, its texts and the number of server checks to the packaged menu.
// Window() looks the window up on each call, so the world must have booted before it is used.
struct NetworkKit : PackagedMenuKit {
  NetworkErrorWindow& Window() { return World->Windows().GetWindow<NetworkErrorWindow>(); }
  // Counts the requests to the checked address among those recorded since the start. The number
  // only grows, so a test compares it with a count taken earlier.
  long Checks() {
    const auto& asked = World->http.Requested();
    return std::count(asked.begin(), asked.end(), std::string(Url));
  }
  std::string Text(const char* path) { return Window().GetGameObject().Find(path)->Get<UI::Text>()->GetText(); }
  std::string Localized(const char* key) { return World->Resolve<Game::Localization::LocalizationSystem>()._(key); }
};

TEST(NetworkErrorWindow, ShownWhileTheServerIsAwayItChecksAtOnceStaysAndClosesOnceACheckFindsIt) {
  NetworkKit kit;
  ASSERT_TRUE(kit.Ready());
  auto& window = kit.Window();
  ASSERT_FALSE(window.GetGameObject().ActiveSelf()) << "hidden from the start";
  ASSERT_FALSE(kit.Network().IsNetworkAviability());
  const long checksBefore = kit.Checks();
  kit.World->Windows().Show<NetworkErrorWindow>();
  EXPECT_TRUE(window.IsShowing());
  EXPECT_TRUE(kit.IsOpen(window));
  const auto& siblings = window.GetGameObject().Parent()->Children();
  // Later children are drawn over earlier ones, so the last place in the parent's list puts the
  // notice on top.
  EXPECT_EQ(siblings.back(), &window.GetGameObject()) << "drawn above the other windows";
  EXPECT_EQ(kit.Text("Panel/Header"), kit.Localized("ui.window.networkerror.header"));
  EXPECT_EQ(kit.Text("Panel/Warning"), kit.Localized("ui.window.networkerror.warning"));
  EXPECT_EQ(kit.Text("Panel/OkButton/Text"), kit.Localized("ui.window.networkerror.ok"));
  // A few frames are enough for the request to go out, far fewer than the regular wait between
  // checks, so the one extra request must come from the showing.
  kit.World->Step(3);
  EXPECT_EQ(kit.Checks(), checksBefore + 1) << "the failed last check is run again now, not after its 30 s";

  kit.World->Step(PackagedMenuKit::FramesOf(2));
  EXPECT_TRUE(window.IsShowing()) << "no answer yet: it waits for the player or the server";

  ASSERT_TRUE(kit.BringNetworkBack());
  kit.World->Step();
  EXPECT_FALSE(kit.IsOpen(window)) << "closed in the frame the server is back";
  // The fade-out is given its 0.2 s and one frame more, so that its last step has surely run.
  kit.World->Step(PackagedMenuKit::FramesOf(0.2) + 1);
  EXPECT_FALSE(window.IsShowing());
  EXPECT_FALSE(window.GetGameObject().ActiveSelf()) << "its own checks during the fade-out end it, not prolong it";
  // Another second passes to see that nothing brings the window back after it has closed.
  kit.World->Step(PackagedMenuKit::FramesOf(1));
  EXPECT_FALSE(window.GetGameObject().ActiveSelf());
}

// The server is back before the window is shown. Show still lists it as open, and the first frame
// afterwards closes it.
TEST(NetworkErrorWindow, ShownWhileTheServerCanBeReachedItClosesOnTheNextFrame) {
  NetworkKit kit;
  ASSERT_TRUE(kit.Ready());
  ASSERT_TRUE(kit.BringNetworkBack());
  auto& window = kit.Window();
  kit.World->Windows().Show<NetworkErrorWindow>();
  ASSERT_TRUE(kit.IsOpen(window));
  kit.World->Step();
  EXPECT_FALSE(kit.IsOpen(window));
  kit.World->Step(PackagedMenuKit::FramesOf(0.2) + 1);
  EXPECT_FALSE(window.GetGameObject().ActiveSelf());
}

TEST(NetworkErrorWindow, OkClosesItThroughTheWindowManagerWhileTheServerStaysAway) {
  NetworkKit kit;
  ASSERT_TRUE(kit.Ready());
  auto& window = kit.Window();
  kit.World->Windows().Show<NetworkErrorWindow>();
  kit.World->Step(PackagedMenuKit::FramesOf(0.3));
  window.GetGameObject().Find("Panel/OkButton")->Get<UI::Button>()->Click();
  // The window leaves the open list at the click, while IsShowing stays true until the fade-out
  // has ended; the two must not be taken for the same state.
  EXPECT_FALSE(kit.IsOpen(window));
  EXPECT_TRUE(window.IsShowing()) << "fading out";
  kit.World->Step(PackagedMenuKit::FramesOf(0.2) + 1);
  EXPECT_FALSE(window.GetGameObject().ActiveSelf());
  // The server is still away, so it was the button that closed the window and not a successful
  // check.
  EXPECT_FALSE(kit.Network().IsNetworkAviability());
}

}  // namespace
