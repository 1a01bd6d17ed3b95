// The reward chests' windows in the menu, over the menu's own economy (stars, coins, bonuses,
// boosters, lives, chests), with the chest items' and the coin drops' effects stood in for by fakes
// that keep to their interfaces' contract.
#include <gtest/gtest.h>

#include <stdexcept>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <regex>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "frame/Audio/Signals/UIAudioPlaySignal.h"
#include "frame/Localization/LocalizationSystem.h"
#include "kernel/BonusManager/IBonus.h"
#include "kernel/BoosterManager/IBooster.h"
#include "kernel/FXChestItem/IFXChestItemManager.h"
#include "kernel/FXDroppableItem/IFXDroppableItemManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneSystem.h"
#include "platform/core/World.h"
#include "platform/storage/MemoryPlayerPrefs.h"
#include "platform/di/SignalBus.h"
#include "platform/skeleton/AnimationState.h"
#include "platform/skeleton/SkeletalView.h"
#include "platform/skeleton/SkeletonData.h"
#include "platform/skeleton/SkeletonLibrary.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "rules/BonusManager/BonusManager.h"
#include "rules/BoosterManager/BoosterManager.h"
#include "rules/CoinManager/CoinManager.h"
#include "rules/CoinManager/Signals/CoinsUpdatedSignal.h"
#include "rules/LifesManager/LifesManager.h"
#include "rules/StarManager/StarManager.h"
#include "services/SaveManager/ISaveStorage.h"
#include "tests/app/LevelTapper.h"
#include "tests/frame/FrameTestWorld.h"
#include "tests/services/BuiltContent.h"
#include "tests/platform/storage/TempFolder.h"
#include "windows/ChestLevelWindow/ChestLevelWindow.h"
#include "windows/ChestStarWindow/ChestStarWindow.h"
#include "windows/WindowManager/WindowManager.h"
#include "windows/demo/GalleryWindows.h"

namespace {

using Game::FX::IFXChestItemManager;
using Game::FX::IFXDroppableItemManager;
using Game::Managers::AudioManager::EUIAudioClip;
using Game::Managers::BonusManager::BonusType;
using Game::Managers::BoosterManager::BoosterType;
using Game::Managers::ChestManager::ChestSetItem;
using Game::Managers::ChestManager::ChestSetItemType;
using Game::UI::Windows::ChestLevelWindow::ChestLevelWindow;
using Game::UI::Windows::ChestStarWindow::ChestStarWindow;
using Game::UI::Windows::ChestStarWindow::ChestWindow;

// The chest items: where they came from and where they went; `Land` calls back as the last item
// settles in its slot.
struct FakeChestItems final : IFXChestItemManager {
  int Spawns = 0;
  int Resets = 0;
  Engine::Vec3 From;
  std::vector<ChestSetItem> Items;
  std::vector<Engine::Vec3> Slots;
  // Holds the caller's callback until the test calls Land, so a test decides how long the items
  // stay in the air.
  std::function<void()> Pending;
  void SpawnItem(Engine::Vec3 position, const std::vector<ChestSetItem>& chestItems,
                 const std::vector<Engine::Vec3>& slotPositions, std::function<void()> callback) override {
    ++Spawns;
    From = position;
    Items = chestItems;
    Slots = slotPositions;
    Pending = std::move(callback);
  }
  void Reset() override { ++Resets; }
  void Land() {
    // The callback is taken out and the field cleared before the call. A callback that spawns
    // again can then store a new one without losing it, and a second Land does nothing.
    auto callback = std::move(Pending);
    Pending = nullptr;
    if (callback) callback();
  }
};

// The coin drops. With `NoTarget` (no coin counter to fly to) every icon lands at once, as the
// effect's contract says; otherwise they fly until `Land` brings some of them down.
struct FakeDrops final : IFXDroppableItemManager {
  bool NoTarget = false;
  int Drops = 0;
  int Count = 0;
  Engine::Vec3 From;
  // Holds one entry for each coin still in the air, all copies of the same callback.
  std::vector<std::function<void()>> Flying;
  // The chest windows are expected to send only coins through this effect, so a bonus drop fails
  // the running test.
  void DropBonus(Engine::Vec3, BonusType, int, std::function<void()>) override { ADD_FAILURE() << "no bonus drops"; }
  void DropCoins(Engine::Vec3 position, int count, std::function<void()> callback,
                 std::function<void()> completeCallback) override {
    ++Drops;
    Count = count;
    From = position;
    // The callback counts per icon and not per drop: 50 coins mean 50 calls, either now or through
    // Land.
    for (int i = 0; i < count; ++i) {
      if (NoTarget) callback();
      else Flying.push_back(callback);
    }
    // The complete callback runs only when everything lands at once. In the flying mode it is not
    // kept, and Land does not call it.
    if (NoTarget && completeCallback) completeCallback();
  }
  // Brings down at most as many icons as are still flying, so asking for more is harmless. Each
  // callback is removed before it runs, which lets it start new drops without upsetting the list.
  void Land(int icons) {
    for (int i = 0; i < icons && !Flying.empty(); ++i) {
      auto callback = Flying.back();
      Flying.pop_back();
      callback();
    }
  }
};

// Reads a file under the source content folder. A file that cannot be opened gives an empty text
// and no error, so the failure shows up only in what the caller does with it.
std::string ReadSource(const std::string& path) {
  std::ifstream in(std::string(GAME_SOURCE_DIR) + "/content/" + path);
  std::stringstream read;
  read << in.rdbuf();
  return read.str();
}

// The menu with its chest sets replaced (each a JSON list of sets).
std::string MenuWithChests(const std::string& starSets, const std::string& levelSets) {
  // Works on the text of the scene, not on parsed JSON. Everything from the star sets' key up to
  // the level count's key is replaced, so both lists of sets must lie between these two keys, in
  // this order.
  std::string menu = ReadSource("scenes/menu.json");
  const auto from = menu.find("\"StarChestSets\"");
  const auto to = menu.find("\"LevelCompleteCount\"");
  if (from == std::string::npos || to == std::string::npos || to < from) {
    ADD_FAILURE() << "the menu's chest sets moved";
    return menu;
  }
  // The inserted text ends with a comma because the level count's key follows directly behind it.
  menu.replace(from, to - from, "\"StarChestSets\": " + starSets + ", \"LevelChestSets\": " + levelSets + ", ");
  return menu;
}

// A hammer, a speed booster and 50 coins, in that order.
const char* const ThreeItems =
    R"([{"ChestItems": [{"ItemType": "Hammer", "Count": 1, "Weight": 1}]},
        {"ChestItems": [{"ItemType": "SpeedBooster", "Count": 1, "Weight": 1}]},
        {"ChestItems": [{"ItemType": "Coin", "Count": 50, "Weight": 1}]}])";
