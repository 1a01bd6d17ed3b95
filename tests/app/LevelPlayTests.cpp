// Pack 1's levels played from the packaged data on a fresh profile, as a player does with a finger:
// started from its stand on the map as `--level N` starts them, tapped through their loading and briefing
// windows, their objects tapped until the goals are met.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "flow/Tests/Utils/FirstLaunchTapper.h"
#include "frame/DevModeManager/Signals/DevModeChangedSignal.h"
#include "kernel/GoalManager/IGoal.h"
#include "kernel/Interfaces/ResourceStack.h"
#include "platform/core/Log.h"
#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"
#include "platform/storage/FilePlayerPrefs.h"
#include "rules/GoalManager/GoalManager.h"
#include "rules/LevelCompletedManager/LevelCompletedManager.h"
#include "rules/ResourceManager/ResourceManager.h"
#include "rules/ResourceManager/Signals/ResourceChangedSignal.h"
#include "rules/TimeManager/TimeManager.h"
#include "services/SaveManager/ISaveStorage.h"
#include "services/SaveManager/PlayerPrefsSaveManager.h"
#include "services/SaveManager/Signals/SaveSignal.h"
#include "tests/app/LevelTapper.h"
#include "tests/frame/FrameTestWorld.h"
#include "tests/platform/storage/TempFolder.h"
#include "tests/services/BuiltContent.h"
#include "kernel/WindowManager/IWinWindow.h"
#include "objects/ProducingBuilding/ProducingBuildingStateController.h"
#include "objects/Trader/TraderStateController.h"

