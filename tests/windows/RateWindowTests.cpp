// The rate prompt of the booted game over the real rate manager, analytics files, async manager and
// link opener: the star row, the rating it sends, the store page, the thanks, and Later.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "rules/RateManager/RateManager.h"
#include "tests/windows/NoticeWindowsKit.h"
#include "windows/ErrorWindow/ErrorWindow.h"
#include "windows/RateWindow/RateStarButton.h"
#include "windows/RateWindow/RateWindow.h"

using Game::Managers::AudioManager::EUIAudioClip;
using Game::Managers::RateManager::RateManager;
using Game::UI::Windows::ErrorWindow::ErrorWindow;
using Game::UI::Windows::RateWindow::RateWindow;
using WindowsTest::NoticeWorld;

namespace {

// Compared as a whole with the opened link, so the path and the id in the query must both match.
constexpr const char* StorePage = "http://127.0.0.1:8642/store/?id=com.hearthvale.game";

struct RateKit : NoticeWorld {
  RateWindow& Rate() { return World.Windows().GetWindow<RateWindow>(); }
  ErrorWindow& Thanks() { return World.Windows().GetWindow<ErrorWindow>(); }
  RateManager& Rates() { return World.Resolve<RateManager>(); }
  std::vector<bool> Lit() {
    std::vector<bool> lit;
    for (auto* star : Rate().Stars()) lit.push_back(star->IsLit());
    return lit;
  }
  // FirstLit(2) is lit, lit, unlit, unlit, unlit. The row has five places, so k must lie between 0
  // and 5.
  static std::vector<bool> FirstLit(int k) {
    std::vector<bool> lit(5, false);
    for (int i = 0; i < k; ++i) lit[i] = true;
    return lit;
  }
  // Stars are numbered from 1 as the ratings are: TapStar(2) clicks the star at index 1, and 0 is
  // not allowed.
  void TapStar(int k) { Rate().Stars()[k - 1]->GetButton().Click(); }
  std::string Social() { return AnalyticsFile("social.jsonl"); }
};

}  // namespace

TEST(RateWindow, TheRowStartsUnlitShowLightsItAllAndTheUntouchedRowSendsFiveWithTheStorePageAndThanks) {
  RateKit kit;
  // A fatal assertion inside the kit's setup ends only the function it stands in, so the test has
  // to stop itself before using a half-made world.
  if (testing::Test::HasFatalFailure()) return;
  auto& rate = kit.Rate();
  ASSERT_EQ(rate.Stars().size(), 5u);
  EXPECT_EQ(kit.Lit(), RateKit::FirstLit(0)) << "every star starts unlit";
  EXPECT_FALSE(rate.GetGameObject().ActiveSelf());
  EXPECT_EQ(rate.Header().GetText(), kit.Text("ui.window.rate.header"));
  EXPECT_EQ(rate.NeverText().GetText(), kit.Text("ui.window.rate.never"));
  EXPECT_TRUE(rate.RateButton().Interactable()) << "authored so";

  // Switched on beforehand so that finding it off after Show proves the reset, not just the
  // starting value.
  rate.NeverToggle().SetIsOn(true);
  kit.World.Windows().Show<RateWindow>();
  EXPECT_FALSE(rate.NeverToggle().IsOn());
  EXPECT_EQ(kit.Lit(), RateKit::FirstLit(5));
  EXPECT_EQ(rate.CurrentRate(), 5);
  kit.StepSeconds(0.3);

  // Forgets the sounds of the opening, leaving only the rate button's click to compare.
  kit.Sounds.clear();
  rate.RateButton().Click();
  EXPECT_FALSE(kit.IsOpen(rate));
  EXPECT_TRUE(kit.Rates().IsRated());
  EXPECT_EQ(kit.World.links->OpenedLinks(), std::vector<std::string>{StorePage});
  EXPECT_EQ(kit.Sounds, std::vector<EUIAudioClip>{EUIAudioClip::ButtonClick});

  // The thanks come half a second later, through the error window.
  kit.StepSeconds(0.4);
  EXPECT_FALSE(kit.IsOpen(kit.Thanks()));
  // The two waits enclose the half second: nothing is open at 0.4 s, and the thanks are there at
  // 0.55 s.
  kit.StepSeconds(0.15);
  ASSERT_TRUE(kit.IsOpen(kit.Thanks()));
  EXPECT_EQ(kit.Thanks().Header().GetText(), kit.Text("ui.window.error.rate.thanks"));
  EXPECT_EQ(kit.Thanks().Message().GetText(), kit.Text("ui.window.error.rate.infotext"));
  EXPECT_NE(kit.Social().find("\"Rate: 5\""), std::string::npos);
}

