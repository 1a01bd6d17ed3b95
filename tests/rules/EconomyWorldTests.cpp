/*
 * Checks that boosters, bonuses, achievements, the rating record, coins and stars change when they
 * should and reach the profile's storage without a separate save call. The tests drive a whole
 * LevelWorld through manager calls, signals and game state changes, then compare the live manager
 * with what the storage holds. StoredBonus and StoredBooster read the storage side, and FireBonus
 * sends bonus signals on the level's bus. Boosters, achievements and the rating come from the
 * application's scope, while bonuses, coins and stars need a level to be entered first.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "kernel/BonusManager/Signals/CancelBonusSignal.h"
#include "kernel/BonusManager/Signals/StartBonusSignal.h"
#include "kernel/BonusManager/Signals/StopBonusSignal.h"
#include "platform/core/Log.h"
#include "rules/AchievementManager/AchievementManager.h"
#include "rules/AchievementManager/AchievementRecord.h"
#include "rules/BonusManager/BonusManager.h"
#include "rules/BoosterManager/BoosterManager.h"
#include "rules/CoinManager/CoinManager.h"
#include "rules/Helpers/PowerRecords.h"
#include "rules/RateManager/RateManager.h"
#include "rules/StarManager/StarManager.h"
#include "services/SaveManager/ISaveStorage.h"
#include "services/SocialPlatform/Signals/AchievementProgressedSignal.h"
#include "services/SocialPlatform/Signals/AchievementUnlockedSignal.h"
#include "tests/rules/LevelWorld.h"
#include "windows/LoadingLevelWindow/LoadingLevelWindow.h"
#include "hud/InteractionBar/InteractionBarManager.h"
#include "rules/BoosterManager/Signals/BoosterAppliedSignal.h"
#include "rules/BoosterManager/Signals/BoosterCountChangedSignal.h"
#include "rules/BoosterManager/Signals/BoosterSpentSignal.h"
#include "rules/BoosterManager/Signals/BoostersStartAppliedSignal.h"
#include "rules/BoosterManager/Signals/BoostersStopAppliedSignal.h"

namespace {

using Game::Managers::BonusManager::BonusManager;
using Game::Managers::BonusManager::BonusPlayerSettings;
using Game::Managers::BonusManager::BonusState;
using Game::Managers::BonusManager::BonusType;
using Game::Managers::BoosterManager::BoosterManager;
using Game::Managers::BoosterManager::BoosterType;
using Game::Managers::GameManager::GameState;
using Game::Managers::SocialPlatform::Signals::AchievementProgressedSignal;
using Game::UI::Windows::LoadingLevelWindow::LoadingLevelWindow;
namespace BonusSignals = Game::Managers::BonusManager::Signals;

// Reads the profile's records and not the manager, so a count that was changed but never stored
// shows up as a difference. The first record of the kind is returned, and a default one if there
// is none.
BonusPlayerSettings StoredBonus(RulesTest::LevelWorld& world, BonusType type) {
  auto records = Game::Helpers::PowerRecords::ReadBonuses(world.Profile().GetBonusesSettings(), world.Game->engine->Log());
  for (const auto& record : records)
    if (record.Type == type) return record;
  return {};
}
// Storage counterpart for boosters, again returning the first record of the kind.
int StoredBooster(RulesTest::LevelWorld& world, BoosterType type) {
  auto records =
      Game::Helpers::PowerRecords::ReadBoosters(world.Profile().GetBoostersSettings(), world.Game->engine->Log());
  for (const auto& record : records)
    if (record.Type == type) return record.CountBooster;
  // Far from any count the test expects, so a missing record fails the comparison instead of
  // passing for an empty stock.
  return -1000;
}

// The caller names S, as it cannot be deduced, and S needs a BonusType member. The signal goes to
// the level's bus, so a level must be loaded.
template <typename S>
void FireBonus(RulesTest::LevelWorld& world, BonusType type) {
  S signal;
  signal.BonusType = type;
  world.Level().Resolve<DI::SignalBus>().Fire(signal);
}

// Follows one booster from its selection in the menu to the briefing, with the loading window
// holding the game in BoosterApplying.
TEST(EconomyWorldBoosters, ASelectedBoosterIsSpentOnceAtTheLevelStartAndTheStartWaitsForIt) {
  RulesTest::LevelWorld world;
  if (testing::Test::HasFatalFailure()) return;
  auto& boosters = world.App<BoosterManager>();
  auto& acceleration = boosters.GetBooster(BoosterType::Acceleration);
  // Later counts are compared with this one, so the test does not depend on how many boosters a
  // new profile owns.
  const int owned = acceleration.Settings().CountBooster;
  acceleration.Select();
  acceleration.Unselect();
  EXPECT_EQ(acceleration.Settings().CountBooster, owned) << "choosing and unchoosing costs nothing";
  acceleration.Select();
  // The loading window is still up when the applying begins (heard before the level's handler).
  auto& loading = world.Game->Windows().GetWindow<LoadingLevelWindow>();
  // Declared before the subscriptions because their handlers write to it by reference.
  std::vector<std::string> order;
  auto started = world.Bus().Subscribe<Game::Managers::BoosterManager::Signals::BoostersStartAppliedSignal>([&] {
    order.push_back("start");
    EXPECT_TRUE(loading.IsShowing());
  });
  auto spent = world.Bus().Subscribe<Game::Managers::BoosterManager::Signals::BoosterSpentSignal>(
      [&] { order.push_back("spent"); });
  auto counted = world.Bus().Subscribe<Game::Managers::BoosterManager::Signals::BoosterCountChangedSignal>(
      [&] { order.push_back("count"); });
  auto applied = world.Bus().Subscribe<Game::Managers::BoosterManager::Signals::BoosterAppliedSignal>(
      [&] { order.push_back("applied"); });
  auto stopped = world.Bus().Subscribe<Game::Managers::BoosterManager::Signals::BoostersStopAppliedSignal>(
      [&] { order.push_back("stop"); });

  // The handlers are in place before the load starts, so none of the signals it sends can be
  // missed.
  world.Profile().SetCurrentLevel(1);
  world.Game->Manager().ChangeState(GameState::LevelLoading);
  // Stops the run as soon as the applying state is reached, while the window is still showing; the
  // booster must already be spent and stored by then.
  ASSERT_TRUE(world.Game->RunUntil([&] { return world.State() == GameState::BoosterApplying; }));
  EXPECT_EQ(acceleration.Settings().CountBooster, owned - 1);
  EXPECT_EQ(StoredBooster(world, BoosterType::Acceleration), owned - 1) << "stored at once";
  EXPECT_FALSE(acceleration.IsSelected());
  world.Step(10);
  EXPECT_EQ(world.State(), GameState::BoosterApplying) << "the loading window is still up";
  // The request is dropped and not kept for later: once the window is hidden, the game goes on to
  // PreGameplay and not to Map.
  world.Game->Manager().ChangeState(GameState::Map);
  EXPECT_EQ(world.State(), GameState::BoosterApplying) << "nothing leaves before the boosters are applied";
  // Hiding the window is what lets the applying finish, as the ten steps before it changed
  // nothing.
  world.Game->Windows().Hide(loading);
  ASSERT_TRUE(world.Game->RunUntil([&] { return world.State() == GameState::PreGameplay; }));
  EXPECT_EQ(acceleration.Settings().CountBooster, owned - 1) << "spent once";
  // Each signal appears exactly once, so a second spending or applying would lengthen the list.
  // The spending is announced before the changed count.
  EXPECT_EQ(order, (std::vector<std::string>{"start", "spent", "count", "applied", "stop"}));
  EXPECT_EQ(world.InLevel<Game::UI::InteractionBar::InteractionBarManager>().BoosterMultiplier(), 1.5f);
}

TEST(EconomyWorldBoosters, WithNoneSelectedTheLoadGoesStraightToTheBriefing) {
  RulesTest::LevelWorld world;
  if (testing::Test::HasFatalFailure()) return;
  std::vector<GameState> states;
  // Subscribed before EnterLevel so that the first change, to LevelLoading, is recorded too.
  auto subscription = world.Bus().Subscribe<Game::Managers::GameManager::Signals::GameStateChangedSignal>(
      [&](const Game::Managers::GameManager::Signals::GameStateChangedSignal& s) { states.push_back(s.NewGameState); });
  world.EnterLevel(0);
  // With a selected booster, BoosterApplying would stand between these two states; here it must be
  // absent.
  EXPECT_EQ(states, (std::vector<GameState>{GameState::LevelLoading, GameState::PreGameplay}));
}

// The hammer's count runs through the test as owned, owned after a cancel, owned - 1 after a use,
// and owned + 1 after two are added.
TEST(EconomyWorldBonuses, TheHammerIsSpentOnlyWhenAppliedAndEveryCountIsStoredAtOnce) {
  RulesTest::LevelWorld world;
  if (testing::Test::HasFatalFailure()) return;
  world.EnterGameplay(0);
  if (testing::Test::HasFatalFailure()) return;
  auto& bonuses = world.InLevel<BonusManager>();
  auto& hammer = bonuses.GetBonus(BonusType::MultifunctionalHammer);
  const int owned = hammer.Settings().CountBonus;

  // Start only arms the hammer. Whether it costs anything depends on the signal that follows:
  // Cancel leaves the count alone, Stop takes one.
  FireBonus<BonusSignals::StartBonusSignal>(world, BonusType::MultifunctionalHammer);
  EXPECT_EQ(hammer.GetLastTime(), 1.0f) << "armed";
  FireBonus<BonusSignals::CancelBonusSignal>(world, BonusType::MultifunctionalHammer);
  EXPECT_EQ(hammer.GetLastTime(), 0.0f);
  EXPECT_EQ(hammer.Settings().CountBonus, owned) << "a cancel costs nothing";

  FireBonus<BonusSignals::StartBonusSignal>(world, BonusType::MultifunctionalHammer);
  FireBonus<BonusSignals::StopBonusSignal>(world, BonusType::MultifunctionalHammer);
  EXPECT_EQ(hammer.Settings().CountBonus, owned - 1);
  EXPECT_EQ(StoredBonus(world, BonusType::MultifunctionalHammer).CountBonus, owned - 1) << "stored at once";

  auto& cancel = bonuses.GetBonus(BonusType::CancelTask);
  const int cancels = cancel.Settings().CountBonus;
  // The same start and stop that cost a hammer must leave this count as it was.
  FireBonus<BonusSignals::StartBonusSignal>(world, BonusType::CancelTask);
  FireBonus<BonusSignals::StopBonusSignal>(world, BonusType::CancelTask);
  EXPECT_EQ(cancel.Settings().CountBonus, cancels) << "the cancel bonus is never used up";

  bonuses.IncreaseBonusCount(BonusType::MultifunctionalHammer, 2);
  // One used and two added: owned - 1 + 2 = owned + 1. The storage is read with no save call in
  // between.
  EXPECT_EQ(StoredBonus(world, BonusType::MultifunctionalHammer).CountBonus, owned + 1);
  // A kind the level has no bonus for throws, so a caller cannot go on with an empty reference.
  EXPECT_THROW(bonuses.GetBonus(BonusType::Acceleration), std::out_of_range);

  // Armed when the level ends: disarmed for free, and idle when stored.
  FireBonus<BonusSignals::StartBonusSignal>(world, BonusType::MultifunctionalHammer);
  // Ending the level counts as a cancel and not as a use: had it spent the hammer, the count would
  // be owned and not owned + 1.
  world.Game->Manager().ChangeState(GameState::Victory);
  EXPECT_EQ(hammer.Settings().State, BonusState::Stop);
  EXPECT_EQ(hammer.Settings().CountBonus, owned + 1);
}

TEST(EconomyWorldBonuses, ASavedArrayWithoutAHammerTakesTheDefaultRecordWithAWarning) {
  RulesTest::LevelWorld world;
  if (testing::Test::HasFatalFailure()) return;
  world.EnterLevel(0);
  if (testing::Test::HasFatalFailure()) return;
  auto& bonuses = world.InLevel<BonusManager>();
  // The saved array is made awkward on purpose: it has two CancelTask records, with counts 7 and
  // 9, and a hammer stored as started.
  world.Profile().SetBonusesSettings(Game::Helpers::PowerRecords::WriteBonuses(
      {BonusPlayerSettings(7, BonusType::CancelTask, BonusState::Stop),
       BonusPlayerSettings(9, BonusType::CancelTask, BonusState::Start),
       BonusPlayerSettings(1, BonusType::MultifunctionalHammer, BonusState::Start)}));
  // The manager read its records when the level was entered, so the array written above takes
  // effect only through this reload.
  bonuses.LoadLastState();
  EXPECT_EQ(bonuses.GetBonus(BonusType::CancelTask).Settings().CountBonus, 7) << "the first of a kind counts";
  // Fetched after the reload, because LoadLastState replaces the bonuses and a reference taken
  // earlier would belong to an old one.
  auto& hammer = bonuses.GetBonus(BonusType::MultifunctionalHammer);
  EXPECT_EQ(hammer.Settings().State, BonusState::Stop) << "a hammer is never armed after loading";
  EXPECT_EQ(hammer.Settings().CountBonus, 1);

  // Without a hammer: the authored default, with a warning.
  world.Profile().SetBonusesSettings(Game::Helpers::PowerRecords::WriteBonuses(
      {BonusPlayerSettings(7, BonusType::CancelTask, BonusState::Stop)}));
  bonuses.LoadLastState();
  // Asked for anew, since the second reload has replaced the hammer referred to above. The count
  // is 3 and not the 1 of the previous load, so nothing is carried over from it.
  EXPECT_EQ(bonuses.GetBonus(BonusType::MultifunctionalHammer).Settings().CountBonus, 3);
  EXPECT_TRUE(world.Game->Log->Contains(Engine::LogLevel::Warning,
                                        "The saved bonuses hold no MultifunctionalHammer; it starts with the default record"));
}

TEST(EconomyWorldAchievements, EachProfileKeepsItsOwnRecordsAcrossASwitch) {
  RulesTest::LevelWorld world;
  if (testing::Test::HasFatalFailure()) return;
  auto& achievements = world.App<Game::Managers::AchievementManager::AchievementManager>();
  const std::string first = world.Saves().GetActiveStorageReference()->DisplayName;
  std::vector<std::string> unlocked;
  // The handler runs while the signal is being fired, so its check sees the record as it stands at
  // that moment and not after the call has returned.
  auto subscription = world.Bus().Subscribe<Game::Managers::SocialPlatform::Signals::AchievementUnlockedSignal>(
      [&](const auto& s) {
        unlocked.push_back(s.Event);
        EXPECT_TRUE(achievements.IsAchievementUnlocked(s.Event, first)) << "marked before the signal";
      });
  // Progress of 5 does not reach the goal of this achievement, so it must not show up among the
  // unlocked ones.
  world.Bus().Fire(AchievementProgressedSignal{"use_spell_20", 5});
  // Five against a goal of 1: the count stops at 1 and the unlocking is announced once.
  world.Bus().Fire(AchievementProgressedSignal{"use_spell", 5});
  // An event without an authored achievement is ignored: it neither throws nor leaves a record.
  world.Bus().Fire(AchievementProgressedSignal{"not_authored", 1});
  EXPECT_EQ(unlocked, std::vector<std::string>{"use_spell"});
  EXPECT_EQ(achievements.GetProfileInfo(first).AchievementData.at("use_spell").CurrentCount, 1) << "capped at the goal";
  EXPECT_EQ(achievements.GetProfileInfo(first).AchievementData.count("not_authored"), 0u);

  ASSERT_NE(world.Saves().CreateStorage("Second", "Second.dat"), nullptr);
  world.Saves().SetActiveStorageToName("Second");
  // Each switch of profile in this test is followed by a state change before progress is sent or
  // read, so nothing is shown here about progress sent in between.
  world.Game->Manager().ChangeState(GameState::Map);
  world.Bus().Fire(AchievementProgressedSignal{"use_spell_20", 2});
  // The second profile starts from zero: the count is 2 and not 5 + 2 = 7.
  EXPECT_EQ(achievements.GetProfileInfo("Second").AchievementData.at("use_spell_20").CurrentCount, 2);

  // Each storage holds the records of its own profile.
  auto stored = [&](const std::string& profile) {
    auto settings = Game::Managers::AchievementManager::AchievementRecord::FromRecord(
        world.Saves().GetByNameStorageReferences(profile)->GetAchievementsSettings(), world.Game->engine->Log());
    std::vector<std::string> names;
    for (const auto& entry : settings.AchievementData) names.push_back(entry.ProfileName);
    return names;
  };
  EXPECT_EQ(stored(first), std::vector<std::string>{first});
  EXPECT_EQ(stored("Second"), std::vector<std::string>{"Second"});
  world.Saves().SetActiveStorageToName(first);
  world.Game->Manager().ChangeState(GameState::Menu);
  // Still 5 after the return, so the 2 sent under the second profile did not reach this record.
  EXPECT_EQ(achievements.GetProfileInfo(first).AchievementData.at("use_spell_20").CurrentCount, 5);
  EXPECT_TRUE(achievements.IsAchievementUnlocked("use_spell", first));
}

TEST(EconomyWorldRate, TheRateRecordLivesInTheCommonStorage) {
  RulesTest::LevelWorld world;
  if (testing::Test::HasFatalFailure()) return;
  auto& rate = world.App<Game::Managers::RateManager::RateManager>();
  EXPECT_FALSE(rate.IsRated());
  rate.Rated();
  // A second manager that shares only the save manager with the first, so its answer can come from
  // nowhere but the stored record.
  Game::Managers::RateManager::RateManager again({{2}}, world.Saves());
  EXPECT_TRUE(again.IsRated()) << "read back from the common storage";
}

TEST(EconomyWorldWallet, CoinsAndStarsAreStoredAtOnceAndAnOverdraftIsRefused) {
  RulesTest::LevelWorld world;
  if (testing::Test::HasFatalFailure()) return;
  world.EnterLevel(0);
  if (testing::Test::HasFatalFailure()) return;
  auto& coins = world.InLevel<Game::Managers::CoinManager::CoinManager>();
  auto& stars = world.InLevel<Game::Managers::StarManager::StarManager>();
  const int start = coins.GetCount();
  // Taking exactly the whole balance is allowed and leaves 0, the lowest count possible.
  coins.Decrease(start);
  EXPECT_EQ(world.Profile().GetCoinCount(-1), 0);
  // Caught by hand and not with EXPECT_THROW, because the message is compared as well. FAIL ends
  // the test if nothing is thrown.
  try {
    coins.Decrease(1);
    FAIL() << "no error";
  } catch (const std::logic_error& e) {
    EXPECT_STREQ(e.what(), "Assert hit! Trying to set negative coins count.");
  }
  // The refusal comes before any change, so the count is still 0 and not -1.
  EXPECT_EQ(coins.GetCount(), 0);
  stars.Increase(4);
  EXPECT_EQ(world.Profile().GetStarCount(), 4);
  // Five from a balance of 4 would give -1; the whole request is refused and all 4 stars stay.
  EXPECT_THROW(stars.Decrease(5), std::logic_error);
  EXPECT_EQ(stars.GetCount(), 4);
}

}  // namespace
