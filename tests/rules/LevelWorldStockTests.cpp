// The level's stock in a loaded level scene: what each operation tells, the order of its entries,
// the resource achievements and the start stock.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <string>
#include <vector>

#include "platform/di/SignalBus.h"
#include "rules/LevelSettingsManager/LevelSettingsManager.h"
#include "rules/LevelSettingsManager/Signals/LevelSettingsInitializedSignal.h"
#include "rules/LevelSettingsManager/Signals/LevelSettingsUpdatedSignal.h"
#include "rules/ResourceManager/ResourceManager.h"
#include "rules/ResourceManager/Signals/ResourceChangedSignal.h"
#include "services/SocialPlatform/Signals/AchievementProgressedSignal.h"
#include "tests/rules/LevelWorld.h"

namespace {

using Game::Entities::ResourceStack;
using Game::Entities::Enums::EResourceType;
using Game::Managers::LevelSettingsManager::LevelSettingsManager;
using Game::Managers::ResourceManager::ResourceManager;
using Game::Managers::ResourceManager::Signals::ResourceChangedSignal;
using Game::Managers::SocialPlatform::Signals::AchievementProgressedSignal;
using Stacks = std::vector<ResourceStack>;

ResourceStack Stack(EResourceType type, int count) {
  ResourceStack stack;
  stack.ResourceType = type;
  stack.ResourceCount = count;
  return stack;
}

// "Food 3, Wood 0" (the stacks' types and counts, in order).
std::string Text(const Stacks& stacks) {
  std::string text;
  // The separator depends on whether anything has been written yet, so an empty list gives an
  // empty string. Order shows in the text: the same counts in another order compare as different.
  for (const auto& s : stacks)
    text += fmt::format("{}{} {}", text.empty() ? "" : ", ", static_cast<int>(s.ResourceType), s.ResourceCount);
  return text;
}
// Expected values go through the same formatting as the actual ones, so a comparison can differ
// just in types, counts or order.
std::string Text(std::initializer_list<std::pair<EResourceType, int>> entries) {
  Stacks stacks;
  for (auto [type, count] : entries) stacks.push_back(Stack(type, count));
  return Text(stacks);
}

// The level world in level 0, with counters of the stock's and the achievements' signals.
class LevelWorldStock : public testing::Test {
 protected:
  // The world is a member, built before SetUp runs, so its fatal failures are checked first. The
  // subscriptions come after the level is entered: what the level does to its stock while loading
  // is not counted, and both records start empty for the test.
  void SetUp() override {
    if (HasFatalFailure()) return;
    world.EnterGameplay(0);
    if (HasFatalFailure()) return;
    auto& bus = world.InLevel<DI::SignalBus>();
    _changed = bus.Subscribe<ResourceChangedSignal>([this] { ++changed; });
    _achievements =
        bus.Subscribe<AchievementProgressedSignal>([this](const AchievementProgressedSignal& s) { achievements.push_back(s); });
  }
  // A stock of the level scene that has not been given the start stock.
  ResourceManager FreshStock() {
    // It shares the level's signal bus, so its signals reach the fixture's counters although it is
    // a separate object from the level's own stock.
    return ResourceManager(world.InLevel<DI::SignalBus>(), world.App<LevelSettingsManager>());
  }

  RulesTest::LevelWorld world;
  // A running total over the whole test; the expectations compare against the sum so far, not
  // against the last operation.
  int changed = 0;
  std::vector<AchievementProgressedSignal> achievements;