// Two hammers, a resource booster and a refill of lives: no coins.
const char* const NoCoins =
    R"([{"ChestItems": [{"ItemType": "Hammer", "Count": 2, "Weight": 1}]},
        {"ChestItems": [{"ItemType": "ResourceBooster", "Count": 1, "Weight": 1}]},
        {"ChestItems": [{"ItemType": "LifeRestore", "Count": 1, "Weight": 1}]}])";

struct ChestSetup {
  // Each set in the two default lists offers a single item, so the weighted draw has no choice and
  // the tests can name the exact contents.
  std::string StarSets = ThreeItems;
  std::string LevelSets = NoCoins;
  // When false, both effects are unbound after the boot, the game's own drops included, whatever
  // GameDrops says.
  bool BindEffects = true;
  // Keep the game's own coin drops where the application binds them (the checks that every coin
  // is credited hold for them as for the stand-in).
  bool GameDrops = false;
};

struct ChestWorld {
  using Setup = ChestSetup;

  FakeChestItems ChestItems;
  FakeDrops Drops;
  IFXDroppableItemManager* RealDrops = nullptr;
  std::unique_ptr<FrameTest::FrameTestWorld> World;
  std::vector<EUIAudioClip> Sounds;
  std::vector<int> CoinSignals;
  // Declared last, so the subscriptions end first, before the two vectors their handlers write to
  // and before the world that owns the buses.
  std::vector<DI::Subscription> Listening;

  ChestWorld() : ChestWorld(Setup{}) {}
  explicit ChestWorld(const Setup& setup) {
    FrameTest::WorldOptions options;
    options.WithSplashPictures = false;
    options.ContentDelivery = true;
    // The changed menu scene replaces the shipped one by its path, and this has to be in the
    // options before the world is made.
    options.Files.emplace_back("scenes/menu.json", MenuWithChests(setup.StarSets, setup.LevelSets));
    World = std::make_unique<FrameTest::FrameTestWorld>(options);
    // The packaged bundles carry the skeletons; the content folder's chest is read here.
    World->skeletons.Add(std::make_shared<const Skeleton::SkeletonData>(
        Skeleton::ParseSkeletonData(nlohmann::json::parse(ReadSource("skeletons/Chest.json")), "Chest", "Chest.json")));
    World->BootToMenu();
    if (testing::Test::HasFatalFailure()) return;
    if (setup.GameDrops) RealDrops = World->App().TryResolve<IFXDroppableItemManager>();
    if (setup.BindEffects) {
      // The menu is already up when the effects are exchanged, so the tests rely on the windows
      // using whatever is bound at this later time.
      World->App().Rebind<IFXChestItemManager>().FromInstance(ChestItems);
      if (!RealDrops) World->App().Rebind<IFXDroppableItemManager>().FromInstance(Drops);
    } else {
      World->App().Unbind<IFXChestItemManager>();
      World->App().Unbind<IFXDroppableItemManager>();
    }
    // Far enough on for every chest item to be given.
    World->Saves().GetActiveStorage()->SetCurrentLevel(10);
    Listening.push_back(World->Bus().Subscribe<Game::Managers::AudioManager::Signals::UIAudioPlaySignal>(
        [this](const Game::Managers::AudioManager::Signals::UIAudioPlaySignal& s) { Sounds.push_back(s.AudioClip); }));
    // Comes after the boot because the coin signal travels on the scene's own bus, which does not
    // exist before the menu does. The sounds above go over the application's bus.
    ListenToCoins();
  }
  bool Ready() const { return World && !testing::Test::HasFatalFailure(); }

