// The offer of extra time for coins, made from its packaged template over a coin market the test
// holds: the attempt and its price, buying and the time it adds, the popup when the coins fall short,
// and buttons that act only in play.
#include <gtest/gtest.h>

#include <any>
#include <stdexcept>
#include <string>
#include <vector>

#include "frame/Localization/LocalizationSystem.h"
#include "platform/core/GameObject.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "rules/CoinMarket/ILifeMarket.h"
#include "rules/TimeManager/Signals/IncreaseLevelTimeSignal.h"
#include "services/SaveManager/ISaveStorage.h"
#include "tests/windows/BriefingKit.h"
#include "tests/windows/LevelWindowsKit.h"
#include "windows/FailPromoWindow/FailPromoWindow.h"
#include "windows/FailPromoWindow/IPopupOpener.h"

namespace {

using Game::Managers::GameManager::GameState;
using Game::UI::Windows::FailPromoWindow::FailPromoWindow;
using Game::UI::Windows::FailPromoWindow::PopupRequest;
using WindowsTest::BootedWorld;

// Prices 100 and 300 for the first two attempts, 500 after; it sells while its coins last.
struct FakeMarket final : Game::Systems::CoinMarket::ILevelTimeMarket {
  // No coins to start with, so a test that buys has to set them first.
  int Coins = 0;
  std::vector<int> Sold;
  // A count other than 1 or 2, zero and negatives included, costs 500.
  int GetAdditionalLevelTimePrice(int tryCount) override { return tryCount == 1 ? 100 : tryCount == 2 ? 300 : 500; }
  // The coins are compared before anything changes, so a refused sale leaves Coins and Sold as
  // they were. Coins equal to the price are enough. Sold takes the attempt number, not the price.
  bool PurchaseAdditionalLevelTime(int tryCount) override {
    const int price = GetAdditionalLevelTimePrice(tryCount);
    if (Coins < price) return false;
    Coins -= price;
    Sold.push_back(tryCount);
    return true;
  }
};

struct FakePopup final : Game::UI::Windows::FailPromoWindow::IPopupOpener {
  std::vector<PopupRequest> Opened;
  void OpenPopup(const PopupRequest& request) override { Opened.push_back(request); }
};

// Tests change States and Market after the window is built and expect it to notice, so the window
// has to work on the kit's own fakes, and the kit must not be moved.
struct PromoKit : BootedWorld {
  WindowsTest::RecordingGameManager States;
  FakeMarket Market;
  FakePopup Popup;
  WindowsTest::FakeIcons Icons;
  FailPromoWindow* Window = nullptr;
  std::vector<float> Added;
  DI::Subscription Listening;

  // Starts in play, the state in which the buttons act. The signal is declared before it is
  // subscribed to, and Construct hands over the collaborators before Initialize runs.
  PromoKit() {
    States.State = GameState::Gameplay;
    Icons.Add("DedozNoGems", 120, 120);
    World.Bus().DeclareSignal<Game::Managers::TimeManager::Signals::IncreaseLevelTimeSignal>();
    Listening = World.Bus().Subscribe<Game::Managers::TimeManager::Signals::IncreaseLevelTimeSignal>(
        [this](const Game::Managers::TimeManager::Signals::IncreaseLevelTimeSignal& s) { Added.push_back(s.Value); });
    Window = &Instantiate("prefabs/FailPromoWindow.json").Add<FailPromoWindow>();
    Window->Construct({World.Windows(), States, World.Bus(), Market, World.Saves(),
                       World.Resolve<Game::Localization::LocalizationSystem>(), Icons, &Popup, *World.tweens,
                       World.engine->Time(), World.engine->Log()});
    Window->Initialize();
  }
  void Click(const char* path) { Window->GetGameObject().Find(path)->Get<UI::Button>()->Click(); }
  // Goes by the manager's list and not by what is visible, so a window that is still fading out
  // counts as closed.
  bool IsOpen() {
    const auto& opened = World.Windows().OpenedWindows;
    return std::find(opened.begin(), opened.end(), Window) != opened.end();
  }
  std::string Text(const char* key, const std::string& argument = {}) {
    auto& loc = World.Resolve<Game::Localization::LocalizationSystem>();
    return argument.empty() ? loc._(key) : loc._(key, {argument});
  }
};

}  // namespace

TEST(FailPromoWindow, TheAttemptSetsThePriceAndTheLevelLineNamesTheCurrentLevel) {
  PromoKit kit;
  // Levels count from 0, so stored level 6 reads as 7 on screen.
  kit.World.Saves().GetActiveStorage()->SetCurrentLevel(6);
  for (int attempt : {1, 2, 3}) {
    kit.World.Windows().Show<FailPromoWindow>({attempt});
    EXPECT_EQ(kit.Window->TryCount(), attempt);
    // Attempts 1, 2 and 3 cost 100, 300 and 500. The price is read from the same fake the window
    // asks, so the screen has to follow the market.
    EXPECT_EQ(kit.Window->PriceText().GetText(), std::to_string(kit.Market.GetAdditionalLevelTimePrice(attempt)));
    EXPECT_EQ(kit.Window->LevelText().GetText(), kit.Text("ui.window.promo.level", "7"));
    // No frame passes before the next Show, so reopening has to refresh the texts even then.
    kit.World.Windows().Hide(*kit.Window);
  }
}