 private:
  // Declared after the world and the counters, so these are destroyed first, while what their
  // handlers write to still exists.
  DI::Subscription _changed;
  DI::Subscription _achievements;
};

TEST_F(LevelWorldStock, EachOperationThatChangesACountFiresOneSignal) {
  ResourceManager stock = FreshStock();
  // Two stacks in one call, still one signal: it is counted per operation, not per stack.
  stock.Push({Stack(EResourceType::Food, 3), Stack(EResourceType::Wood, 0)});
  EXPECT_EQ(changed, 1);
  stock.Push({Stack(EResourceType::Wood, 0)});
  stock.Pop({Stack(EResourceType::HardGem, 0)});
  EXPECT_EQ(changed, 1) << "stacks of 0 change no count";
  stock.Push({Stack(EResourceType::Gold, 1)});
  EXPECT_EQ(changed, 2);
  // Pop takes without looking: the stock goes below 0.
  stock.Pop({Stack(EResourceType::Gold, 4), Stack(EResourceType::Food, 1)});
  EXPECT_EQ(changed, 3);
  EXPECT_EQ(stock.GetResourceCount(EResourceType::Gold), -3);
  // Even a request for 0 is refused in debt, since -3 is less than 0.
  EXPECT_FALSE(stock.HasResource(EResourceType::Gold, 0));
  // Food alone would be covered (2 held, 1 asked), but Gold stands at -3. One stack that fails
  // refuses the whole request, and the Food listed before it is not taken either.
  EXPECT_FALSE(stock.TryPop({Stack(EResourceType::Food, 1), Stack(EResourceType::Gold, 1)}));
  EXPECT_EQ(changed, 3) << "a refused TryPop changes nothing";
  EXPECT_EQ(stock.GetResourceCount(EResourceType::Food), 2);
  EXPECT_TRUE(stock.TryPop({Stack(EResourceType::Food, 2)}));
  EXPECT_EQ(changed, 4);
  EXPECT_EQ(stock.GetResourceCount(EResourceType::Food), 0);
}

TEST_F(LevelWorldStock, EntriesKeepTheOrderTheTypesFirstCameIn) {
  ResourceManager stock = FreshStock();
  stock.Push({Stack(EResourceType::Wood, 0)});
  stock.Pop({Stack(EResourceType::Gold, 2)});
  stock.Push({Stack(EResourceType::Food, 5), Stack(EResourceType::Gold, 3)});
  stock.Pop({Stack(EResourceType::Food, 1), Stack(EResourceType::HardGem, 0)});
  using E = EResourceType;
  // Gold got its place from the Pop, before Food was ever pushed: 0 - 2 + 3 = 1. Food is 5 - 1 =
  // 4. HardGem is listed although its only stack was 0.
  EXPECT_EQ(Text(stock.GetStack()), Text({{E::Wood, 0}, {E::Gold, 1}, {E::Food, 4}, {E::HardGem, 0}}));
  // Collected and spent totals each keep an order of their own: Gold is second in the stock but
  // last here, because its first push came after Food's. Pops do not lower these totals.
  EXPECT_EQ(Text(stock.GetCollected()), Text({{E::Wood, 0}, {E::Food, 5}, {E::Gold, 3}}));
  EXPECT_EQ(Text(stock.GetSpended()), Text({{E::Gold, 2}, {E::Food, 1}, {E::HardGem, 0}}));
  // Two stacks of one type are each measured alone; what is missing keeps the asked order.
  EXPECT_TRUE(stock.HasResources({Stack(E::Food, 4), Stack(E::Food, 4)}));
  EXPECT_FALSE(stock.HasResources({Stack(E::Food, 5)}));
  // Potion has no entry and counts as 0, so all of it is missing. Food lacks 6 - 4 = 2. Gold is
  // covered and left out of the answer.
  EXPECT_EQ(Text(stock.GetNotEnoughResources({Stack(E::Potion, 1), Stack(E::Food, 6), Stack(E::Gold, 1)})),
            Text({{E::Potion, 1}, {E::Food, 2}}));
  // The asked counts of 9 play no part: the answer gives what is held for each asked type, with 0
  // for a type that has no entry.
  EXPECT_EQ(Text(stock.GetResources({Stack(E::Gold, 9), Stack(E::Time, 9)})), Text({{E::Gold, 1}, {E::Time, 0}}));
  // One asked type that is held is enough: HardGem is at 0 here, Gold at 1. With HardGem and Wood
  // both at 0 the answer is false.
  EXPECT_TRUE(stock.HasNonzeroResources({Stack(E::HardGem, 1), Stack(E::Gold, 1)}));
  EXPECT_FALSE(stock.HasNonzeroResources({Stack(E::HardGem, 1), Stack(E::Wood, 1)}));
}

TEST_F(LevelWorldStock, CountsAtTheEndsOfTheRangeAreHeldThereInsteadOfWrapping) {
  using E = EResourceType;
  struct Case {
    const char* Label;
    Stacks Pushed;
    Stacks Popped;
    int Stock;  // of Food, after both
    int Collected;
    int Spent;
    Stacks Asked;  // what GetNotEnoughResources is asked afterwards
    Stacks Missing;
  };
  // Each total is held separately. In the second case the first take leaves INT32_MIN + 1 and the
  // next stops at INT32_MIN, while the spent total stops at INT32_MAX; the shortfall, INT32_MAX
  // minus INT32_MIN, is held at INT32_MAX too. In the third, 0 - INT32_MIN is one more than an int
  // can hold, so the stock stops at INT32_MAX, but the spent total of INT32_MIN fits as it is.
  const std::vector<Case> cases = {
      {"a yield on the largest stock", {Stack(E::Food, INT32_MAX), Stack(E::Food, 5)}, {}, INT32_MAX, INT32_MAX, 0,
       {Stack(E::Food, INT32_MAX)}, {}},
      {"takes far below zero", {}, {Stack(E::Food, INT32_MAX), Stack(E::Food, INT32_MAX)}, INT32_MIN, 0, INT32_MAX,
       {Stack(E::Food, INT32_MAX)}, {Stack(E::Food, INT32_MAX)}},
      {"a take of the lowest count", {}, {Stack(E::Food, INT32_MIN)}, INT32_MAX, 0, INT32_MIN, {}, {}},
  };
  for (const Case& c : cases) {
    ResourceManager stock = FreshStock();
    stock.Push(c.Pushed);
    stock.Pop(c.Popped);
    EXPECT_EQ(stock.GetResourceCount(E::Food), c.Stock) << c.Label;
    // Gives 0 when Food has no entry, which lets a case with nothing pushed expect a collected
    // count of 0.
    auto food = [](const Stacks& stacks) {
      for (const auto& s : stacks)
        if (s.ResourceType == E::Food) return s.ResourceCount;
      return 0;
    };
    EXPECT_EQ(food(stock.GetCollected()), c.Collected) << c.Label;
    EXPECT_EQ(food(stock.GetSpended()), c.Spent) << c.Label;
    EXPECT_EQ(Text(stock.GetNotEnoughResources(c.Asked)), Text(c.Missing)) << c.Label;
  }
}

// One row of the table below. Expected is compared as a whole list, so the order of the signals
// and their amounts count as well as their names.
struct AchievementCase {
  const char* Name;
  Stacks Before;  // pushed first, its achievements not counted
  Stacks Pushed;
  std::vector<AchievementProgressedSignal> Expected;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of the
// type. Failures then show the case's name.
void PrintTo(const AchievementCase& c, std::ostream* os) { *os << c.Name; }

class LevelWorldStockAchievements : public LevelWorldStock, public testing::WithParamInterface<AchievementCase> {};

TEST_P(LevelWorldStockAchievements, EachPushedStackCountsItsAchievements) {
  const AchievementCase& c = GetParam();
  ResourceManager stock = FreshStock();
  stock.Push(c.Before);
  // The first push reports achievements through the same bus; they are dropped so that the second
  // push is measured alone.
  achievements.clear();
  stock.Push(c.Pushed);
  EXPECT_EQ(achievements, c.Expected);
}

using E = EResourceType;
// A Food stack reports its own count to both food totals, even a count of 0. The level
// achievements look at the resulting stock instead: 40 + 9 = 49 gives none, 40 + 10 = 50 gives
// one. Time and SpellPoint report 1 whatever the count. The names become part of the test names,
// so they must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Table, LevelWorldStockAchievements,
    testing::Values(
        AchievementCase{"FoodBelowFifty", {Stack(E::Food, 40)}, {Stack(E::Food, 9)}, {{"food_100", 9}, {"food_500", 9}}},
        AchievementCase{"FoodReachingFifty",
                        {Stack(E::Food, 40)},
                        {Stack(E::Food, 10)},
                        {{"food_100", 10}, {"food_500", 10}, {"food_level_50", 1}}},
        // The threshold sees the stock after the push, debts included.
        AchievementCase{"FoodAfterADebt", {Stack(E::Food, -20)}, {Stack(E::Food, 60)}, {{"food_100", 60}, {"food_500", 60}}},
        AchievementCase{"WoodBelowFifty", {Stack(E::Wood, 40)}, {Stack(E::Wood, 9)}, {}},
        AchievementCase{"WoodReachingFifty", {Stack(E::Wood, 45)}, {Stack(E::Wood, 5)}, {{"materials_level_50", 1}}},
        AchievementCase{"TimeCountsOnce", {}, {Stack(E::Time, 7)}, {{"use_time_restore_50", 1}}},
        AchievementCase{"SpellPointCountsOnce", {}, {Stack(E::SpellPoint, 3)}, {{"use_mana_restore_50", 1}}},
        AchievementCase{"OtherTypesCountNothing",
                        {},
                        {Stack(E::Gold, 80), Stack(E::HardGem, 80), Stack(E::ToolBox, 80), Stack(E::Potion, 80),
                         Stack(E::Magiclock, 80)},
                        {}},
        AchievementCase{"StacksInOrder",
                        {Stack(E::Wood, 49)},
                        {Stack(E::Time, 1), Stack(E::Wood, 1), Stack(E::Food, 0)},
                        {{"use_time_restore_50", 1}, {"materials_level_50", 1}, {"food_100", 0}, {"food_500", 0}}}),
    [](const testing::TestParamInfo<AchievementCase>& info) { return std::string(info.param.Name); });

TEST_F(LevelWorldStock, TheStartStockIsGivenOncePerLevelScene) {
  auto& stock = world.InLevel<ResourceManager>();
  EXPECT_EQ(Text(stock.GetStack()), Text({{E::Food, 2}}));
  // The briefing asks for the settings again when a previous level is replayed.
  int initialized = 0;
  // Without this counter the checks below would also pass if the settings were never announced
  // again. The result is kept in a variable so that the subscription lasts through the frames that
  // follow.
  auto counted = world.InLevel<DI::SignalBus>().Subscribe<
      Game::Managers::LevelSettingsManager::Signals::LevelSettingsInitializedSignal>([&] { ++initialized; });
  world.Bus().Fire(Game::Managers::LevelSettingsManager::Signals::LevelSettingsUpdatedSignal{0});
  world.Step(3);
  ASSERT_GE(initialized, 1) << "the settings were not announced again";
  EXPECT_EQ(Text(stock.GetStack()), Text({{E::Food, 2}}));
  EXPECT_EQ(Text(stock.GetCollected()), Text({{E::Food, 2}}));
  // The fixture began counting after the start stock was given, so 0 means that no count has
  // changed since then.
  EXPECT_EQ(changed, 0);
  EXPECT_TRUE(achievements.empty());

  // A new level scene starts from an empty stock with its own start stock, zero entries listed.
  world.EnterLevel(1);
  if (HasFatalFailure()) return;
  // Fetched anew because the reference above belongs to the previous level scene and must not be
  // used after the change.
  auto& next = world.InLevel<ResourceManager>();
  EXPECT_EQ(Text(next.GetStack()), Text({{E::Food, 3}, {E::Wood, 0}}));
  EXPECT_EQ(Text(next.GetSpended()), "");
}

}  // namespace