  // The scene the counters live in: the menu, or the map a test went on to.
  DI::Container& Menu() {
    // Looked up anew on every call and not stored, because a scene switch replaces the container.
    // After a move to the map the same helpers then read the map's counters.
    Engine::GameObject* canvas = World->engine->GetWorld().FindByName("MenuCanvas");
    if (!canvas) canvas = World->engine->GetWorld().FindByName("MapCanvas");
    EXPECT_NE(canvas, nullptr);
    return *World->contexts->ContainerFor(*canvas);
  }
  void ListenToCoins() {
    // Tied to the scene present at this moment: a test that goes on to the map would have to call
    // this again to hear the map's counter.
    Listening.push_back(Menu().Resolve<DI::SignalBus>().Subscribe<Game::Managers::CoinManager::Signals::CoinsUpdatedSignal>(
        [this](const Game::Managers::CoinManager::Signals::CoinsUpdatedSignal& s) { CoinSignals.push_back(s.Count); }));
  }
  Game::Managers::StarManager::StarManager& Stars() { return Menu().Resolve<Game::Managers::StarManager::StarManager>(); }
  Game::Managers::CoinManager::CoinManager& Coins() { return Menu().Resolve<Game::Managers::CoinManager::CoinManager>(); }
  Game::Managers::LifesManager::LifesManager& Lifes() {
    return Menu().Resolve<Game::Managers::LifesManager::LifesManager>();
  }
  int Hammers() {
    return Menu().Resolve<Game::Managers::BonusManager::BonusManager>().GetBonus(BonusType::MultifunctionalHammer).Settings().CountBonus;
  }
  // The chest's item names differ from the booster types they add to: a SpeedBooster raises
  // Acceleration, and a ResourceBooster raises StartPack.
  int Boosters(BoosterType type) {
    return Menu().Resolve<Game::Managers::BoosterManager::BoosterManager>().GetBooster(type).Settings().CountBooster;
  }
  // Reads the saved profile and not the live counter, so it shows that coins were stored and still
  // works after the menu has gone.
  int StoredCoins() { return World->Saves().GetActiveStorage()->GetCoinCount(-1); }
  // Adds only what is missing, so the counter ends exactly at its maximum however many stars were
  // there before.
  void FillStars() { Stars().Increase(Stars().GetMaxCount() - Stars().GetCount()); }
  // Compares addresses in the manager's list of open windows. A window that is fading out is no
  // longer in that list although its object is still active; tests for visibility need ActiveSelf
  // instead.
  bool IsOpen(const Game::UI::Windows::IWindow& window) {
    for (auto* w : World->Windows().OpenedWindows)
      if (w == &window) return true;
    return false;
  }
  int SoundsOf(EUIAudioClip clip) const {
    int n = 0;
    for (auto s : Sounds) n += s == clip;
    return n;
  }
  // Turns seconds into frames at 30 a second. The added half rounds to the nearest frame: 0.3 s is
  // 9 frames even if the product comes out slightly below 9 and would be cut to 8.
  void StepSeconds(double seconds) { World->Step(static_cast<int>(seconds * 30 + 0.5)); }
  // Sends the application through a pause and a resume, one frame each, before reading, so that
  // the events are in the file. Since this moves the clock by two frames, call it after checks
  // that depend on timing.
  std::string AnalyticsFile(const char* name) {
    World->Backend->QueueApplicationPause(true);
    World->Step();
    World->Backend->QueueApplicationPause(false);
    World->Step();
    return TempFolder::ReadAll(World->persistentFolder.Path() / "analytics" / name);
  }
};

bool Active(const Engine::Component& c) { return c.GetGameObject().ActiveSelf(); }
std::string AnimationOf(ChestWindow& window) { return window.ChestAnimation().AnimationName(); }
// Reads the marker's present position at each call, which lets a test tell a moved slot from the
// position the window remembers.
Engine::Vec3 SlotAt(ChestWindow& window, int i) {
  return window.GetGameObject().Find("Panel/Slots/Slot" + std::to_string(i))->Position();
}
// Fills in weight 1, the weight used throughout the test sets, so that whole items can be
// compared.
std::vector<ChestSetItem> Items(std::vector<std::pair<ChestSetItemType, int>> items) {
  std::vector<ChestSetItem> out;
  for (auto [type, count] : items) out.push_back({type, count, 1});
  return out;
}

