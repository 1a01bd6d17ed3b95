// The analytics user properties kept from the player's economy, over a real level's managers.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "kernel/BonusManager/IBonus.h"
#include "kernel/BoosterManager/IBooster.h"
#include "platform/di/SignalBus.h"
#include "rules/AnalyticsPropertiesHandler/AnalyticsPropertiesHandler.h"
#include "rules/BonusManager/BonusManager.h"
#include "rules/BoosterManager/BoosterManager.h"
#include "rules/BoosterManager/Signals/BoosterSpentSignal.h"
#include "rules/CoinManager/Signals/CoinsUpdatedSignal.h"
#include "rules/LifesManager/Signals/LifesChangedSignal.h"
#include "services/Analytics/AnalyticsUserProperties.h"
#include "services/Analytics/Signals/AnalyticsLevelProgressSignal.h"
#include "tests/rules/LevelWorld.h"
#include "tests/services/SilentAnalytics.h"

namespace {

using Game::Analytics::AnalyticsParameters;
using Game::Managers::BonusManager::BonusManager;
using Game::Managers::BonusManager::BonusType;
using Game::Managers::BoosterManager::BoosterManager;
using Game::Managers::BoosterManager::BoosterType;

// Pushing the table copies it, so an entry keeps what was sent even when the properties change
// later. The size of Synced is the number of syncs so far, and its back is the latest table.
struct SyncJournal final : ServicesTest::SilentAnalytics {
  std::vector<AnalyticsParameters> Synced;
  void UpdateUserProperties(const AnalyticsParameters& properties) override { Synced.push_back(properties); }
};

// An absent key gives an empty optional, which equals no number, so a missing property fails the
// expectation instead of dereferencing null. A value held as another type makes std::get throw.
std::optional<int> Property(const AnalyticsParameters& table, const char* key) {
  const auto* value = table.Find(key);
  if (!value) return std::nullopt;
  return std::get<int32_t>(*value);
}

TEST(AnalyticsPropertiesHandler, EachChangeFillsItsPropertyAndAllButLivesSyncTheWholeTable) {
  RulesTest::LevelWorld world;
  // A fatal failure inside a constructor or helper only returns from that function, so the test
  // has to look for it and stop itself.
  if (testing::Test::HasFatalFailure()) return;
  world.EnterGameplay(0);
  if (testing::Test::HasFatalFailure()) return;
  auto& bus = world.InLevel<DI::SignalBus>();
  auto& boosters = world.App<BoosterManager>();
  auto& bonuses = world.InLevel<BonusManager>();
  Game::Analytics::AnalyticsUserProperties properties;
  SyncJournal analytics;
  Game::Analytics::Handlers::AnalyticsPropertiesHandler handler(bus, properties, analytics, boosters, bonuses);
  handler.Initialize();

  // With no sync to look at, the value is read from the properties object itself.
  bus.Fire(Game::Managers::LifesManager::Signals::LifesChangedSignal{4});
  EXPECT_TRUE(analytics.Synced.empty()) << "lives are kept, not sent";
  EXPECT_EQ(Property(properties.GetDictionary(), "life_count"), 4);

  bus.Fire(Game::Analytics::Signals::AnalyticsLevelProgressSignal{7});
  ASSERT_EQ(analytics.Synced.size(), 1u);
  EXPECT_EQ(Property(analytics.Synced.back(), "level_progress"), 7);
  EXPECT_EQ(Property(analytics.Synced.back(), "life_count"), 4) << "the lives go with the next sync";

  // A count of 2 means this one change sent the table exactly once, on top of the level progress.
  bus.Fire(Game::Managers::CoinManager::Signals::CoinsUpdatedSignal{250});
  ASSERT_EQ(analytics.Synced.size(), 2u);
  EXPECT_EQ(Property(analytics.Synced.back(), "currency_in_coins"), 250);

  // Boosters and hammers: the count their manager holds now, and the items currency at 0.
  boosters.IncreaseBoosterCount(BoosterType::StartPack, 2);
  // The test fires no signal here: the sync has to follow from the manager's own change, heard
  // over the level's bus.
  ASSERT_EQ(analytics.Synced.size(), 3u);
  EXPECT_EQ(Property(analytics.Synced.back(), "boost_resources_mult_count"),
            boosters.GetBooster(BoosterType::StartPack).Settings().CountBooster);
  EXPECT_EQ(Property(analytics.Synced.back(), "currency_in_items"), 0);
  boosters.IncreaseBoosterCount(BoosterType::Acceleration, 3);
  EXPECT_EQ(Property(analytics.Synced.back(), "boost_speed_mult_count"),
            boosters.GetBooster(BoosterType::Acceleration).Settings().CountBooster);
  bonuses.IncreaseBonusCount(BonusType::MultifunctionalHammer, 1);
  // Five syncs so far, one per change: level progress, coins, start pack, acceleration and hammer.
  // This also covers the acceleration step, whose count is not checked on its own.
  ASSERT_EQ(analytics.Synced.size(), 5u);
  EXPECT_EQ(Property(analytics.Synced.back(), "boost_hammer_count"),
            bonuses.GetBonus(BonusType::MultifunctionalHammer).Settings().CountBonus);

  // Another booster kind counts nothing of its own, yet still syncs.
  const AnalyticsParameters before = analytics.Synced.back();
  // The earlier table was copied out first, because back() refers to the new entry once this
  // signal has synced.
  bus.Fire(Game::Managers::BoosterManager::Signals::BoosterSpentSignal{BoosterType::UpgradeBuildings});
  ASSERT_EQ(analytics.Synced.size(), 6u);
  EXPECT_EQ(analytics.Synced.back(), before);

  // The count must stay at the six syncs made before this call.
  handler.Dispose();
  bus.Fire(Game::Managers::CoinManager::Signals::CoinsUpdatedSignal{1});
  EXPECT_EQ(analytics.Synced.size(), 6u) << "nothing is heard once disposed";
  handler.Dispose();  // twice is harmless
}

}  // namespace
