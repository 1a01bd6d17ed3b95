// The lives refill in play, from the packaged data: a player who left the game during a level has a
// life fewer at the next start; the menu's Lives button opens the refill, Restore pays the price it
// shows once and fills the lives, and both the coins and the lives are kept for the next start.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "flow/Tests/Utils/MapLevelStart.h"
#include "frame/Audio/Signals/UIAudioPlaySignal.h"
#include "frame/Input/IInputManager.h"
#include "frame/Input/TouchInputManager.h"
#include "platform/context/ContextSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/di/SignalBus.h"
#include "platform/storage/MemoryPlayerPrefs.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "rules/CoinManager/CoinManager.h"
#include "rules/LifesManager/LifesManager.h"
#include "tests/frame/FrameTestWorld.h"
#include "tests/services/BuiltContent.h"
#include "windows/BriefingWindow/BriefingWindow.h"
#include "windows/BuyLifeWindow/BuyLifeWindow.h"
#include "windows/LoadingLevelWindow/LoadingLevelWindow.h"

namespace {

using FrameTest::FrameTestWorld;
using Game::Managers::AudioManager::EUIAudioClip;
using Game::Managers::GameManager::GameState;

// One run of the packaged game on the player's device (the preferences outlive it), booted to the
// menu with its interface laid out and taking the player's taps.
struct PlayerRun {
  // Stays null when the packaged content could not be built. The other members dereference it
  // unchecked, so a test must assert Ready() before it uses them.
  std::unique_ptr<FrameTestWorld> World;