TEST(ChestStarWindow, DrawsOnShowTakesTheFullCounterOnceFadedInFliesTheItemsOutAndGrantsThemOnGet) {
  ChestWorld kit;
  ASSERT_TRUE(kit.Ready());
  auto& window = kit.World->Windows().GetWindow<ChestStarWindow>();
  EXPECT_EQ(&window, &kit.Menu().Resolve<ChestStarWindow>()) << "made by the menu's scope";
  kit.FillStars();
  // The maximum comes from the game's settings and is not written into the test; the check below
  // makes sure that there is a price to take at all.
  const int fullStars = kit.Stars().GetMaxCount();
  ASSERT_GT(fullStars, 0);

  kit.World->Windows().Show<ChestStarWindow>();
  EXPECT_EQ(window.CurrentChestItems(),
            Items({{ChestSetItemType::Hammer, 1}, {ChestSetItemType::SpeedBooster, 1}, {ChestSetItemType::Coin, 50}}))
      << "drawn as the window shows";
  EXPECT_TRUE(Active(window.OpenButton()));
  EXPECT_FALSE(Active(window.GetButton()));
  EXPECT_EQ(AnimationOf(window), "animation2");
  EXPECT_EQ(window.OpenText().GetText(), kit.World->Resolve<Game::Localization::LocalizationSystem>()._("ui.window.chest.open"));
  // Three frames are 0.1 s, still inside the fade-in, so the counter must be untouched. The next
  // six bring it to 0.3 s, when the price is gone.
  kit.World->Step(3);
  EXPECT_EQ(kit.Stars().GetCount(), fullStars) << "still fading in";
  kit.StepSeconds(0.2);
  EXPECT_EQ(kit.Stars().GetCount(), 0) << "the chest's price, once faded in";
  // The pointer is kept for the end of the test, where the same picture must have faded to 0 with
  // the window.
  auto* chestImage = window.ChestAnimation().GetGameObject().Get<UI::Image>();
  EXPECT_FLOAT_EQ(chestImage->GetColor().a, 1);

  window.OpenButton().Click();
  EXPECT_EQ(kit.SoundsOf(EUIAudioClip::ChestOpen), 1);
  EXPECT_EQ(AnimationOf(window), "animation");
  EXPECT_FALSE(Active(window.OpenButton()));
  ASSERT_EQ(kit.ChestItems.Spawns, 1);
  EXPECT_EQ(kit.ChestItems.From, window.ChestAnimation().GetGameObject().Position());
  EXPECT_EQ(kit.ChestItems.Items, window.CurrentChestItems());
  // Fatal, because the loop below reads three slots by index.
  ASSERT_EQ(kit.ChestItems.Slots.size(), 3u);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(kit.ChestItems.Slots[i], SlotAt(window, i)) << "slot " << i;
  // Time alone brings the chest to its open state but must not offer the Get button; only the
  // landing callback does that.
  kit.StepSeconds(1);
  EXPECT_EQ(AnimationOf(window), "idle") << "open, after the opening";
  EXPECT_FALSE(Active(window.GetButton())) << "the items are still flying";
  kit.ChestItems.Land();
  EXPECT_TRUE(Active(window.GetButton()));

  // All counters are read just before the tap, so the checks show what Get itself adds and not
  // what the profile began with.
  const int hammers = kit.Hammers();
  const int speed = kit.Boosters(BoosterType::Acceleration);
  const int coins = kit.Coins().GetCount();
  const size_t clicks = kit.SoundsOf(EUIAudioClip::ButtonClick);
  window.GetButton().Click();
  EXPECT_EQ(kit.Hammers(), hammers + 1);
  EXPECT_EQ(kit.Boosters(BoosterType::Acceleration), speed + 1);
  EXPECT_EQ(kit.ChestItems.Resets, 1);
  EXPECT_FALSE(kit.IsOpen(window));
  EXPECT_EQ(kit.SoundsOf(EUIAudioClip::MenuGemFlying), 1);
  EXPECT_EQ(kit.SoundsOf(EUIAudioClip::ButtonClick), clicks + 1);
  // Hammer and booster are granted at the tap, but the coins leave as a single drop and are paid
  // by their landings.
  ASSERT_EQ(kit.Drops.Drops, 1);
  EXPECT_EQ(kit.Drops.Count, 50) << "one icon per coin";
  EXPECT_EQ(kit.Drops.From, window.GetButton().GetGameObject().Position());
  EXPECT_EQ(kit.Coins().GetCount(), coins) << "paid as they land";
  // 20 landings pay 20 coins and the other 30 complete the 50, so a payment in one lump at either
  // end would be noticed.
  kit.Drops.Land(20);
  EXPECT_EQ(kit.Coins().GetCount(), coins + 20);
  kit.Drops.Land(30);
  EXPECT_EQ(kit.Coins().GetCount(), coins + 50);
  ASSERT_EQ(kit.CoinSignals.size(), 50u) << "every landing tells the counter";
  EXPECT_EQ(kit.CoinSignals.back(), coins + 50);
  // The saved profile must agree with the counter, not only the number on display.
  EXPECT_EQ(kit.StoredCoins(), coins + 50);

  kit.StepSeconds(0.3);
  EXPECT_FALSE(window.GetGameObject().ActiveSelf());
  EXPECT_FLOAT_EQ(chestImage->GetColor().a, 0) << "the chest faded out with the window";
  // From Show to the tap on Get there are 3 + 6 + 30 = 39 frames, or 1.3 s, which the quit event
  // reports as 1.
  const std::string engine = kit.AnalyticsFile("engine.jsonl");
  EXPECT_NE(engine.find(R"({"event":"window_chest_star_visit")"), std::string::npos) << engine;
  EXPECT_NE(engine.find(R"({"event":"window_chest_star_quit","parameters":{"spent_time":1}})"), std::string::npos) << engine;
  EXPECT_NE(engine.find(R"({"event":"currency_for_free","parameters":{"currency_added":50,"state":1}})"), std::string::npos)
      << engine;
}