namespace LevelPlay {
namespace {

using Game::Entities::Enums::EResourceType;
using Game::Managers::GameManager::GameState;
using Game::Managers::LevelCompletedManager::LevelCompletedManager;

TEST(PackagedGame, Level0IsTappedToVictoryWithEveryGoalMetItsStarsAndItsRecordKeptAcrossARestart) {
  const auto& built = FrameTest::BuiltContent::Get();
  ASSERT_TRUE(built.Ok()) << built.Output();
  TempFolder prefsFolder;
  std::optional<LevelCompletedManager::LevelInfo> recorded;
  {
    PackagedGame game(built.Data(), prefsFolder.Path());
    ASSERT_TRUE(game.BootToMenu());
    auto& world = game.World();
    ASSERT_TRUE(game.StartLevel(0));
    LevelTapper tapper(world, Level0Script());
    ASSERT_TRUE(tapper.StartPlay()) << "the loading and briefing windows and the first tap lead to Gameplay";

    auto& stock = game.Level().Resolve<Game::Managers::ResourceManager::ResourceManager>();
    auto& timer = game.Level().Resolve<Game::Managers::TimeManager::TimeManager>();
    auto& goals = game.Level().Resolve<Game::Managers::GoalManager::GoalManager>();
    ASSERT_EQ(stock.GetResourceCount(EResourceType::Food), 2);
    ASSERT_EQ(goals.GetAllGoals().size(), 1u);
    EXPECT_FALSE(goals.GetAllGoals()[0]->IsComplete());
    // Every yield lands in the stock: two food a load, one load at a time.
    std::vector<int> food;
    auto yields = game.Level().Resolve<DI::SignalBus>().Subscribe<Game::Managers::ResourceManager::Signals::ResourceChangedSignal>(
        [&] { food.push_back(stock.GetResourceCount(EResourceType::Food)); });

    ASSERT_TRUE(tapper.PlayUntil([&] { return world.Manager().GetCurrentState() == GameState::Victory; }, 180 * 30))
        << "after " << tapper.TapsMade() << " taps, food " << stock.GetResourceCount(EResourceType::Food);
    EXPECT_TRUE(tapper.IsScriptDone());
    EXPECT_EQ(tapper.Refused(), std::vector<std::string>{}) << "every tap made an order";
    EXPECT_EQ(food, (std::vector<int>{4, 6, 8, 10}));
    for (auto* goal : goals.GetAllGoals()) EXPECT_TRUE(goal->IsComplete()) << goal->GetId();

    // The clock ran in Gameplay only, down from the level's full time (three minutes, more on the new
    // profile's Challenge difficulty); a fair play keeps all three stars, which last while two thirds
    // of it remain.
    const double played = tapper.PlayFrames() * world.engine->Time().DeltaTime();
    EXPECT_GE(timer.GetFullTime(), 180);
    EXPECT_LT(played, timer.GetFullTime() / 3) << "well within the gold time";
    EXPECT_NEAR(timer.GetRestTime(), timer.GetFullTime() - played, 1.0);
    EXPECT_EQ(timer.GetStars(), 3);

    // The win flow records the level and opens the win window.
    auto& levels = world.Resolve<LevelCompletedManager>();
    auto& winWindow = world.Windows().GetWindow<Game::UI::Windows::IWinWindow>();
    ASSERT_TRUE(world.RunUntil([&] { return winWindow.IsShowing(); }, 10 * 30)) << "the win window opens";
    // The profile the first launch made.
    auto profile = levels.GetProfileInfo(Game::Tests::Utils::FirstLaunchTapper::ProposedName);
    ASSERT_TRUE(profile.has_value());
    ASSERT_TRUE(profile->ProfileData.contains(0));
    recorded = profile->ProfileData.at(0);
    EXPECT_EQ(recorded->IsStar, 3);
    EXPECT_EQ(recorded->Score, 120) << "the first level's fixed score";
    EXPECT_NEAR(recorded->Time, played, 1.0) << "the time the play took";
    for (const auto& entry : world.Log->Entries())
      EXPECT_NE(entry.Level, Engine::LogLevel::Error) << entry.Text;
  }
  ASSERT_TRUE(recorded.has_value());

  // A new save manager over the same folder, as the next run of the game makes it.
  Storage::FilePlayerPrefs prefs(prefsFolder.Path(), Engine::NullLog());
  ASSERT_FALSE(prefs.IsReadOnly());
  DI::SignalBus bus;
  bus.DeclareSignal<Game::Managers::SaveManager::Signals::SaveSignal>();
  bus.DeclareSignal<Game::Helpers::DevModeManager::Signals::DevModeChangedSignal>();
  Game::Managers::SaveManager::PlayerPrefsManager::PlayerPrefsSaveManager saves({}, bus, prefs, Engine::NullLog());
  saves.Initialize();
  ASSERT_NE(saves.GetActiveStorage(), nullptr);
  EXPECT_EQ(saves.GetActiveStorage()->GetCurrentLevel(), 1) << "the profile moved on to the next level";
  LevelCompletedManager levels(saves, bus, Engine::NullLog());
  levels.Initialize();
  const auto profile = levels.GetProfileInfo(Game::Tests::Utils::FirstLaunchTapper::ProposedName);
  ASSERT_TRUE(profile.has_value());
  ASSERT_TRUE(profile->ProfileData.contains(0));
  EXPECT_EQ(profile->ProfileData.at(0), *recorded);
  levels.Dispose();
  saves.Dispose();
}

// The first tap after the briefing starts the play wherever it lands; on a bush it also orders the
// bush, which a worker then works.
TEST(PackagedGame, TheFirstTapAfterTheBriefingStartsThePlayAndOnABushOrdersIt) {
  const auto& built = FrameTest::BuiltContent::Get();
  ASSERT_TRUE(built.Ok()) << built.Output();
  TempFolder prefsFolder;
  PackagedGame game(built.Data(), prefsFolder.Path());
  ASSERT_TRUE(game.BootToMenu());
  auto& world = game.World();
  ASSERT_TRUE(game.StartLevel(0));
  LevelTapper tapper(world, {});
  ASSERT_TRUE(world.RunUntil([&] { return world.engine->GetWorld().FindByName("Bush_1") != nullptr; }, 600));
  auto& bush = *world.engine->GetWorld().FindByName("Bush_1");
  ASSERT_TRUE(tapper.StartPlay(600, tapper.ScreenPointOf(bush)));
  auto& stock = game.Level().Resolve<Game::Managers::ResourceManager::ResourceManager>();
  ASSERT_TRUE(tapper.PlayUntil([&] { return stock.GetResourceCount(EResourceType::Food) > 2; }, 30 * 30))
      << "the bush's food reaches the stock";
  EXPECT_EQ(stock.GetResourceCount(EResourceType::Food), 4);
}

// The next two levels by their scripts: the wood of the trees builds the farm, whose upgrade starts
// its timed yield; on level 2 the stall trades food for wood until it closes.
TEST(PackagedGame, Levels1And2AreTappedToVictoryThroughTheFarmAndTheStall) {
  const auto& built = FrameTest::BuiltContent::Get();
  ASSERT_TRUE(built.Ok()) << built.Output();
  struct Case {
    int Level;
    std::vector<std::string> Script;
  };
  for (const Case& c : {Case{1, Level1Script()}, Case{2, Level2Script()}}) {
    SCOPED_TRACE("level " + std::to_string(c.Level));
    TempFolder prefsFolder;
    PackagedGame game(built.Data(), prefsFolder.Path());
    ASSERT_TRUE(game.BootToMenu());
    auto& world = game.World();
    ASSERT_TRUE(game.StartLevel(c.Level));
    LevelTapper tapper(world, c.Script);
    ASSERT_TRUE(tapper.StartPlay());
    auto& goals = game.Level().Resolve<Game::Managers::GoalManager::GoalManager>();
    auto& timer = game.Level().Resolve<Game::Managers::TimeManager::TimeManager>();
    auto* farm = world.engine->GetWorld().FindByName("Farm");
    ASSERT_NE(farm, nullptr);
    auto* building = farm->Get<Game::Entities::Interactable::ProducingBuildingStateController>();
    ASSERT_NE(building, nullptr) << "the farm is built by its installer";
    EXPECT_FALSE(building->IsLastState()) << "a site at first";

    ASSERT_TRUE(tapper.PlayUntil([&] { return world.Manager().GetCurrentState() == GameState::Victory; },
                                 static_cast<int>(timer.GetFullTime()) * 30))
        << "after " << tapper.TapsMade() << " taps";
    EXPECT_TRUE(tapper.IsScriptDone());
    EXPECT_EQ(tapper.Refused(), std::vector<std::string>{});
    for (auto* goal : goals.GetAllGoals()) EXPECT_TRUE(goal->IsComplete()) << goal->GetId();
    EXPECT_TRUE(building->IsLastState()) << "the farm produces";
    EXPECT_EQ(timer.GetStars(), 3);
    if (c.Level == 2) {
      auto* stall = world.engine->GetWorld().FindByName("Stall");
      ASSERT_NE(stall, nullptr);
      EXPECT_EQ(stall->Get<Game::Entities::Interactable::TraderStateController>()->CountTrading, 0);
    }
    for (const auto& entry : world.Log->Entries())
      EXPECT_NE(entry.Level, Engine::LogLevel::Error) << entry.Text;
  }
}

}  // namespace
}  // namespace LevelPlay
