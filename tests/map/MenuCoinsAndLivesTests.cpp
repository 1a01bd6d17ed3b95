/*
 * Checks the menu's coin counter, life timer, life counter and refill button against the managers
 * behind them. Apart from the pure time formatting test, each test boots a menu through
 * MenuSafeKit, changes coins or lives through the manager and reads the nodes back. Coin and life
 * counts are expected to follow at once, without a frame in between, whereas the timer is given
 * two frames before it is read.
 */
#include <gtest/gtest.h>

#include "frame/Localization/LocalizationSystem.h"
#include "kernel/CoinDisplay/ICoinDisplay.h"
#include "map/CoinDisplay/UICoinDisplay.h"
#include "map/CounterLife/UICounterLife.h"
#include "map/LifeTimer/UILifeTimer.h"
#include "map/RestoreLifeButton/UIRestoreLifeButton.h"
#include "rules/LifesManager/Signals/LifesChangedSignal.h"
#include "platform/ui/Button.h"
#include "rules/CoinManager/CoinManager.h"
#include "rules/LifesManager/LifesManager.h"
#include "tests/map/MenuSafeKit.h"
#include "windows/BuyLifeWindow/BuyLifeWindow.h"

namespace {

using Game::Managers::AudioManager::EUIAudioClip;
using MapTest::MenuSafeKit;

TEST(UICoinDisplayTests, ShowsTheBalanceAsPlainDigitsFromTheStartAndFollowsEveryChange) {
  MenuSafeKit kit;
  ASSERT_TRUE(kit.Ready());
  auto& coins = kit.Get<Game::Managers::CoinManager::CoinManager>();
  EXPECT_EQ(kit.Text("Safe/CoinDisplay/Count"), std::to_string(coins.GetCount()));
  // The sum comes to 5000 minus the present balance, so the result is 5000 whatever the profile
  // starts with. Four digits are needed to show that no thousands separator is put in.
  coins.Increase(4700 - coins.GetCount() + 300, true);
  EXPECT_EQ(kit.Text("Safe/CoinDisplay/Count"), "5000");
  coins.Decrease(1);
  EXPECT_EQ(kit.Text("Safe/CoinDisplay/Count"), "4999");
  // The coin flights land on the counter.
  auto& display = kit.Get<Game::UI::ICoinDisplay>();
  // Both sides are compared as interface pointers, which proves that the interface and the
  // concrete type resolve to the same object and not to two counters.
  EXPECT_EQ(&display, static_cast<Game::UI::ICoinDisplay*>(&kit.Get<Game::UI::CoinDisplay::UICoinDisplay>()));
  const Engine::Vec3 at = display.GetCoinPosition();
  const Engine::Vec3 node = kit.Node("Safe/CoinDisplay").Position();
  // Only x and y are compared; the depth of the coin position is left open.
  EXPECT_EQ(at.x, node.x);
  EXPECT_EQ(at.y, node.y);
}

TEST(UILifeTimerTests, FormatsMinutesBelowAnHourAndHoursFromThere) {
  using Game::UI::LifeTimer::UILifeTimer;
  // Fractions are cut and not rounded: 3599.9 stays 59:59, and 0.5 is 00:00. Hours appear from
  // exactly 3600 and do not wrap into days: 25 * 3600 + 61 is 25:01:01.
  const std::pair<double, const char*> cases[] = {
      {59, "00:59"}, {3599.9, "59:59"}, {3600, "01:00:00"}, {25 * 3600 + 61, "25:01:01"}, {0.5, "00:00"}, {61, "01:01"}};
  for (const auto& [time, text] : cases) EXPECT_EQ(UILifeTimer::TimeToString(time), text) << time;
}

TEST(UILifeTimerTests, ShowsExactlyOneOfTheCountdownAndTheFullText) {
  MenuSafeKit kit;
  ASSERT_TRUE(kit.Ready());
  auto& lifes = kit.Get<Game::Managers::LifesManager::LifesManager>();
  kit.World.Step(2);
  // Full lives: the full text in the player's language, no countdown.
  EXPECT_FALSE(kit.Active("Safe/LifeTimer/Timer"));
  EXPECT_TRUE(kit.Active("Safe/LifeTimer/Full"));
  EXPECT_EQ(kit.Text("Safe/LifeTimer/Full"),
            kit.World.Resolve<Game::Localization::LocalizationSystem>()._("ui.mainmenu.fullheart"));
  lifes.LoseLife();
  kit.World.Step(2);
  EXPECT_TRUE(kit.Active("Safe/LifeTimer/Timer"));
  EXPECT_FALSE(kit.Active("Safe/LifeTimer/Full"));
  // Half an hour to the next life, counting down.
  const std::string countdown = kit.Text("Safe/LifeTimer/Timer");
  // Frames have passed since the life was lost, so anything from 29:50 to 29:59 is accepted as
  // well as 30:00. The rfind from position 0 is a test for the prefix.
  EXPECT_TRUE(countdown == "30:00" || countdown.rfind("29:5", 0) == 0) << countdown;
  // The life comes back: nothing is pending any more.
  lifes.RestoreLife();
  kit.World.Step(2);
  // Asserted before the nodes are read, as the full text is only expected when the restored life
  // was the last one missing.
  ASSERT_TRUE(lifes.IsFull());
  EXPECT_FALSE(kit.Active("Safe/LifeTimer/Timer"));
  EXPECT_TRUE(kit.Active("Safe/LifeTimer/Full"));
}

TEST(UICounterLifeTests, ShowsTheCountOrTheInfinityMarkWithNoNumber) {
  MenuSafeKit kit;
  ASSERT_TRUE(kit.Ready());
  auto& lifes = kit.Get<Game::Managers::LifesManager::LifesManager>();
  // Filled at once by the lives' answer.
  EXPECT_EQ(kit.Text("Safe/LifeCounter/Count"), std::to_string(lifes.CurrentLifesCount()));
  EXPECT_FALSE(kit.Active("Safe/LifeCounter/Infinity"));
  lifes.LoseLife();
  // No step comes between the loss and this check, so the count must be updated within LoseLife
  // itself.
  EXPECT_EQ(kit.Text("Safe/LifeCounter/Count"), std::to_string(lifes.CurrentLifesCount()));
  auto& counter = kit.Get<Game::UI::CounterLife::UICounterLife>();
  // The signal is handed straight to the counter and not fired on the bus, so the infinity display
  // can be tried without putting the lives manager into such a state.
  counter.ChangedLifes(Game::Managers::LifesManager::Signals::LifesChangedSignal{Game::UI::CounterLife::UICounterLife::InfinityCount});
  EXPECT_TRUE(kit.Active("Safe/LifeCounter/Infinity"));
  EXPECT_EQ(kit.Text("Safe/LifeCounter/Count"), "");
  // An ordinary count after the infinite one must undo both effects: the mark goes and the number
  // returns.
  counter.ChangedLifes(Game::Managers::LifesManager::Signals::LifesChangedSignal{3});
  EXPECT_FALSE(kit.Active("Safe/LifeCounter/Infinity"));
  EXPECT_EQ(kit.Text("Safe/LifeCounter/Count"), "3");
}

TEST(UIRestoreLifeButtonTests, OpensTheRefillOnlyWhileLivesAreMissingElsePlaysTheRefusal) {
  MenuSafeKit kit;
  ASSERT_TRUE(kit.Ready());
  auto& lifes = kit.Get<Game::Managers::LifesManager::LifesManager>();
  // Two ways lead to the refill, the button of its own and the timer, and both must be enabled and
  // disabled together.
  UI::Button& own = *kit.Node("Safe/RestoreLifeButton").Get<UI::Button>();
  UI::Button& timer = *kit.Node("Safe/LifeTimer").Get<UI::Button>();
  ASSERT_TRUE(lifes.IsFull());
  EXPECT_FALSE(own.Interactable());
  EXPECT_FALSE(timer.Interactable());
  // The handler is called directly because the buttons are not interactable at full lives. It must
  // refuse by itself: no window, and one refusal sound.
  kit.Get<Game::UI::RestoreLifeButton::UIRestoreLifeButton>().OnRestoreClick();
  EXPECT_TRUE(kit.World.Windows().OpenedWindows.empty());
  // Comparing the whole list also rules out a click sound beside the refusal.
  EXPECT_EQ(kit.Sounds, std::vector<EUIAudioClip>{EUIAudioClip::BonusCancel});

  lifes.LoseLife();
  EXPECT_TRUE(own.Interactable());
  EXPECT_TRUE(timer.Interactable());
  // Removes the refusal heard above; otherwise the zero count at the end of the test could not
  // hold.
  kit.Sounds.clear();
  // The click goes through the timer, which shows that it opens the same refill window.
  timer.OnPointerClick();
  ASSERT_EQ(kit.World.Windows().OpenedWindows.size(), 1u);
  EXPECT_NE(dynamic_cast<Game::UI::Windows::BuyLifeWindow::BuyLifeWindow*>(kit.World.Windows().OpenedWindows[0]),
            nullptr);
  EXPECT_EQ(kit.Count(EUIAudioClip::ButtonClick), 1u);
  EXPECT_EQ(kit.Count(EUIAudioClip::BonusCancel), 0u);
}

}  // namespace
