// The bonus and booster shops and the booster news as the menu scene makes them, over the menu's
// real coins, coin market, bonuses and boosters; the bonus icons' flights are a fake that lands
// them when the test says.
#include <gtest/gtest.h>

#include <any>
#include <stdexcept>
#include <string>
#include <vector>

#include "kernel/BonusManager/BonusType.h"
#include "kernel/BoosterManager/BoosterType.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "rules/BonusManager/Signals/BonusCountChangedSignal.h"
#include "rules/BoosterManager/BoosterManager.h"
#include "tests/windows/BriefingKit.h"
#include "tests/windows/ShopKit.h"
#include "windows/BuyBonusWindow/BuyBonusWindow.h"
#include "windows/BuyBonusWindow/ShopProductPanel.h"
#include "windows/BuyBoosterWindow/BuyBoosterWindow.h"
#include "windows/BuyLifeWindow/BuyLifeWindow.h"
#include "windows/UnlockBoosterWindow/UnlockBoosterWindow.h"
#include "windows/WindowManager/WindowManager.h"

namespace {

using Game::Managers::BonusManager::BonusType;
using Game::Managers::BoosterManager::BoosterType;
using Game::UI::Windows::BuyBonusWindow::BuyBonusWindow;
using Game::UI::Windows::BuyBoosterWindow::BuyBoosterWindow;
using Game::UI::Windows::UnlockBoosterWindow::UnlockBoosterWindow;
using WindowsTest::ShopKit;

// Opens the bonus shop on the hammer pack while it is being built, so a test starts with the
// window already shown. When the base kit is not ready the constructor returns early and Window
// stays null, which is why the tests assert Ready() before they touch it.
struct BonusShopKit : ShopKit {
  WindowsTest::FakeDrops Drops;
  BuyBonusWindow* Window = nullptr;
  BonusShopKit(bool flights = true) {
    if (!Ready()) return;
    // The fake goes in before the window is shown. With flights false the binding is left as the
    // booted game has it, and the test that asks for this expects the purchase itself to grant the
    // pack.
    if (flights) World.App().Rebind<Game::FX::IFXDroppableItemManager>().FromInstance(Drops);
    Window = &World.Windows().Show<BuyBonusWindow>({BonusType::MultifunctionalHammer});
    // Ten frames pass before a test looks at the window; the first test relies on IsShowing()
    // being true by then.
    World.Step(10);
  }
  // Reads the count from the manager on every call, so a value kept before a click and one read
  // after it can be compared.
  int Boosters(BoosterType type) {
    return World.Resolve<Game::Managers::BoosterManager::BoosterManager>().GetBooster(type).Settings().CountBooster;
  }
};

// The text keys end in the bonus type's name in lower case, so MultifunctionalHammer is looked up
// as "multifunctionalhammer".
TEST(BuyBonusWindow, ShowsThePackOfItsBonusWithTheMarketsCountAndPriceAndTheLowerCaseTexts) {
  BonusShopKit kit;
  ASSERT_TRUE(kit.Ready());
  const auto& panel = kit.Window->Panel();
  EXPECT_EQ(panel.Count->GetText(), "x3");
  EXPECT_EQ(panel.Price->GetText(), "100");
  EXPECT_EQ(panel.Label->GetText(), kit.Text("ui.window.buybonus.label.multifunctionalhammer"));
  EXPECT_EQ(panel.Description->GetText(), kit.Text("ui.window.buybonus.description.multifunctionalhammer"));
  EXPECT_EQ(panel.Header->GetText(), kit.Text("ui.window.buybonus.header"));
  // Guards the two lookups above. If the key had no text and came back as itself on both sides,
  // those comparisons would pass without proving anything.
  EXPECT_NE(panel.Label->GetText(), "ui.window.buybonus.label.multifunctionalhammer") << "the key has a text";
  EXPECT_TRUE(kit.Window->IsShowing());
}

// A purchase has two halves: the coins and the window go on the click, while the bonuses follow
// one by one as the icons land. Steps of 1, 2 and 1 landings against a pack of three check the
// start, the end and one landing too many.
TEST(BuyBonusWindow, BuyingTakesThePriceClosesAtOnceAndGrantsOneBonusPerLandedIcon) {
  BonusShopKit kit;
  ASSERT_TRUE(kit.Ready());
  // More than the price of 100, so the 150 left shows that the price was subtracted and not that
  // the wallet was emptied.
  kit.SetCoins(250);
  const int before = kit.Hammers();
  // Taken before the click, because the window starts to close on it. The flight has to start from
  // where the icon stood in the open window.
  const Engine::Vec3 icon = kit.Window->Panel().Icon->GetGameObject().Position();
  ShopKit::Click(*kit.Window, "Panel/BuyButton");
  EXPECT_EQ(kit.Coins().GetCount(), 150);
  EXPECT_FALSE(kit.IsOpen(*kit.Window)) << "closing while the icons fly";
  // Fatal, because the next line indexes the first recorded flight.
  ASSERT_EQ(kit.Drops.Bonuses.size(), 1u);
  const auto& drop = kit.Drops.Bonuses[0];
  EXPECT_EQ(drop.Type, BonusType::MultifunctionalHammer);
  EXPECT_EQ(drop.Count, ShopKit::HammerPack);
  EXPECT_EQ(drop.From.x, icon.x);
  EXPECT_EQ(drop.From.y, icon.y);
  EXPECT_EQ(kit.Hammers(), before) << "nothing before the first icon lands";
  kit.Drops.Land(0, 1);
  EXPECT_EQ(kit.Hammers(), before + 1);
  // One landing and then two make up the whole pack of three, so the count has to stay at before +
  // 3 from here on.
  kit.Drops.Land(0, 2);
  EXPECT_EQ(kit.Hammers(), before + 3);
  // A flight that calls back once too often grants no more than the pack.
  kit.Drops.Land(0, 1);
  EXPECT_EQ(kit.Hammers(), before + 3);
}

// 99 is one coin below the price of 100, the nearest amount that must be refused.
TEST(BuyBonusWindow, TooFewCoinsTakeAndGrantNothingAndTheWindowStaysOpen) {
  BonusShopKit kit;
  ASSERT_TRUE(kit.Ready());
  kit.SetCoins(99);
  const int before = kit.Hammers();
  ShopKit::Click(*kit.Window, "Panel/BuyButton");
  EXPECT_EQ(kit.Coins().GetCount(), 99);
  EXPECT_EQ(kit.Hammers(), before);
  // An empty record means that no flight was even started, so no bonus can arrive later either.
  EXPECT_TRUE(kit.Drops.Bonuses.empty());
  EXPECT_TRUE(kit.IsOpen(*kit.Window));
}

// With nothing to land, the grant cannot wait for icons. No frame is stepped between the click and
// the checks, so the three hammers have to be added inside the click.
TEST(BuyBonusWindow, WithoutBonusFlightsTheWholePackIsGrantedAtOnce) {
  BonusShopKit kit(false);
  ASSERT_TRUE(kit.Ready());
  // Exactly the price: the purchase must go through and leave 0, the other side of the 99 coins
  // refused above.
  kit.SetCoins(100);
  const int before = kit.Hammers();
  ShopKit::Click(*kit.Window, "Panel/BuyButton");
  EXPECT_EQ(kit.Coins().GetCount(), 0);
  EXPECT_EQ(kit.Hammers(), before + ShopKit::HammerPack);
  EXPECT_FALSE(kit.IsOpen(*kit.Window));
}

// One of the three icons lands before the scene changes. The two others must be granted by the
// scene's going, and a landing reported afterwards must not count them again.
TEST(BuyBonusWindow, IconsStillFlyingWhenTheSceneGoesAreGrantedAndSavedWithIt) {
  BonusShopKit kit;
  ASSERT_TRUE(kit.Ready());
  kit.SetCoins(100);
  const int before = kit.Hammers();
  ShopKit::Click(*kit.Window, "Panel/BuyButton");
  kit.Drops.Land(0, 1);
  // The menu goes (the scene reloads): the two icons in the air are the player's all the same.
  kit.World.Scenes().SwitchScene("menu");
  // Waits up to 600 frames for both the scene and its canvas. The assertion is fatal because the
  // canvas is looked up and dereferenced below.
  ASSERT_TRUE(kit.World.RunUntil([&] { return kit.World.Scenes().IsReady() && kit.World.engine->GetWorld().FindByName("MenuCanvas"); }, 600));
  kit.World.Step(5);
  // Late landings reach nothing of the scene that went.
  kit.Drops.Land(0, 2);
  // The kit's Menu still stands for the menu that went. It has to be pointed at the new canvas's
  // container before the stock is read, so that the number comes from the new scene.
  kit.Menu = kit.World.contexts->ContainerFor(*kit.World.engine->GetWorld().FindByName("MenuCanvas"));
  // One landed icon plus two granted on leaving makes three. Had the late landings counted too,
  // the result would be before + 5.
  EXPECT_EQ(kit.Hammers(), before + ShopKit::HammerPack) << "the new menu reads the stock the old one left";
}

TEST(BuyBonusWindow, CancelClosesAndTellsTheBonusDisplaysToRefresh) {
  BonusShopKit kit;
  ASSERT_TRUE(kit.Ready());
  int refreshed = 0;
  // Subscribed after the shop is already open, so signals sent while it opened are not counted and
  // the total of 1 belongs to the cancel alone.
  auto hearing = kit.Bus().Subscribe<Game::Managers::BonusManager::Signals::BonusCountChangedSignal>([&] { ++refreshed; });
  ShopKit::Click(*kit.Window, "Panel/CancelButton");
  EXPECT_FALSE(kit.IsOpen(*kit.Window));
  EXPECT_EQ(refreshed, 1);
}

// The booster shop's counterpart of the purchase above: the pack is added on the click and no
// icons fly. 60 coins are exactly the price and 59 one too few.
TEST(BuyBoosterWindow, BuyingAddsTheWholePackAtOnceAndTooFewCoinsAddNothing) {
  struct Case {
    int Coins;
    bool Sold;
  };
  for (const Case& c : {Case{60, true}, Case{59, false}}) {
    SCOPED_TRACE(c.Coins);
    // A new kit for each case, so that coins, booster counts and open windows of the sold case do
    // not reach the refused one.
    BonusShopKit kit;
    ASSERT_TRUE(kit.Ready());
    auto& windows = kit.World.Windows();
    // The kit has opened the bonus shop, which has to go before the booster shop is shown on its
    // own.
    windows.Hide(*kit.Window);
    auto& shop = windows.Show<BuyBoosterWindow>({BoosterType::StartPack});
    kit.World.Step(10);
    EXPECT_EQ(shop.Panel().Count->GetText(), "x1");
    EXPECT_EQ(shop.Panel().Price->GetText(), "60");
    EXPECT_EQ(shop.Panel().Label->GetText(), kit.Text("ui.window.buybooster.label.startpack"));
    kit.SetCoins(c.Coins);
    const int before = kit.Boosters(BoosterType::StartPack);
    ShopKit::Click(shop, "Panel/BuyButton");
    // With 60 coins the count rises by the pack of one, the wallet drops to 0 and the shop closes.
    // With 59 the count, the wallet and the open shop all stay as they were.
    EXPECT_EQ(kit.Boosters(BoosterType::StartPack), before + (c.Sold ? 1 : 0));
    EXPECT_EQ(kit.Coins().GetCount(), c.Sold ? 0 : c.Coins);
    EXPECT_EQ(kit.IsOpen(shop), !c.Sold);
    EXPECT_TRUE(kit.Drops.Bonuses.empty()) << "no flight";
  }
}

// Uses the plain kit, because the one that opens a shop by itself would leave a window in the list
// that is expected to be empty.
TEST(ShopWindows, AShopShownWithoutATypeOrForATypeTheMarketDoesNotSellRefusesNamingBoth) {
  ShopKit kit;
  ASSERT_TRUE(kit.Ready());
  auto& windows = kit.World.Windows();
  // The first launch's windows closed in the menu, which leaves the game paused as every window
  // closed outside play does; from an unpaused game a refusal must not pause it.
  kit.World.Pause().SetGamePaused(false);
  struct Case {
    std::function<void()> Show;
    const char* Message;
  };
  // Three kinds of refusal: no argument, an argument of the wrong type (the int 2 instead of a
  // BonusType, reported like a missing one), and a valid type that has no pack in the market.
  const std::vector<Case> cases = {
      {[&] { windows.Show<BuyBonusWindow>({}); }, "BuyBonusWindow: shown without a bonus type"},
      {[&] { windows.Show<BuyBonusWindow>({std::any(2)}); }, "BuyBonusWindow: shown without a bonus type"},
      {[&] { windows.Show<BuyBonusWindow>({BonusType::Acceleration}); },
       "BuyBonusWindow: the coin market sells no pack of the bonus Acceleration"},
      {[&] { windows.Show<BuyBoosterWindow>({}); }, "BuyBoosterWindow: shown without a booster type"},
      {[&] { windows.Show<BuyBoosterWindow>({BoosterType::UpgradeBuildings}); },
       "BuyBoosterWindow: the coin market sells no pack of the booster UpgradeBuildings"},
      {[&] { windows.Show<UnlockBoosterWindow>({}); }, "UnlockBoosterWindow: shown without a booster type"},
  };
  // The cases share one kit, so a refusal that left a window listed or the game paused would show
  // up here and in the cases after it.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Message);
    try {
      c.Show();
      // Reached only when Show did not throw. An exception of another type is not caught below and
      // fails the test as well.
      ADD_FAILURE() << "shown";
    } catch (const std::invalid_argument& e) {
      EXPECT_EQ(std::string(e.what()), c.Message);
    }
    // The refusal has to come before the window is listed and the game paused; otherwise a window
    // that never appeared would hold the game.
    EXPECT_TRUE(windows.OpenedWindows.empty());
    EXPECT_FALSE(kit.World.Pause().IsPaused());
  }
}