TEST(ChestLevelWindow, ChargesNothingGrantsAChestWithoutCoinsAtOnceAndReportsItsOwnScreen) {
  ChestWorld kit;
  ASSERT_TRUE(kit.Ready());
  auto& window = kit.World->Windows().GetWindow<ChestLevelWindow>();
  // Both windows share a base class. The cast makes their addresses comparable and shows that
  // there are two objects and not one serving both types.
  EXPECT_NE(static_cast<ChestWindow*>(&window), static_cast<ChestWindow*>(&kit.World->Windows().GetWindow<ChestStarWindow>()));
  // Four stars give the level chest something it could wrongly take; with an empty counter the
  // later check would prove nothing.
  kit.Stars().Increase(4);
  // Two lives are lost, so a reward of one life would leave the counter short of full and fail the
  // check.
  kit.Lifes().LoseLife();
  kit.Lifes().LoseLife();
  ASSERT_FALSE(kit.Lifes().IsFull());
  const int hammers = kit.Hammers();
  const int packs = kit.Boosters(BoosterType::StartPack);
  const int coins = kit.Coins().GetCount();

  kit.World->Windows().Show<ChestLevelWindow>();
  kit.StepSeconds(0.5);
  EXPECT_EQ(kit.Stars().GetCount(), 4) << "the level chest costs no stars";
  window.OpenButton().Click();
  kit.ChestItems.Land();
  // The 0.5 s from before and these 2 s make 75 frames, or 2.5 s, the value behind the quit event
  // checked at the end.
  kit.StepSeconds(2);
  window.GetButton().Click();
  EXPECT_EQ(kit.Hammers(), hammers + 2);
  EXPECT_EQ(kit.Boosters(BoosterType::StartPack), packs + 1);
  EXPECT_TRUE(kit.Lifes().IsFull()) << "a refill of every life";
  EXPECT_FALSE(kit.IsOpen(window));
  // Without coins in the chest the drop effect must not be called at all, not even with a count of
  // 0, and its sound stays silent.
  EXPECT_EQ(kit.Drops.Drops, 0);
  EXPECT_EQ(kit.SoundsOf(EUIAudioClip::MenuGemFlying), 0);
  EXPECT_EQ(kit.Coins().GetCount(), coins);
  const std::string engine = kit.AnalyticsFile("engine.jsonl");
  EXPECT_NE(engine.find(R"({"event":"window_chest_level_visit")"), std::string::npos) << engine;
  // 2.5 s up: halves go to the even neighbour.
  EXPECT_NE(engine.find(R"({"event":"window_chest_level_quit","parameters":{"spent_time":2}})"), std::string::npos) << engine;
  // No coins were given, so no currency event may appear, and the star chest's events must not be
  // mixed in from the shared base.
  EXPECT_EQ(engine.find("currency_for_free"), std::string::npos) << engine;
  EXPECT_EQ(engine.find("window_chest_star"), std::string::npos) << engine;
}

TEST(ChestLevelWindow, AnEmptyChestOpensAtOnceAndItsGetGrantsNothing) {
  ChestWorld::Setup setup;
  // No sets means nothing to draw, which must give an empty chest and not an error.
  setup.LevelSets = "[]";
  ChestWorld kit(setup);
  ASSERT_TRUE(kit.Ready());
  auto& window = kit.World->Windows().GetWindow<ChestLevelWindow>();
  const int hammers = kit.Hammers();
  const int coins = kit.Coins().GetCount();
  kit.World->Windows().Show<ChestLevelWindow>();
  EXPECT_TRUE(window.CurrentChestItems().empty());
  kit.StepSeconds(0.3);
  window.OpenButton().Click();
  // No landing will ever call back here, so the window has to show its Get button by itself;
  // waiting for one would leave the player stuck.
  EXPECT_EQ(kit.ChestItems.Spawns, 0) << "nothing to fly out";
  EXPECT_TRUE(Active(window.GetButton()));
  window.GetButton().Click();
  EXPECT_FALSE(kit.IsOpen(window));
  EXPECT_EQ(kit.Hammers(), hammers);
  EXPECT_EQ(kit.Coins().GetCount(), coins);
  EXPECT_EQ(kit.Drops.Drops, 0);
  EXPECT_EQ(kit.SoundsOf(EUIAudioClip::MenuGemFlying), 0);
}

TEST(ChestStarWindow, EachShowingGrantsOnceEvenTappedAgainWhileFadingOutAndTheSlotsAreMeasuredOnce) {
  ChestWorld kit;
  ASSERT_TRUE(kit.Ready());
  auto& window = kit.World->Windows().GetWindow<ChestStarWindow>();
  // The coins are credited inside the tap on Get, so both showings can be compared without landing
  // anything by hand.
  kit.Drops.NoTarget = true;
  const int hammers = kit.Hammers();
  const int coins = kit.Coins().GetCount();
  // Measured before the first showing and so before any slot is moved; both showings must match
  // this value.
  const Engine::Vec3 firstSlot = SlotAt(window, 0);
  for (int showing = 0; showing < 2; ++showing) {
    // The previous showing emptied the counter, so it is filled again to pay for this one.
    kit.FillStars();
    kit.World->Windows().Show<ChestStarWindow>();
    kit.StepSeconds(0.3);
    window.OpenButton().Click();
    // The second tap comes after the first has hidden the button. It must not spawn the items
    // again, which the total of 2 spawns at the end confirms.
    window.OpenButton().Click();
    kit.ChestItems.Land();
    window.GetButton().Click();
    window.GetButton().Click();  // the window still fades out
    kit.StepSeconds(0.3);
    // Showing 0 must end at one hammer and 50 coins more, showing 1 at two and 100. A repeated
    // grant from the second tap on Get would break either sum.
    EXPECT_EQ(kit.Hammers(), hammers + 1 + showing) << "showing " << showing;
    EXPECT_EQ(kit.Coins().GetCount(), coins + 50 * (1 + showing)) << "showing " << showing;
    EXPECT_EQ(kit.ChestItems.Slots.at(0), firstSlot) << "showing " << showing;
    // The slots are laid out anew after the first open: the window keeps what it measured.
    auto* slot = window.GetGameObject().Find("Panel/Slots/Slot0");
    // Moves the marker after each showing. In the second one a new measurement would give a
    // position 40 units off in x and y, and the check against the first slot would fail.
    slot->SetLocalPosition(slot->LocalPosition() + Engine::Vec3{40, 40, 0});
  }
  EXPECT_EQ(kit.ChestItems.Spawns, 2);
  EXPECT_EQ(kit.Drops.Drops, 2);
}

