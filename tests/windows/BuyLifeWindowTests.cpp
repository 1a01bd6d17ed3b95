// The lives refill and the no-lives window as the menu scene makes them, over the menu's real lives
// (on the network time), coins and coin market.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "kernel/GameManager/IGameManager.h"
#include "kernel/UIIconLocator/IUIIconLocator.h"
#include "platform/core/Engine.h"
#include "platform/ui/Text.h"
#include "rules/LifesManager/Signals/LifesChangedSignal.h"
#include "tests/windows/ShopKit.h"
#include "windows/BriefingWindow/BriefingWindow.h"
#include "windows/BuyLifeWindow/BuyLifeWindow.h"
#include "windows/BuyLifeWindow/NotLifeWindow.h"
#include "windows/GenericPopupWindow/GenericPopupWindow.h"
#include "windows/WindowManager/WindowManager.h"

namespace {

using Game::Managers::GameManager::GameState;
using Game::Managers::LifesManager::Signals::LifesChangedSignal;
using Game::UI::Windows::BriefingWindow::BriefingWindow;
using Game::UI::Windows::BuyLifeWindow::BuyLifeWindow;
using Game::UI::Windows::BuyLifeWindow::NotLifeWindow;
using Game::UI::Windows::GenericPopupWindow::GenericPopupWindow;
using WindowsTest::ShopKit;

TEST(BuyLifeWindow, TheRefillWindowIsTheOneShownByItsTypeAndTheNoLivesWindowHasItsOwnTexts) {
  ShopKit kit;
  ASSERT_TRUE(kit.Ready());
  auto& windows = kit.World.Windows();
  auto& refill = windows.GetWindow<BuyLifeWindow>();
  auto& none = windows.GetWindow<NotLifeWindow>();
  // A no-lives window is a refill window too: the order the menu makes them in decides.
  EXPECT_EQ(dynamic_cast<NotLifeWindow*>(&refill), nullptr);
  // Both windows can be seen as a BuyLifeWindow, so the addresses are compared to be sure that the
  // lookups returned two different objects.
  EXPECT_NE(static_cast<BuyLifeWindow*>(&none), &refill);
  EXPECT_EQ(refill.KeyPrefix(), "ui.window.buylife.");
  EXPECT_EQ(none.KeyPrefix(), "ui.window.notlife.");
  struct Case {
    const BuyLifeWindow* Window;
    const char* Path;
    const char* Key;
  };
  for (const Case& c : {Case{&refill, "Panel/Label", "ui.window.buylife.label"},
                        Case{&refill, "Panel/RestoreButton/Label", "ui.window.buylife.restore"},
                        Case{&none, "Panel/Label", "ui.window.notlife.label"},
                        Case{&none, "Panel/Full", "ui.window.notlife.full"},
                        Case{&none, "Panel/PlayButton/Label", "ui.window.notlife.play"}}) {
    SCOPED_TRACE(c.Path);
    EXPECT_EQ(c.Window->GetGameObject().Find(c.Path)->Get<UI::Text>()->GetText(), kit.Text(c.Key));
    // Without this, a key missing from the texts could pass the check above, with the bare key on
    // both sides.
    EXPECT_NE(kit.Text(c.Key), c.Key) << "the key has a text";
  }
}

TEST(BuyLifeWindow, OnePaymentOfTheShownPriceFillsTwoMissingLivesAndTheWindowCloses) {
  ShopKit kit;
  ASSERT_TRUE(kit.Ready());
  auto& lifes = kit.Lifes();
  lifes.LoseLife();
  lifes.LoseLife();
  ASSERT_EQ(lifes.NotEnoughLife(), 2);
  // 130 tells one payment from two: 130 - 50 = 80 is expected, while paying for each life would
  // leave 30.
  kit.SetCoins(130);
  std::vector<int> heard;
  // Subscribed after the two losses, so only the refill is heard. It goes from 3 lives to 5 with
  // one signal for each life, hence 4 and then 5.
  auto hearing = kit.Bus().Subscribe<LifesChangedSignal>([&](const LifesChangedSignal& s) { heard.push_back(s.Count); });

  auto& window = kit.World.Windows().Show<BuyLifeWindow>();
  kit.World.Step(10);
  EXPECT_EQ(window.PriceText().GetText(), "50");
  ShopKit::Click(window, "Panel/RestoreButton");
  EXPECT_EQ(kit.Coins().GetCount(), 80) << "the price once";
  EXPECT_TRUE(lifes.IsFull());
  EXPECT_EQ(lifes.NotEnoughLife(), 0);
  EXPECT_EQ(heard, (std::vector<int>{4, 5})) << "the life widgets follow";
  // The window leaves the manager's list with the click itself, but it is hidden only after some
  // frames, so that part is checked after the steps.
  EXPECT_FALSE(kit.IsOpen(window));
  kit.World.Step(10);
  EXPECT_FALSE(window.IsShowing());
  EXPECT_FALSE(window.GetGameObject().ActiveSelf());
}

TEST(BuyLifeWindow, TooFewCoinsTakeNothingAndTheNoCoinsNoticeComesOverTheOpenWindow) {
  ShopKit kit;
  ASSERT_TRUE(kit.Ready());
  kit.Lifes().LoseLife();
  // One coin below the price of 50, the closest amount that still has to be refused.
  kit.SetCoins(49);
  auto& windows = kit.World.Windows();
  auto& window = windows.Show<BuyLifeWindow>();
  kit.World.Step(10);
  ShopKit::Click(window, "Panel/RestoreButton");
  kit.World.Step(10);
  EXPECT_EQ(kit.Coins().GetCount(), 49);
  EXPECT_EQ(kit.Lifes().NotEnoughLife(), 1);
  auto& popup = windows.GetWindow<GenericPopupWindow>();
  // Fatal, because the two entries are read by index below.
  ASSERT_EQ(windows.OpenedWindows.size(), 2u);
  EXPECT_EQ(windows.OpenedWindows[0], &window) << "it stays open";
  EXPECT_EQ(windows.OpenedWindows[1], &popup);
  EXPECT_TRUE(window.IsShowing());
  EXPECT_EQ(popup.CurrentParams().ScreenType, Game::Analytics::EScreenType::NoGemsPopup);
  EXPECT_EQ(popup.CurrentParams().HeaderText, kit.Text("ui.popup.nogems.header"));
  EXPECT_EQ(popup.CurrentParams().MessageText, kit.Text("ui.popup.nogems.text"));
  EXPECT_FALSE(popup.CurrentParams().OkCallback) << "OK only closes the notice";
  // The notice goes over the refill window on screen as well.
  EXPECT_EQ(windows.TopWindowObject(), &popup.GetGameObject());
}

TEST(BuyLifeWindow, LivesThatFillWhileItIsOpenTurnTheRestoreButtonOffAndRestoreThenTakesNothing) {
  ShopKit kit;
  ASSERT_TRUE(kit.Ready());
  auto& lifes = kit.Lifes();
  lifes.LoseLife();
  kit.SetCoins(300);
  auto& window = kit.World.Windows().Show<BuyLifeWindow>();
  kit.World.Step(10);
  EXPECT_TRUE(window.RestoreButton().Interactable());
  // One life was missing, so this fills them up. No step follows: the button has to react to the
  // change itself, not to a later frame.
  lifes.RestoreLife();  // the clock's refill
  ASSERT_TRUE(lifes.IsFull());
  EXPECT_FALSE(window.RestoreButton().Interactable());
  EXPECT_TRUE(window.IsShowing()) << "it stays open";
  // The restore button is already off here. The click may neither take the price from the 300
  // coins nor close the window.
  ShopKit::Click(window, "Panel/RestoreButton");
  EXPECT_EQ(kit.Coins().GetCount(), 300);
  EXPECT_TRUE(window.IsShowing());
}

// The no-lives window over the menu's lives and coins, with a game state the test sets.
struct NotLifeKit : ShopKit {
  // Stays null when the menu did not come up. The helpers below use it unchecked, so a test has to
  // assert Ready() before calling them.
  NotLifeWindow* Window = nullptr;
  NotLifeKit() {
    if (!Ready()) return;
    Window = &World.Windows().GetWindow<NotLifeWindow>();
  }
  bool PlayShown() { return Window->PlayButton().GetGameObject().ActiveSelf(); }
  bool RestoreShown() { return Window->RestoreButton().GetGameObject().ActiveSelf(); }
  // Takes lives one at a time until none is left, so it does not depend on how many the player
  // starts with.
  void LoseAll() {
    while (Lifes().IsLifes()) Lifes().LoseLife();
  }
};

TEST(NotLifeWindow, ALifeComingBackWhileItShowsPutsPlayInTheRestoreButtonsPlace) {
  NotLifeKit kit;
  ASSERT_TRUE(kit.Ready());
  kit.LoseAll();
  // Checked before the first Show: the play button has to be off from the making of the window.
  EXPECT_FALSE(kit.PlayShown()) << "hidden until shown";
  kit.World.Windows().Show<NotLifeWindow>();
  kit.World.Step(10);
  EXPECT_FALSE(kit.PlayShown());
  EXPECT_TRUE(kit.RestoreShown());
  // Play without a life does nothing.
  ShopKit::Click(*kit.Window, "Panel/PlayButton");
  // There is no life yet, so the click on play must not close the window. Once a life is back, the
  // same button takes the place of restore.
  EXPECT_TRUE(kit.IsOpen(*kit.Window));
  kit.Lifes().RestoreLife();
  EXPECT_TRUE(kit.PlayShown());
  EXPECT_FALSE(kit.RestoreShown());
  // Shown again, the restore button is back.
  kit.World.Windows().Hide(*kit.Window);
  // The life given back above is still there, yet the window opens with restore. Show sets the
  // buttons back, and it is a change of lives that brings play.
  kit.World.Windows().Show<NotLifeWindow>();
  EXPECT_FALSE(kit.PlayShown());
  EXPECT_TRUE(kit.RestoreShown());
  // Infinite lives come as the largest count: a life as well.
  kit.Bus().Fire(LifesChangedSignal{2147483647});
  // No life was added here. The window goes by the count in the signal, and the largest int has to
  // be taken as a plain positive number.
  EXPECT_TRUE(kit.PlayShown());
}

TEST(NotLifeWindow, InTheMenuRestoreAndCancelGoOnToTheBriefing) {
  struct Case {
    const char* Button;
    int Coins;
    bool Briefing;
  };
  // 300 coins pay for the refill and the briefing follows. 10 coins are too few, so the window
  // stays and nothing is taken. Cancel buys nothing but goes on to the briefing all the same.
  for (const Case& c : {Case{"Panel/RestoreButton", 300, true}, Case{"Panel/RestoreButton", 10, false},
                        Case{"Panel/CancelButton", 300, true}}) {
    SCOPED_TRACE(testing::Message() << c.Button << " with " << c.Coins << " coins");
    NotLifeKit kit;
    ASSERT_TRUE(kit.Ready());
    ASSERT_EQ(kit.World.Manager().GetCurrentState(), GameState::Menu);
    kit.LoseAll();
    kit.SetCoins(c.Coins);
    auto& windows = kit.World.Windows();
    windows.Show<NotLifeWindow>();
    kit.World.Step(10);
    ShopKit::Click(*kit.Window, c.Button);
    kit.World.Step(2);
    auto& briefing = windows.GetWindow<BriefingWindow>();
    EXPECT_EQ(kit.IsOpen(briefing), c.Briefing);
    // Exactly one of the two windows is open afterwards: the no-lives window has to close whenever
    // the briefing comes.
    EXPECT_EQ(kit.IsOpen(*kit.Window), !c.Briefing);
    // Cancel reaches the briefing too, so the briefing alone does not mean a purchase. Only the
    // restore button with enough coins fills the lives and takes LifePrice.
    const bool restored = c.Briefing && std::string(c.Button) == "Panel/RestoreButton";
    EXPECT_EQ(kit.Lifes().IsFull(), restored);
    EXPECT_EQ(kit.Coins().GetCount(), restored ? c.Coins - ShopKit::LifePrice : c.Coins);
  }
}

TEST(NotLifeWindow, PlayAfterALostLevelLoadsItAgainAndElsewhereOpensTheBriefing) {
  struct Case {
    GameState State;
    bool Reloads;
  };
  for (const Case& c : {Case{GameState::GameOver, true}, Case{GameState::Gameplay, false}}) {
    SCOPED_TRACE(static_cast<int>(c.State));
    NotLifeKit kit;
    ASSERT_TRUE(kit.Ready());
    // A window of its own from the packaged template, over the menu's wallet and a game state the
    // test holds.
    WindowsTest::RecordingGameManager states;
    // Set before the window is built and used. This manager also records the states asked of it,
    // so no level is really loaded.
    states.State = c.State;
    auto& engine = *kit.World.engine;
    auto prefab = engine.GetAssets().LoadPrefab("prefabs/NotLifeWindow.json");
    auto& mine = engine.Builder().Instantiate(*prefab, nullptr).Add<NotLifeWindow>();
    // The order matters: Construct hands over the services, Initialize follows, and only then can
    // Show be called. All services are the menu's own except the game manager, which is the
    // recording one.
    mine.Construct({kit.World.Windows(), states, kit.Lifes(), kit.InMenu<Game::Systems::CoinMarket::ILifeMarket>(),
                    kit.World.Resolve<Game::Localization::LocalizationSystem>(), kit.Bus(), nullptr,
                    nullptr, nullptr, *kit.World.tweens, engine.Time(), engine.Log()});
    mine.Initialize();
    mine.Show({});
    // The handler is called directly. No life was taken in this kit, so play is not held back as
    // it is when the lives are at zero.
    mine.OnPlayClick();
    kit.World.Step(10);
    auto& briefing = kit.World.Windows().GetWindow<BriefingWindow>();
    // After a lost level the one request is LevelLoading, and the briefing stays closed. From any
    // other state, here Gameplay, nothing is asked of the manager and the briefing opens.
    EXPECT_EQ(states.Asked, c.Reloads ? std::vector<GameState>{GameState::LevelLoading} : std::vector<GameState>{});
    EXPECT_EQ(kit.IsOpen(briefing), !c.Reloads);
    // Play closes the window in both cases; the steps above give it the time to go.
    EXPECT_FALSE(mine.IsShowing());
  }
}

}  // namespace