TEST(UnlockBoosterWindow, ShowsTheBoostersPictureAndShopTextsAndGetOnlyCloses) {
  BonusShopKit kit;
  ASSERT_TRUE(kit.Ready());
  auto& windows = kit.World.Windows();
  windows.Hide(*kit.Window);
  // A window of its own over pictures the test holds: the booster's "…Market" picture is there.
  WindowsTest::FakeIcons icons;
  // The picture's name is the booster type's name followed by "Market". Only Acceleration gets
  // one, which leaves StartPack as the booster without a picture.
  icons.Add("AccelerationMarket", 64, 64);
  auto& engine = *kit.World.engine;
  auto prefab = engine.GetAssets().LoadPrefab("prefabs/UnlockBoosterWindow.json");
  // Built by hand outside the window manager's own set: the component is added, then constructed,
  // then initialized, and only after that shown.
  auto& mine = engine.Builder().Instantiate(*prefab, nullptr).Add<UnlockBoosterWindow>();
  mine.Construct({windows, kit.World.Resolve<Game::Localization::LocalizationSystem>(), kit.Bus(), &icons,
                  *kit.World.tweens, engine.Time()});
  mine.Initialize();
  // Without its picture a booster leaves the icon as it is.
  const auto authored = mine.BoosterImage().GetSprite();
  // The booster without a picture comes first, while the icon still has its authored sprite. After
  // Acceleration the icon would hold that booster's picture and the comparison would mean
  // something else.
  mine.Show({BoosterType::StartPack});
  EXPECT_EQ(mine.BoosterImage().GetSprite(), authored);
  mine.Hide();
  mine.Show({BoosterType::Acceleration});
  // Fatal, because the sprite is dereferenced for its name on the next line.
  ASSERT_TRUE(mine.BoosterImage().GetSprite());
  EXPECT_EQ(mine.BoosterImage().GetSprite()->Name(), "AccelerationMarket");
  EXPECT_EQ(mine.Label().GetText(), kit.Text("ui.window.buybooster.label.acceleration"));
  EXPECT_EQ(mine.Description().GetText(), kit.Text("ui.window.buybooster.description.acceleration"));
  mine.Hide();
  // From here on the window is the manager's own, opened as the game opens it, to check what its
  // button does.
  auto& unlock = windows.Show<UnlockBoosterWindow>({BoosterType::StartPack});
  kit.World.Step(10);
  // More than the 60 coins a start pack costs, so an unchanged wallet afterwards shows that Get
  // charges nothing, not that the player could not pay.
  kit.SetCoins(500);
  const int before = kit.Boosters(BoosterType::StartPack);
  ShopKit::Click(unlock, "Panel/GetButton");
  EXPECT_FALSE(kit.IsOpen(unlock));
  EXPECT_EQ(kit.Boosters(BoosterType::StartPack), before);
  EXPECT_EQ(kit.Coins().GetCount(), 500);
}

}  // namespace