// Where no coin counter takes the flight (the gallery) the drops land at once; where no effects
// are bound at all the window pays by itself. Either way every coin is credited, one signal each.
TEST(ChestStarWindow, WithoutACoinCounterOrWithoutEffectsEveryCoinIsCreditedAtOnce) {
  for (bool effects : {true, false}) {
    SCOPED_TRACE(effects ? "drops with no target" : "no effects bound");
    ChestWorld::Setup setup;
    setup.BindEffects = effects;
    // Matters only in the round with effects; the other round unbinds the game's drops too.
    setup.GameDrops = true;
    ChestWorld kit(setup);
    ASSERT_TRUE(kit.Ready());
    kit.Drops.NoTarget = true;
    auto& window = kit.World->Windows().GetWindow<ChestStarWindow>();
    kit.FillStars();
    const int coins = kit.Coins().GetCount();
    kit.World->Windows().Show<ChestStarWindow>();
    kit.StepSeconds(0.3);
    window.OpenButton().Click();
    // In the round without effects nobody reports a landing, so the Get button must already be
    // there after the tap on Open.
    if (effects) kit.ChestItems.Land();
    ASSERT_TRUE(Active(window.GetButton()));
    window.GetButton().Click();
    // The game's own drops, with nowhere to fly, land within their flight at the latest.
    if (kit.RealDrops && effects) kit.World->RunUntil([&] { return kit.Coins().GetCount() >= coins + 50; }, 300);
    EXPECT_EQ(kit.Coins().GetCount(), coins + 50);
    EXPECT_EQ(kit.StoredCoins(), coins + 50);
    // One signal for each coin in both rounds: the window paying by itself must tell the counter
    // as often as separate landings would.
    EXPECT_EQ(kit.CoinSignals.size(), 50u);
    EXPECT_EQ(kit.SoundsOf(EUIAudioClip::MenuGemFlying), 1);
  }
}

// The menu goes while the coins fly: what has not landed is paid before the menu's coin counter
// goes, and the late landings pay nothing more.
TEST(ChestStarWindow, ASceneSwitchDuringTheCoinFlightCreditsEveryCoinExactlyOnce) {
  ChestWorld kit;
  ASSERT_TRUE(kit.Ready());
  auto& window = kit.World->Windows().GetWindow<ChestStarWindow>();
  kit.FillStars();
  const int coins = kit.Coins().GetCount();
  kit.World->Windows().Show<ChestStarWindow>();
  kit.StepSeconds(0.3);
  window.OpenButton().Click();
  kit.ChestItems.Land();
  window.GetButton().Click();
  // Ten coins are paid and 40 remain in the air when the scene switch begins.
  kit.Drops.Land(10);
  ASSERT_EQ(kit.StoredCoins(), coins + 10);

  // Taken before the switch, so the wait below can tell a new unload from those that happened
  // during the boot.
  const size_t unloads = kit.World->UnloadFrames.size();
  kit.World->Manager().ChangeState(Game::Managers::GameManager::GameState::Map);
  // Waits for both the unload and the loaded map, for at most 600 frames or 20 s. Either one alone
  // could hold while the other is still outstanding.
  ASSERT_TRUE(kit.World->RunUntil(
      [&] { return kit.World->UnloadFrames.size() > unloads && kit.World->engine->Scenes().IsLoaded("map_0"); }, 20 * 30));
  kit.World->Step(5);
  EXPECT_EQ(kit.StoredCoins(), coins + 50) << "the 40 still flying, paid as the menu went";
  // These callbacks come from a window that no longer exists. They must run without harm and
  // without adding to the 50 already paid.
  kit.Drops.Land(40);
  EXPECT_EQ(kit.StoredCoins(), coins + 50) << "and not again";
  // The menu's canvas is gone, so the helper now finds the map's container. This is another
  // counter object that has to have loaded the same sum.
  EXPECT_EQ(kit.Coins().GetCount(), coins + 50) << "the map's counter, read from the profile";
  EXPECT_THROW(kit.World->Windows().GetWindow<ChestStarWindow>(), std::runtime_error) << "the chest went with the menu";
}