TEST(RateWindow, TheTappedStarLightsTheRowUpToItAndItsRatingIsSentTheStorePageOnlyForFourOrFive) {
  for (int k = 1; k <= 5; ++k) {
    SCOPED_TRACE(k);
    // Rating marks the game as rated, so each star count needs a fresh game.
    RateKit kit;
    if (testing::Test::HasFatalFailure()) return;
    kit.World.Windows().Show<RateWindow>();
    kit.Sounds.clear();
    kit.TapStar(k);
    EXPECT_EQ(kit.Lit(), RateKit::FirstLit(k));
    EXPECT_EQ(kit.Rate().CurrentRate(), k);
    // Checked before the rate button is clicked, since that button does play a click.
    EXPECT_TRUE(kit.Sounds.empty()) << "a star plays no click";
    kit.Rate().RateButton().Click();
    EXPECT_TRUE(kit.Rates().IsRated());
    // Three stars open no link and four open one; the rating is still recorded in both cases.
    EXPECT_EQ(kit.World.links->OpenedLinks().size(), k >= 4 ? 1u : 0u);
    kit.StepSeconds(0.6);
    EXPECT_TRUE(kit.IsOpen(kit.Thanks())) << "the thanks follow every rating";
    const std::string social = kit.Social();
    // The closing quote is part of the search, so the number must end there.
    EXPECT_NE(social.find("\"Rate: " + std::to_string(k) + "\""), std::string::npos) << social;
  }
}

TEST(RateWindow, LaterAsksAgainWithTheWholeRowLitUnlessTheToggleIsOnAndReportsNothing) {
  RateKit kit;
  if (testing::Test::HasFatalFailure()) return;
  auto& rate = kit.Rate();
  kit.World.Windows().Show<RateWindow>();
  // Leaves the row at two stars, so the full row at the next showing must come from Show and
  // cannot be left over.
  kit.TapStar(2);
  rate.LaterButton().Click();
  EXPECT_FALSE(kit.IsOpen(rate));
  // Later with the toggle off leaves the game unrated, which is what allows the prompt to come
  // again.
  EXPECT_FALSE(kit.Rates().IsRated());

  // The next showing: every star lit, the toggle off, and the rating the row shows is the one sent.
  kit.StepSeconds(0.3);
  kit.World.Windows().Show<RateWindow>();
  EXPECT_EQ(kit.Lit(), RateKit::FirstLit(5));
  EXPECT_FALSE(rate.NeverToggle().IsOn());
  EXPECT_EQ(rate.CurrentRate(), 5);

  rate.NeverToggle().SetIsOn(true);
  rate.LaterButton().Click();
  // With the toggle on, Later sets the same rated mark as a real rating does, though no rating is
  // sent.
  EXPECT_TRUE(kit.Rates().IsRated());
  // Twice the delay of the thanks, so their absence is no matter of timing.
  kit.StepSeconds(1);
  EXPECT_FALSE(kit.IsOpen(kit.Thanks()));
  EXPECT_TRUE(kit.World.links->OpenedLinks().empty());
  // Searches without a number, so a report of any rating would be found.
  EXPECT_EQ(kit.Social().find("Rate:"), std::string::npos);
}
