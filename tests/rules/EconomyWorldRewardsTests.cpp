/*
 * Exercises purchases, chest rewards, the star cabinet and spells inside a whole game world built
 * by LevelWorld, using managers resolved from its containers. A test acts through a manager or
 * fires a signal on a bus, then checks balances, item counts, signals heard or the analytics lines
 * on disk. EngineLines and Since work as a pair: the number of lines is noted before the action,
 * and only what was added after it is compared. Level managers exist only once a level is entered,
 * so all tests but the cabinet one call EnterLevel before asking for them.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "hud/InteractionBar/InteractionBarManager.h"
#include "kernel/SpellManager/Signals/SpellStartedSignal.h"
#include "kernel/SpellManager/Signals/SpellStopedSignal.h"
#include "platform/core/Random.h"
#include "rules/BonusManager/BonusManager.h"
#include "rules/BoosterManager/BoosterManager.h"
#include "kernel/GameManager/Signals/GameStateChangedSignal.h"
#include "rules/CabinetManager/CabinetManager.h"
#include "rules/ChestManager/ChestManager.h"
#include "rules/CoinManager/CoinManager.h"
#include "rules/CoinManager/Signals/CoinsUpdatedSignal.h"
#include "rules/CoinMarket/CoinMarket.h"
#include "rules/Helpers/PowerRecords.h"
#include "rules/LevelCompletedManager/LevelCompletedManager.h"
#include "rules/LifesManager/LifesManager.h"
#include "rules/ResourceManager/ResourceManager.h"
#include "rules/SpellManager/Signals/IncreaseSpellPointSignal.h"
#include "rules/SpellManager/Signals/SpellCreatedSignal.h"
#include "rules/SpellManager/SpellManager.h"
#include "services/Analytics/IGameAnalyticsGroup.h"
#include "services/SaveManager/ISaveStorage.h"
#include "services/SocialPlatform/Signals/AchievementProgressedSignal.h"
#include "tests/rules/LevelWorld.h"

namespace {

using Game::Managers::BonusManager::BonusManager;
using Game::Managers::BonusManager::BonusType;
using Game::Managers::BoosterManager::BoosterManager;
using Game::Managers::BoosterManager::BoosterType;
using Game::Managers::ChestManager::ChestManager;
using Game::Managers::ChestManager::ChestSet;
using Game::Managers::ChestManager::ChestSetItem;
using Game::Managers::ChestManager::ChestSetItemType;
using Game::Managers::ChestManager::ChestSetSettings;
using Game::Managers::CoinManager::CoinManager;
using Game::Managers::GameManager::GameState;
using Game::Managers::SpellManager::ESpellType;
using Game::Managers::SpellManager::SpellManager;
using Game::Systems::CoinMarket::CoinMarket;
using Strings = std::vector<std::string>;

// The engine back end's lines since the last call, each cut to its event and parameters.
Strings EngineLines(RulesTest::LevelWorld& world) {
  // Flushing comes first so that events reported just before the call are in the file when it is
  // read.
  world.App<Game::Analytics::IGameAnalyticsGroup>().Flush();
  // The file is read from its start on each call, so the result holds all its lines and a caller
  // cuts off the older ones with Since. If the file cannot be opened, the loop reads nothing and
  // the result is empty.
  std::ifstream in(world.Game->persistentFolder.Path() / "analytics" / "engine.jsonl");
  Strings lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}
// Needs from to be no larger than the size of all, as an iterator past the end is undefined
// behaviour. With 12 lines and from at 10 the result is the last two; with from at 12 it is empty.
Strings Since(const Strings& all, size_t from) { return Strings(all.begin() + static_cast<long>(from), all.end()); }

// Runs in two worlds over one set of preferences: the first buys and saves, the second shows what
// a restart finds.
TEST(EconomyWorldMarket, EveryPurchaseChecksReportsAndThenTakesTheCoinsAndTheGoodsSurviveARestart) {
  // Declared outside the inner block because both worlds use it through options.Prefs, so it has
  // to outlive the first one.
  Storage::MemoryPlayerPrefs prefs;
  RulesTest::LevelWorldOptions options;
  options.Prefs = &prefs;
  // The counts are copied out of the first world, whose managers are gone by the time the second
  // world is compared with them.
  int hammers = 0;
  int boosters = 0;
  {
    RulesTest::LevelWorld world(options);
    // A fatal failure during the set-up only leaves the function it happened in, so the test has
    // to look for it and return by itself.
    if (testing::Test::HasFatalFailure()) return;
    world.EnterLevel(0);
    if (testing::Test::HasFatalFailure()) return;
    auto& market = world.InLevel<CoinMarket>();
    auto& coins = world.InLevel<CoinManager>();
    std::vector<int> balances;
    auto updated = world.Level().Resolve<DI::SignalBus>().Subscribe<Game::Managers::CoinManager::Signals::CoinsUpdatedSignal>(
        [&](const auto& s) { balances.push_back(s.Count); });
    // The three prices checked fit 300 * n - 200: 100 for the first, 400 for the second and 1300
    // for the fifth.
    EXPECT_EQ(market.GetAdditionalLevelTimePrice(1), 100);
    EXPECT_EQ(market.GetAdditionalLevelTimePrice(2), 400);
    EXPECT_EQ(market.GetAdditionalLevelTimePrice(5), 1300);

    // Taken after the level is entered, so that lines written on the way in do not count as
    // purchases.
    const size_t before = EngineLines(world).size();
    // Emptying the purse first makes the sums independent of the coins the profile started with. A
    // life costs 50, so 49 is the largest balance that must still be refused.
    coins.Decrease(coins.GetCount());
    coins.Increase(49, false);
    EXPECT_FALSE(market.PurchaseLife(5, 0));
    EXPECT_EQ(Since(EngineLines(world), before), Strings{}) << "a refused purchase reports nothing";
    // 49 + 1 meets the price exactly: a balance equal to the price is enough, and it ends at 0.
    coins.Increase(1, false);
    EXPECT_TRUE(market.PurchaseLife(5, 0));
    EXPECT_EQ(coins.GetCount(), 0);
    EXPECT_EQ(balances.back(), 0);

    // 500 covers the next three purchases to the last coin: 400 for the second portion of time, 40
    // for the hammer and 60 for the booster.
    coins.Increase(500, false);
    EXPECT_TRUE(market.PurchaseAdditionalLevelTime(2));
    EXPECT_TRUE(market.PurchaseBonus(BonusType::MultifunctionalHammer));
    auto& bonuses = world.InLevel<BonusManager>();
    // The test adds the bought goods itself, with the count the product names; the purchase call
    // before it answers for the coins and the report.
    bonuses.IncreaseBonusCount(BonusType::MultifunctionalHammer, market.GetBonusProduct(BonusType::MultifunctionalHammer).Count);
    EXPECT_TRUE(market.PurchaseBooster(BoosterType::Acceleration));
    auto& owned = world.App<BoosterManager>();
    owned.IncreaseBoosterCount(BoosterType::Acceleration, market.GetBoosterProduct(BoosterType::Acceleration).Count);
    EXPECT_EQ(coins.GetCount(), 500 - 400 - 40 - 60);
    // A booster the market cannot sell is an exception, unlike a price that is too high, which
    // gives false. It must leave no line in the report compared below.
    EXPECT_THROW(market.PurchaseBooster(BoosterType::UpgradeBuildings), std::out_of_range);

    // Four purchases give six lines, as the life and the extra time add a second event each. The
    // refused life and the throwing booster add none, and the order is that of the calls.
    EXPECT_EQ(Since(EngineLines(world), before),
              (Strings{R"({"event":"item_purchase","parameters":{"item_type":4,"count":0,"price":50.0}})",
                       R"({"event":"purchase_lifes","parameters":{"time_to_restore":-1.0,"price":50.0}})",
                       R"({"event":"item_purchase","parameters":{"item_type":3,"count":1,"price":400.0}})",
                       R"({"event":"spent_item","parameters":{"item_type":"BoostExtraTime"}})",
                       R"({"event":"item_purchase","parameters":{"item_type":2,"count":1,"price":40.0}})",
                       R"({"event":"item_purchase","parameters":{"item_type":0,"count":1,"price":60.0}})"}));
    hammers = bonuses.GetBonus(BonusType::MultifunctionalHammer).Settings().CountBonus;
    boosters = owned.GetBooster(BoosterType::Acceleration).Settings().CountBooster;
    // Saved before the block ends and the first world is destroyed, since the second world can
    // only learn of the purchases from the preferences.
    world.Saves().Save();
  }
  // A new save manager over the same preferences: the coins and the goods agree.
  RulesTest::LevelWorld again(options);
  if (testing::Test::HasFatalFailure()) return;
  EXPECT_EQ(again.Profile().GetCoinCount(-1), 0);
  EXPECT_EQ(again.App<BoosterManager>().GetBooster(BoosterType::Acceleration).Settings().CountBooster, boosters);
  // No level is entered in the second world, so the hammer count is taken from the stored records
  // and not from a level's BonusManager.
  auto records = Game::Helpers::PowerRecords::ReadBonuses(again.Profile().GetBonusesSettings(), again.Game->engine->Log());
  // Fatal on purpose: the lines below index record 1, which a shorter list would not have.
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[1].Type, BonusType::MultifunctionalHammer);
  EXPECT_EQ(records[1].CountBonus, hammers);
}

// Chests drawn by a manager of the level's own collaborators, a seeded source and chosen sets.
struct ChestFixture {
  // The level has to be entered before Make is called, because two of the collaborators are looked
  // up in the level. The fixed seed makes the draws repeat from run to run.
  RulesTest::LevelWorld world;
  Engine::SeededRandom random{7};
  ChestManager Make(ChestSetSettings sets) {
    return ChestManager(sets, world.InLevel<BonusManager>(), world.App<BoosterManager>(), world.Saves(),
                        world.InLevel<Game::Managers::LifesManager::LifesManager>(),
                        world.App<Game::Analytics::IGameAnalyticsGroup>(), nullptr, random, world.Game->engine->Log());
  }
};

ChestSet Set(std::vector<ChestSetItem> items) { return ChestSet{std::move(items)}; }

TEST(EconomyWorldChests, DrawsFollowTheWeightsTheRedrawAndTheDropRules) {
  ChestFixture f;
  if (testing::Test::HasFatalFailure()) return;
  // Set before EnterLevel, so that the level starts with the hammer still locked; two of the cases
  // below depend on that.
  f.world.Profile().SetCurrentLevel(0);  // the hammer unlocks at level 1
  f.world.EnterLevel(0);
  if (testing::Test::HasFatalFailure()) return;
  struct Case {
    const char* Name;
    std::vector<ChestSet> Sets;
    // What each single draw must give, in the order of the sets, with at most one item from a set.
    std::vector<ChestSetItemType> Always;
  };
  // An item reads type, count, weight. In the last case the hammer holds 5 of the 6 weight points,
  // yet it is locked, so the coin with the remaining point has to come out on every draw.
  const Case cases[] = {
      {"all weights 0 give the first item", {Set({{ChestSetItemType::Coin, 5, 0}, {ChestSetItemType::LifeRestore, 1, 0}})},
       {ChestSetItemType::Coin}},
      {"a locked hammer is never given", {Set({{ChestSetItemType::Hammer, 1, 1}})}, {}},
      {"two coin-only sets give two coins", {Set({{ChestSetItemType::Coin, 5, 1}}), Set({{ChestSetItemType::Coin, 7, 1}})},
       {ChestSetItemType::Coin, ChestSetItemType::Coin}},
      {"an empty set draws nothing", {Set({}), Set({{ChestSetItemType::LifeRestore, 1, 1}})}, {ChestSetItemType::LifeRestore}},
      {"a redraw avoids the locked hammer",
       {Set({{ChestSetItemType::Hammer, 1, 5}, {ChestSetItemType::Coin, 3, 1}})}, {ChestSetItemType::Coin}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    ChestManager chests = f.Make(ChestSetSettings{c.Sets, c.Sets, 10});
    // One draw could pass by luck: if the lock were ignored in the last case, a coin would still
    // appear about one time in six. Twenty in a row rule that out for practical purposes.
    for (int i = 0; i < 20; ++i) {
      std::vector<ChestSetItemType> got;
      for (const ChestSetItem& item : chests.GetStarChest()) got.push_back(item.ItemType);
      ASSERT_EQ(got, c.Always);
    }
  }
  // Set 0 is the empty one of the fourth case. It is logged as an error but does not stop the
  // draw, as the set after it still gives its life.
  EXPECT_TRUE(f.world.Game->Log->Contains(Engine::LogLevel::Error, "Chest set 0 of the star chests has no items; it is passed by"));
}

TEST(EconomyWorldChests, ApplyingGrantsEachItemAndReportsItForFree) {
  ChestFixture f;
  if (testing::Test::HasFatalFailure()) return;
  f.world.EnterLevel(0);
  if (testing::Test::HasFatalFailure()) return;
  // No sets are needed here, because ApplyChest is handed its items directly and nothing is drawn.
  ChestManager chests = f.Make({});
  auto& bonuses = f.world.InLevel<BonusManager>();
  auto& boosters = f.world.App<BoosterManager>();
  const int hammers = bonuses.GetBonus(BonusType::MultifunctionalHammer).Settings().CountBonus;
  // A ResourceBooster item is paid out as a StartPack booster, so that is the count to watch.
  const int packs = boosters.GetBooster(BoosterType::StartPack).Settings().CountBooster;
  const size_t before = EngineLines(f.world).size();
  chests.ApplyChest({{ChestSetItemType::Hammer, 2, 1}, {ChestSetItemType::ResourceBooster, 1, 1},
                     {ChestSetItemType::LifeRestore, 1, 1}, {ChestSetItemType::Coin, 30, 1}},
                    ChestManager::EChestType::LevelChest);
  EXPECT_EQ(bonuses.GetBonus(BonusType::MultifunctionalHammer).Settings().CountBonus, hammers + 2);
  EXPECT_EQ(boosters.GetBooster(BoosterType::StartPack).Settings().CountBooster, packs + 1);
  // Four items give three lines, in the order they were handed over. The hammer's line carries its
  // count of 2.
  EXPECT_EQ(Since(EngineLines(f.world), before),
            (Strings{R"({"event":"item_for_free","parameters":{"item_type":2,"count":2,"reason":2}})",
                     R"({"event":"item_for_free","parameters":{"item_type":1,"count":1,"reason":2}})",
                     R"({"event":"item_for_free","parameters":{"item_type":4,"count":0,"reason":2}})"}))
      << "full lives report 0; the coins are the window's";
}

TEST(EconomyWorldCabinet, TheStarBalanceBuysItemsAndABadPriceChangesNothing) {
  RulesTest::LevelWorld world;
  if (testing::Test::HasFatalFailure()) return;
  const std::string name = world.Saves().GetActiveStorageReference()->DisplayName;
  auto& records = world.App<Game::Managers::LevelCompletedManager::LevelCompletedManager>();
  // Stars from both levels add up: 3 + 2 = 5, the balance expected below.
  records.LevelCompleted(0, 3, 100, name, 30);
  records.LevelCompleted(1, 2, 100, name, 30);
  auto* root = world.Game->engine->GetWorld().FindByName("MenuCanvas");
  ASSERT_NE(root, nullptr);
  // The cabinet manager belongs to the scope of the menu canvas, so it is resolved from the
  // container of that object and no level is needed.
  auto& cabinet = world.Game->contexts->ContainerFor(*root)->Resolve<Game::Managers::Cabinet::CabinetManager>();
  // The balance is read again as the cabinet opens (the screen's own scene is still to come).
  world.Bus().Fire(Game::Managers::GameManager::Signals::GameStateChangedSignal{GameState::Cabinet, GameState::Menu});
  EXPECT_EQ(cabinet.GetStarBalance(), 5);
  EXPECT_EQ(cabinet.GetItemPrice("Clock"), 10);
  EXPECT_EQ(cabinet.GetItemPrice("Unknown"), 0);
  // The price of 10 is above the balance of 5, so the answer is a plain false.
  EXPECT_FALSE(cabinet.TryBuy("Clock", "10"));
  // Noted before the bad price so that exactly one new entry can be proved; the size check also
  // makes back() valid.
  const size_t logged = world.Game->Log->Entries().size();
  EXPECT_FALSE(cabinet.TryBuy("Vase", "five"));
  const auto entries = world.Game->Log->Entries();
  ASSERT_EQ(entries.size(), logged + 1);
  EXPECT_EQ(entries.back().Level, Engine::LogLevel::Warning);
  EXPECT_NE(entries.back().Text.find("\"Vase\""), std::string::npos) << entries.back().Text;
  // The same kind of bad price is treated differently by the two calls: TryBuy warns and gives
  // false, while UnlockItem throws.
  EXPECT_THROW(cabinet.UnlockItem("Vase", "5 stars"), std::invalid_argument);
  EXPECT_FALSE(cabinet.IsUnlocked("Vase")) << "a bad price changes nothing";
  EXPECT_TRUE(cabinet.TryBuy("Vase", "5"));
  cabinet.UnlockItem("Vase", "5");
  EXPECT_TRUE(cabinet.IsUnlocked("Vase"));
  // TryBuy and UnlockItem together spend the 5 stars once, not twice, which leaves 5 - 5 = 0.
  EXPECT_EQ(cabinet.GetSpendStars(), 5);
  EXPECT_EQ(cabinet.GetStarBalance(), 0);
  EXPECT_FALSE(cabinet.TryBuy("Clock", "1")) << "the balance dropped at once";
}

TEST(EconomyWorldSpells, TheBarFillsInUnpausedPlayAndCastsRunAndStop) {
  RulesTest::LevelWorld world;
  if (testing::Test::HasFatalFailure()) return;
  std::vector<ESpellType> created;
  world.EnterLevel(2);
  if (testing::Test::HasFatalFailure()) return;
  auto& spells = world.InLevel<SpellManager>();
  ASSERT_TRUE(spells.HasSpells());
  EXPECT_TRUE(spells.HasSpell(ESpellType::Acceleration));
  EXPECT_FALSE(spells.HasSpell(ESpellType::BonusResources));
  world.Step(30);
  EXPECT_EQ(spells.GetCurrentSpellProgress(), 0.0f) << "no filling before the play";
  world.StartGameplay();
  const float start = spells.GetCurrentSpellProgress();
  world.Step(30);  // one second at 0.5 points a second
  EXPECT_NEAR(spells.GetCurrentSpellProgress() - start, 0.005f, 0.001f);

  auto& bus = world.Level().Resolve<DI::SignalBus>();
  const float before = spells.GetCurrentSpellProgress();
  // Pausing keeps the filling by time out of the sum: about a second of it would add nearly 0.005,
  // more than the tolerance of 0.0015 allows.
  world.Game->Pause().SetGamePaused(true);
  // 9 points: 30 steps of 0.3, the first at once.
  bus.Fire(Game::Managers::SpellManager::Signals::IncreaseSpellPointSignal{9});
  world.Step(29);
  EXPECT_NEAR(spells.GetCurrentSpellProgress() - before, 0.09f, 0.0015f) << "the point routine runs while paused";
  world.Game->Pause().SetGamePaused(false);

  std::vector<std::string> events;
  // Achievement progress is heard on the application's bus, while the spell's start and stop are
  // heard on the level's bus.
  auto achieved = world.Bus().Subscribe<Game::Managers::SocialPlatform::Signals::AchievementProgressedSignal>(
      [&](const auto& s) { events.push_back(s.Event); });
  std::vector<std::string> heard;
  auto started = bus.Subscribe<Game::Managers::SpellManager::Signals::SpellStartedSignal>(
      [&](const auto& s) { heard.push_back("start " + std::to_string(s.Value)); });
  auto stopped = bus.Subscribe<Game::Managers::SpellManager::Signals::SpellStopedSignal>([&] { heard.push_back("stop"); });
  spells.ApplySpell(ESpellType::Acceleration);
  spells.ApplySpell(ESpellType::Acceleration);  // still running: not restarted
  spells.ApplySpell(ESpellType::Acceleration);
  EXPECT_EQ(heard, Strings{"start 1.500000"});
  auto& bars = world.InLevel<Game::UI::InteractionBar::InteractionBarManager>();
  EXPECT_EQ(bars.SpellMultiplier(), 1.5f);
  // Pins the signals the three casts send together and their order, not which cast sent which. The
  // extra parentheses keep the macro from splitting the list at its commas.
  EXPECT_EQ(events, (Strings{"double_bonus", "acceleration_3_times", "double_bonus"}));
  // Level 2 does not offer this spell, as HasSpell showed above, and casting it is an error rather
  // than a silent no.
  EXPECT_THROW(spells.ApplySpell(ESpellType::BonusResources), std::out_of_range);
  // At 30 steps a second this is 16 seconds, one more than the spell lasts, so the stop falls well
  // inside it.
  world.Step(30 * 16);  // the authored 15 s, then the stop on the next tick
  EXPECT_EQ(heard, (Strings{"start 1.500000", "stop"}));
  EXPECT_EQ(bars.SpellMultiplier(), 1.0f);
}

}  // namespace