  // Keeps a pointer to prefs in the world's options, so the caller's preferences must outlive the
  // run. On failed content it returns early and leaves World null.
  explicit PlayerRun(Storage::MemoryPlayerPrefs& prefs) {
    const auto& built = FrameTest::BuiltContent::Get();
    if (!built.Ok()) {
      ADD_FAILURE() << built.Output();
      return;
    }
    FrameTest::WorldOptions options;
    options.DataFolder = built.Data().string();
    options.Prefs = &prefs;
    options.ContentDelivery = true;
    options.WithDrawing = true;
    World = std::make_unique<FrameTestWorld>(options);
    World->BootToMenu();
    using namespace Game::Managers::InputManager;
    // Done only after the boot: code that asks for IInputManager from here on gets the touch
    // manager, which is how the touches queued by Tap reach the game.
    World->App().Rebind<IInputManager>().FromInstance(World->Resolve<TouchInputManager>());
  }
  // ADD_FAILURE in the constructor is not fatal, so HasFatalFailure alone would miss failed
  // content; the null World is what reveals it.
  bool Ready() const { return World && !testing::Test::HasFatalFailure(); }
  // Press and release go into two successive frames with a Step after each, so the game sees a
  // finger go down and then lift at the same point.
  void Tap(Engine::Vec2 at) {
    World->Backend->Next().Touches.push_back({0, Engine::TouchPhase::Began, at, {}});
    World->Step();
    World->Backend->Next().Touches.push_back({0, Engine::TouchPhase::Ended, at, {}});
    World->Step();
  }
  // Taps the middle of the element's rectangle: x 100 and width 40 give 120. The rectangle's world
  // coordinates are used as screen coordinates with no canvas conversion.
  void Tap(const Engine::GameObject& object) {
    const Engine::Rect r = object.Get<UI::RectTransform>()->WorldRect();
    Tap({r.x + r.width / 2, r.y + r.height / 2});
  }
  // The path is relative to MenuCanvas. A missing canvas and a missing child end in the same
  // exception, so the returned reference is always to a real object.
  Engine::GameObject& MenuObject(const char* path) {
    Engine::GameObject* menu = World->engine->GetWorld().FindByName("MenuCanvas");
    Engine::GameObject* found = menu ? menu->Find(path) : nullptr;
    if (!found) throw std::runtime_error(std::string("no menu object ") + path);
    return *found;
  }
  // The container is looked up through the Lives button, so Menu(), Lifes() and Coins() throw
  // whenever MenuCanvas cannot be found. Call them while the menu is there, not during a level.
  DI::Container& Menu() { return *World->contexts->ContainerFor(MenuObject("LivesButton")); }
  Game::Managers::LifesManager::LifesManager& Lifes() { return Menu().Resolve<Game::Managers::LifesManager::LifesManager>(); }
  int Coins() { return Menu().Resolve<Game::Managers::CoinManager::CoinManager>().GetCount(); }
  GameState State() { return World->Manager().GetCurrentState(); }
};

TEST(BuyLifeWindowInPlay, ALifeLostByLeavingALevelIsBoughtBackOnceFromTheMenuAndKeptForTheNextStart) {
  // Shared by all three runs and declared before them, so it is destroyed last. It is the only
  // thing carried from one run to the next apart from the expected numbers.
  Storage::MemoryPlayerPrefs prefs;
  int startCoins = 0;
  {
    // A fresh profile plays the first level and leaves the game during it.
    PlayerRun first(prefs);
    ASSERT_TRUE(first.Ready());
    EXPECT_TRUE(first.Lifes().IsFull());
    startCoins = first.Coins();
    auto& world = *first.World;
    ASSERT_TRUE(Game::Tests::Utils::StartLevelThroughMap(*world.engine, world.App(), 0, 60 * 60, [&] { world.Step(); }));
    // The state alone is not enough: the scenes must be ready too before the level's windows are
    // looked up and tapped.
    ASSERT_TRUE(world.RunUntil([&] { return first.State() == GameState::PreGameplay && world.Scenes().IsReady(); }, 1200));
    auto& windows = world.Windows();
    auto& loading = windows.GetWindow<Game::UI::Windows::LoadingLevelWindow::LoadingLevelWindow>();
    auto& briefing = windows.GetWindow<Game::UI::Windows::BriefingWindow::BriefingWindow>();
    // A tap in the corner, away from the buttons, is enough to dismiss the loading window; the
    // briefing's button is tapped only once that window is gone.
    first.Tap({2, 2});
    ASSERT_TRUE(world.RunUntil([&] { return !loading.IsShowing(); }, 60));
    first.Tap(*briefing.GetGameObject().Find("Panel/PlayButton"));
    ASSERT_TRUE(world.RunUntil([&] { return !briefing.IsShowing(); }, 60));
    first.Tap({2, 2});
    ASSERT_EQ(first.State(), GameState::Gameplay);
    // The block ends with the level neither won nor lost, and destroying the run here is what
    // leaves the game during play.
    world.Step(30);
  }

  // Declared outside the block because the third run compares its coins with the same price.
  int price = 0;
  {
    PlayerRun second(prefs);
    ASSERT_TRUE(second.Ready());
    auto& lifes = second.Lifes();
    EXPECT_EQ(lifes.NotEnoughLife(), 1) << "the level left is paid with a life";
    EXPECT_EQ(second.Coins(), startCoins);
    std::vector<EUIAudioClip> sounds;
    // The handler writes to sounds by reference, so sounds is declared first and outlives the
    // subscription.
    auto hearing = second.Menu().Resolve<DI::SignalBus>().Subscribe<Game::Managers::AudioManager::Signals::UIAudioPlaySignal>(
        [&](const Game::Managers::AudioManager::Signals::UIAudioPlaySignal& s) { sounds.push_back(s.AudioClip); });

    auto& windows = second.World->Windows();
    second.Tap(second.MenuObject("LivesButton"));
    auto& refill = windows.GetWindow<Game::UI::Windows::BuyLifeWindow::BuyLifeWindow>();
    // Fatal, because the next line reads element 0 and would run past the end of an empty list.
    ASSERT_EQ(windows.OpenedWindows.size(), 1u);
    EXPECT_EQ(windows.OpenedWindows[0], &refill);
    second.World->Step(10);
    // Read from the label, not written into the test, so a changed price in the data needs no
    // change here. A label that does not begin with a number makes stoi throw.
    price = std::stoi(refill.PriceText().GetText());
    EXPECT_GT(price, 0);
    second.Tap(*refill.GetGameObject().Find("Panel/RestoreButton"));
    // Equality catches a missing charge and a double one alike: from 100 coins at a price of 30,
    // only 70 passes, not 100 or 40.
    EXPECT_EQ(second.Coins(), startCoins - price) << "the shown price, once";
    EXPECT_TRUE(lifes.IsFull());
    ASSERT_TRUE(second.World->RunUntil([&] { return !refill.IsShowing(); }, 30));
    EXPECT_TRUE(windows.OpenedWindows.empty());

    // Full lives: a second tap only sounds the refusal.
    sounds.clear();
    second.Tap(second.MenuObject("LivesButton"));
    EXPECT_TRUE(windows.OpenedWindows.empty());
    // The list was emptied before the tap, so this demands exactly one sound and no other beside
    // it.
    EXPECT_EQ(sounds, std::vector<EUIAudioClip>{EUIAudioClip::BonusCancel});
    EXPECT_EQ(second.Coins(), startCoins - price);
  }

  // Buys nothing itself: the balance and the full lives it finds can only come from what the
  // second run stored in prefs.
  PlayerRun third(prefs);
  ASSERT_TRUE(third.Ready());
  EXPECT_EQ(third.Coins(), startCoins - price);
  EXPECT_TRUE(third.Lifes().IsFull());
  EXPECT_EQ(third.Lifes().NotEnoughLife(), 0);
}

}  // namespace