namespace {

// Each shop window, made over the menu's wallet and analytics the test holds, reports its screen on
// Show and its whole seconds on screen on Hide.
TEST(ShopWindows, EachReportsItsScreenAndTheWholeSecondsItWasShown) {
  using Game::Analytics::EScreenType;
  BonusShopKit kit;
  ASSERT_TRUE(kit.Ready());
  auto& engine = *kit.World.engine;
  auto& windows = kit.World.Windows();
  windows.Hide(*kit.Window);
  auto& loc = kit.World.Resolve<Game::Localization::LocalizationSystem>();
  auto& market = kit.InMenu<Game::Systems::CoinMarket::CoinMarket>();
  // Makes a window's object from its template without a parent. The caller adds the window
  // component and constructs it, which lets the test pass in its own analytics.
  auto make = [&](const char* prefab) -> Engine::GameObject& {
    return engine.Builder().Instantiate(*engine.GetAssets().LoadPrefab(prefab), nullptr);
  };
  WindowsTest::ScreenAnalytics analytics;
  auto& bonus = make("prefabs/BuyBonusWindow.json").Add<BuyBonusWindow>();
  bonus.Construct({windows, market, nullptr, kit.Bonuses(), loc, kit.Bus(), {}, &analytics, *kit.World.tweens,
                   engine.Time(), engine.Log()});
  auto& booster = make("prefabs/BuyBoosterWindow.json").Add<BuyBoosterWindow>();
  booster.Construct({windows, market, nullptr, kit.World.Resolve<Game::Managers::BoosterManager::BoosterManager>(), loc,
                     kit.Bus(), &analytics, *kit.World.tweens, engine.Time()});
  auto& life = make("prefabs/BuyLifeWindow.json").Add<Game::UI::Windows::BuyLifeWindow::BuyLifeWindow>();
  life.Construct({windows, kit.World.Manager(), kit.Lifes(), market, loc, kit.Bus(), &analytics, nullptr, nullptr,
                  *kit.World.tweens, engine.Time(), engine.Log()});
  // Holds the windows by their common interface, so one loop can drive three different types with
  // their own arguments. The life window takes none.
  struct Case {
    Game::UI::Windows::IWindow* Window;
    std::vector<std::any> Args;
    EScreenType Screen;
  };
  for (const Case& c : {Case{&bonus, {BonusType::MultifunctionalHammer}, EScreenType::BuyBonus},
                        Case{&booster, {BoosterType::StartPack}, EScreenType::BuyBooster},
                        Case{&life, {}, EScreenType::BuyLife}}) {
    const std::string screen = std::to_string(static_cast<int>(c.Screen));
    SCOPED_TRACE(screen);
    // The three windows write to the same record, so the calls of the one before must go before
    // the exact lists are compared.
    analytics.Calls.clear();
    c.Window->Show(c.Args);
    EXPECT_EQ(analytics.Calls, std::vector<std::string>{"visit " + screen});
    // 2.3 seconds on screen are reported as "2"; the part of a second is left out.
    kit.World.Step(ShopKit::FramesOf(2.3));
    c.Window->Hide();
    EXPECT_EQ(analytics.Calls, (std::vector<std::string>{"visit " + screen, "spent " + screen + " 2"}));
    kit.World.Step(10);
  }
}

}  // namespace