TEST(FailPromoWindow, BuyingClosesTheOfferThenAddsThirtySecondsAndDecliningEndsTheLevel) {
  PromoKit kit;
  kit.Market.Coins = 150;
  kit.World.Windows().Show<FailPromoWindow>({1});
  std::vector<std::string> order;
  // A second listener looks at the window at the very moment the time arrives; the Added list
  // alone could not tell whether closing came before or after.
  auto heard = kit.World.Bus().Subscribe<Game::Managers::TimeManager::Signals::IncreaseLevelTimeSignal>(
      [&] { order.push_back(kit.IsOpen() ? "time while open" : "time after closing"); });
  kit.Click("Panel/PromoButton");
  EXPECT_EQ(kit.Market.Sold, std::vector<int>{1});
  EXPECT_EQ(kit.Added, std::vector<float>{30});
  EXPECT_EQ(order, std::vector<std::string>{"time after closing"});
  EXPECT_TRUE(kit.Popup.Opened.empty());

  // The purchase left 150 - 100 = 50 coins, but declining costs nothing. The one state asked for
  // in the whole test is GameOver, so buying asked for none.
  kit.World.Windows().Show<FailPromoWindow>({2});
  kit.Click("Panel/CloseButton");
  EXPECT_FALSE(kit.IsOpen());
  EXPECT_EQ(kit.States.Asked, std::vector<GameState>{GameState::GameOver});
}

TEST(FailPromoWindow, WithTooFewCoinsTheOfferStaysOpenNoTimeIsAddedAndThePopupSaysSo) {
  PromoKit kit;
  // Enough for the first attempt at 100 but not for the second at 300, so the refusal depends on
  // the attempt passed in.
  kit.Market.Coins = 250;
  kit.World.Windows().Show<FailPromoWindow>({2});
  kit.Click("Panel/PromoButton");
  EXPECT_TRUE(kit.Market.Sold.empty());
  EXPECT_EQ(kit.Market.Coins, 250);
  EXPECT_TRUE(kit.Added.empty());
  EXPECT_TRUE(kit.IsOpen());
  ASSERT_EQ(kit.Popup.Opened.size(), 1u);
  const PopupRequest& popup = kit.Popup.Opened[0];
  EXPECT_EQ(popup.HeaderText, kit.Text("ui.popup.nogems.header"));
  EXPECT_EQ(popup.MessageText, kit.Text("ui.popup.nogems.text"));
  EXPECT_EQ(popup.OkText, kit.Text("ui.popup.nogems.ok"));
  EXPECT_EQ(popup.ScreenType, Game::Analytics::EScreenType::NoGemsPopup);
  ASSERT_NE(popup.Sprite, nullptr);
  EXPECT_EQ(popup.Sprite->Name(), "DedozNoGems");
}

TEST(FailPromoWindow, ItsButtonsDoNothingOutsidePlay) {
  for (GameState state : {GameState::GameOver, GameState::Victory, GameState::Menu, GameState::PreGameplay}) {
    SCOPED_TRACE(static_cast<int>(state));
    PromoKit kit;
    kit.Market.Coins = 1000;
    kit.World.Windows().Show<FailPromoWindow>({1});
    // Set after opening, so the window was opened in play and is then caught outside it. With 1000
    // coins the price cannot be what stops the purchase.
    kit.States.State = state;
    kit.Click("Panel/PromoButton");
    kit.Click("Panel/CloseButton");
    EXPECT_TRUE(kit.IsOpen());
    EXPECT_TRUE(kit.Market.Sold.empty());
    EXPECT_TRUE(kit.Added.empty());
    EXPECT_TRUE(kit.States.Asked.empty());
  }
}

TEST(FailPromoWindow, WithoutAnAttemptOfAtLeastOneItRefusesToOpenAndNothingIsListedOrPaused) {
  PromoKit kit;
  // Unpaused first, so the check at the end can tell whether a refused opening paused the game.
  kit.World.Pause().SetGamePaused(false);
  // The float 1.0f is refused as well: a std::any holding a float is not one holding an int,
  // whatever its value.
  for (const std::vector<std::any>& args :
       {std::vector<std::any>{}, std::vector<std::any>{0}, std::vector<std::any>{-2}, std::vector<std::any>{1.0f}}) {
    try {
      kit.World.Windows().Show<FailPromoWindow>(args);
      // Records the failure and goes on, so the remaining arguments are still tried.
      ADD_FAILURE() << "no error";
    } catch (const std::invalid_argument& e) {
      EXPECT_NE(std::string(e.what()).find("FailPromoWindow"), std::string::npos) << e.what();
    }
  }
  EXPECT_FALSE(kit.IsOpen());
  EXPECT_FALSE(kit.World.Pause().IsPaused());
  EXPECT_FALSE(kit.Window->GetGameObject().ActiveSelf());
}