// The price is taken once the chest has faded in; a chest the menu's unload closes unopened has
// still taken it.
TEST(ChestStarWindow, AChestClosedByTheMenusUnloadAfterFadingInHasTakenItsStars) {
  ChestWorld kit;
  ASSERT_TRUE(kit.Ready());
  kit.FillStars();
  kit.World->Windows().Show<ChestStarWindow>();
  kit.StepSeconds(0.3);
  // The chest is faded in and paid for but never opened; the test is about the stars from here on.
  ASSERT_EQ(kit.Stars().GetCount(), 0);
  const size_t unloads = kit.World->UnloadFrames.size();
  kit.World->Manager().ChangeState(Game::Managers::GameManager::GameState::Map);
  ASSERT_TRUE(kit.World->RunUntil(
      [&] { return kit.World->UnloadFrames.size() > unloads && kit.World->engine->Scenes().IsLoaded("map_0"); }, 20 * 30));
  kit.World->Step(5);
  EXPECT_EQ(kit.Stars().GetCount(), 0) << "the map's counter, read from the profile";
  EXPECT_THROW(kit.World->Windows().GetWindow<ChestStarWindow>(), std::runtime_error) << "the chest went with the menu";
}

TEST(ChestWindow, ATemplateWithFewerThanThreeSlotMarkersStopsTheSceneNamingTheTemplate) {
  const std::string level = ReadSource("prefabs/ChestLevelWindow.json");
  // Each case lists the markers to switch off and the error expected: of three markers, one off
  // leaves 2 and two off leave 1.
  struct Case {
    std::vector<std::string> SwitchedOff;
    const char* Message;
  } cases[] = {
      {{"Slot2"}, "window template ChestLevelWindow: \"Panel/Slots\" holds 2 slot markers, the chest needs 3"},
      {{"Slot0", "Slot1"}, "window template ChestLevelWindow: \"Panel/Slots\" holds 1 slot markers, the chest needs 3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Message);
    std::string prefab = level;
    for (const std::string& slot : c.SwitchedOff) {
      // The change is made in the prefab's text, so the pattern must match its spacing exactly.
      // The marker stays in the template but inactive, which shows that only active markers count.
      const std::string from = "\"name\": \"" + slot + "\",";
      const auto at = prefab.find(from);
      ASSERT_NE(at, std::string::npos) << slot;
      prefab.replace(at, from.size(), from + " \"active\": false,");
    }
    FrameTest::WorldOptions options;
    options.WithSplashPictures = false;
    // Only this one template is replaced, and each case boots its own world.
    options.Files = {{"prefabs/ChestLevelWindow.json", prefab}};
    FrameTest::FrameTestWorld world(options);
    world.engine->Scenes().LoadSceneAsync("boot", Engine::LoadSceneMode::Single);
    world.Step(200);
    bool named = false;
    // The failure is expected as an error in the log and not as an exception that reaches the
    // test, so the entries are searched for the full message.
    for (const auto& entry : world.Log->Entries())
      if (entry.Level == Engine::LogLevel::Error && entry.Text.find(c.Message) != std::string::npos) named = true;
    EXPECT_TRUE(named);
  }
}

// The gallery has no coin counter: the drops land at once there, and every coin of the chest is
// credited to the gallery's own economy.
TEST(ChestWindowsGallery, TheGalleryShowsBothChestsOverItsEconomyAndTheirGetCreditsEveryCoin) {
  const auto& built = FrameTest::BuiltContent::Get();
  ASSERT_TRUE(built.Ok()) << built.Output();
  // Declared before the world, which is given its address through the options and so must not
  // outlive it.
  Storage::MemoryPlayerPrefs prefs;
  FrameTest::WorldOptions options;
  options.DataFolder = built.Data().string();
  options.Prefs = &prefs;
  options.ContentDelivery = true;
  FrameTest::FrameTestWorld world(options);
  world.engine->Scenes().LoadSceneAsync("windows", Engine::LoadSceneMode::Single);
  // App() needs the application's container, so it has to exist before anything is bound or
  // resolved below.
  ASSERT_TRUE(world.RunUntil([&] { return world.contexts->ApplicationContainer() != nullptr; }, 10));
  ASSERT_TRUE(world.RunUntil([&] { return world.skeletons.Find("Chest") != nullptr; }, 30)) << "the common bundle's chest";
  FakeChestItems chestItems;
  FakeDrops drops;
  drops.NoTarget = true;
  world.App().Rebind<IFXChestItemManager>().FromInstance(chestItems);
  // The game's own drops where the application binds them.
  const bool gameDrops = world.App().TryResolve<IFXDroppableItemManager>() != nullptr;
  // Binds only where nothing is bound yet; otherwise the game's own drops stay in use and the loop
  // below waits for them.
  if (!gameDrops) world.App().Bind<IFXDroppableItemManager>().FromInstance(drops);
  // In the gallery the counters are resolved from the application's container, while in the menu
  // tests they come from the scene's.
  auto& coins = world.App().Resolve<Game::Managers::CoinManager::CoinManager>();
  auto& stars = world.App().Resolve<Game::Managers::StarManager::StarManager>();
  const auto gallery = Game::UI::Windows::Demo::GalleryWindows();
  // StarsTaken is the only difference expected between the two: the star chest takes a full
  // counter and the level chest nothing.
  struct Case {
    const char* Type;
    ChestWindow& Window;
    int StarsTaken;
  } cases[] = {
      {"ChestStarWindow", world.Windows().GetWindow<ChestStarWindow>(), stars.GetMaxCount()},
      {"ChestLevelWindow", world.Windows().GetWindow<ChestLevelWindow>(), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Type);
    const Game::UI::Windows::Demo::GalleryWindow* entry = nullptr;
    for (const auto& e : gallery)
      if (e.Type == c.Type) entry = &e;
    ASSERT_NE(entry, nullptr) << "in the gallery";
    const int before = coins.GetCount();
    // The window is opened through its gallery entry and not through the window manager, because
    // the entry also prepares the economy for it.
    entry->Show(world.App());
    // Read after the entry has run, since that may fill the counter; the price is measured from
    // this value.
    const int shownStars = stars.GetCount();
    if (c.StarsTaken > 0) {
      EXPECT_EQ(shownStars, stars.GetMaxCount()) << "the gallery fills the counter first";
    }
    // Ten frames, a third of a second, take the window past its fade-in, after which the price is
    // due.
    world.Step(10);
    EXPECT_EQ(stars.GetCount(), shownStars - c.StarsTaken);
    c.Window.OpenButton().Click();
    chestItems.Land();
    ASSERT_TRUE(c.Window.GetButton().GetGameObject().ActiveSelf());
    // The gallery draws from its own sets, so the expected coins are added up from what was really
    // drawn, which may be none.
    int chestCoins = 0;
    for (const auto& item : c.Window.CurrentChestItems())
      if (item.ItemType == ChestSetItemType::Coin) chestCoins += item.Count;
    c.Window.GetButton().Click();
    if (gameDrops) world.RunUntil([&] { return coins.GetCount() >= before + chestCoins; }, 300);
    EXPECT_EQ(coins.GetCount(), before + chestCoins);
    // Lets this window finish fading out before the next case opens the other one.
    world.Step(10);
  }
  // Checks the whole run from the load onwards, so an error in either window fails the test with
  // its text.
  for (const auto& entry : world.Log->Entries()) EXPECT_NE(entry.Level, Engine::LogLevel::Error) << entry.Text;
}

// Every shipped level makes both windows over its own economy, and they go with the level.
TEST(ChestWindowsApp, TheLevelsMakeBothChestWindowsAndTheyGoWithTheLevel) {
  namespace fs = std::filesystem;
  for (const auto& pack : fs::directory_iterator(fs::path(GAME_SOURCE_DIR) / "content" / "levels")) {
    if (!pack.is_directory()) continue;
    for (const auto& file : fs::directory_iterator(pack.path())) {
      const std::string name = file.path().filename().string();
      // Only files named like level_12.json count as levels; other files in a pack are skipped.
      if (!std::regex_match(name, std::regex(R"(level_\d+\.json)"))) continue;
      const auto scene = nlohmann::json::parse(ReadSource("levels/" + pack.path().filename().string() + "/" + name));
      int found = 0;
      // The list may hold entries that are not objects, and calling value() on those would throw,
      // so they are passed over first.
      for (const auto& installer : scene["context"]["installers"])
        if (installer.is_object() &&
            (installer.value("type", "") == "ChestStarWindowInstaller" || installer.value("type", "") == "ChestLevelWindowInstaller"))
          ++found;
      EXPECT_EQ(found, 2) << name;
    }
  }

  // Declared before the game that saves into it, so the folder is removed only after the game has
  // ended.
  TempFolder profile;
  LevelPlay::PackagedGame game{FrameTest::BuiltContent::Get().Data(), profile.Path()};
  ASSERT_TRUE(FrameTest::BuiltContent::Get().Ok() && game.BootToMenu());
  ASSERT_TRUE(game.StartLevel(0));
  // Waits up to 900 frames, 30 s, for the level to reach its state before play; the windows are
  // looked up only then.
  ASSERT_TRUE(game.World().RunUntil(
      [&] { return game.World().Manager().GetCurrentState() == Game::Managers::GameManager::GameState::PreGameplay; }, 30 * 30));
  for (const auto& entry : game.World().Log->Entries())
    EXPECT_NE(entry.Level, Engine::LogLevel::Error) << entry.Text;
  auto& windows = game.World().Windows();
  // The lookup by type must return the level's own window and not one left over from the menu, so
  // the addresses are compared.
  EXPECT_EQ(&windows.GetWindow<ChestStarWindow>(), &game.Level().Resolve<ChestStarWindow>());
  EXPECT_EQ(&windows.GetWindow<ChestLevelWindow>(), &game.Level().Resolve<ChestLevelWindow>());
  game.World().Manager().ChangeState(Game::Managers::GameManager::GameState::Menu);
  ASSERT_TRUE(game.World().RunUntil([&] { return game.World().engine->Scenes().IsLoaded("menu"); }, 20 * 30));
  // The lookup throws when no such window is registered, so this also shows that the new menu has
  // put its windows in place of the level's.
  ASSERT_NO_THROW(windows.GetWindow<ChestStarWindow>());
  ASSERT_NO_THROW(windows.GetWindow<ChestLevelWindow>());
  auto* canvas = game.World().engine->GetWorld().FindByName("MenuCanvas");
  ASSERT_NE(canvas, nullptr);
  // Again a comparison of addresses: the type is the same as in the level, and only the address
  // can tell that the manager now holds the menu's window.
  EXPECT_EQ(&windows.GetWindow<ChestStarWindow>(), &game.World().contexts->ContainerFor(*canvas)->Resolve<ChestStarWindow>())
      << "the level's went with it; the menu's is there";
}

}  // namespace
