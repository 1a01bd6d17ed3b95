// The second chapter's new objects played from the packaged data on a fresh profile with a finger:
// level 15's heavy stone, nut tree and name plate, level 17's fish, level 18's toothy plant and level 19's quarry
// dug out into a mine.
#include <gtest/gtest.h>

#include <string>

#include "kernel/Interfaces/ResourceStack.h"
#include "objects/CustomComponents/FishAnimator.h"
#include "objects/CustomComponents/NameplateAnimator.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/skeleton/SkeletalView.h"
#include "rules/ResourceManager/ResourceManager.h"
#include "states/ManyInteractState/ManyInteractState.h"
#include "tests/app/ChapterLevel.h"

namespace LevelPlay {
namespace {

using Game::Entities::Enums::EResourceType;

int Stock(ChapterLevel& level, EResourceType type) {
  return level.game.Level().Resolve<Game::Managers::ResourceManager::ResourceManager>().GetResourceCount(type);
}

// Orders a worker to the object and plays until its stage is `stage` and the order is done.
bool WorkUntilStage(ChapterLevel& level, const std::string& name, int stage) {
  if (!level.TapWhenOpen(name)) return false;
  return level.PlayUntil([&] { return level.Controller(name).GetCurrentStateIndex() == stage && !level.HasTask(name); });
}

// The heavy stone moves only for a worker whose bar the player taps full while the worker is at it:
// a worker's work alone leaves it where it was, the bar keeping its count.
TEST(PackagedGame, Level15sHeavyStoneRollsAsideOnlyWhenTapsFillItsBarDuringAWorkersWork) {
  const auto& built = FrameTest::BuiltContent::WithAllPacks();
  ASSERT_TRUE(built.Ok()) << built.Output();
  ChapterLevel level(built, 15);
  ASSERT_TRUE(level.finger.StartPlay());
  ASSERT_TRUE(WorkUntilStage(level, "Thicket_1", 1)) << "the first thicket closes the road";
  ASSERT_TRUE(WorkUntilStage(level, "Thicket_2", 1)) << "the second thicket closes the road";
  auto& stone = level.Controller("HeavyStone");
  auto& bar = *level.Object("HeavyStone").GetInChildren<Game::Entities::Interactable::States::ManyInteractState>();
  EXPECT_FALSE(level.Controller("Bush_Stone").IsPathAvailable()) << "the stone shuts the way to its bush";
  const auto tapStone = [&] {
    level.finger.Tap(level.finger.ScreenPointOf(level.Object("HeavyStone")));
    level.game.World().Step();
  };

  auto& figure = *level.Object("HeavyStone").GetInChildren<Skeleton::SkeletalView>();
  EXPECT_EQ(figure.AnimationName(), "still");
  ASSERT_TRUE(level.TapWhenOpen("HeavyStone"));
  ASSERT_TRUE(level.PlayUntil([&] { return bar.IsStarted(); })) << "the worker never started on the stone";
  ASSERT_TRUE(level.PlayUntil([&] { return figure.AnimationName() == "rock"; }, 60)) << "it does not rock while pushed";
  ASSERT_TRUE(level.PlayUntil([&] { return !level.HasTask("HeavyStone"); })) << "the untapped work never ended";
  EXPECT_EQ(figure.AnimationName(), "still") << "it rests once the worker has gone";
  EXPECT_EQ(stone.GetCurrentStateIndex(), 0) << "a worker alone does not move it";
  EXPECT_TRUE(bar.IsStarted()) << "its bar keeps its count";
  EXPECT_FALSE(level.Controller("Bush_Stone").IsPathAvailable());

  // The work's start counted one; four taps more pass the stone's four. A tap on a running bar
  // sends nobody.
  for (int i = 0; i < 4; ++i) tapStone();
  EXPECT_TRUE(bar.IsCompleted());
  EXPECT_EQ(stone.GetCurrentStateIndex(), 0) << "with no worker at it the full bar does not move it";
  ASSERT_TRUE(level.TapWhenOpen("HeavyStone")) << "with its bar full the stone takes an order";
  ASSERT_TRUE(level.PlayUntil([&] { return bar.IsStarted(); })) << "the second worker never started";
  tapStone();
  EXPECT_TRUE(bar.IsCompleted()) << "a tap during the work fills the bar again";
  ASSERT_TRUE(level.PlayUntil([&] { return stone.GetCurrentStateIndex() == 1; })) << "the worker did not roll it";
  EXPECT_TRUE(level.Controller("Bush_Stone").IsPathAvailable()) << "rolled aside, it opens the way";
}

// The nut tree throws out a nut that no worker fetches: a click on it gives its food.
TEST(PackagedGame, Level15sNutTreeThrowsOutANutAClickPicksUpForItsFood) {
  const auto& built = FrameTest::BuiltContent::WithAllPacks();
  ASSERT_TRUE(built.Ok()) << built.Output();
  ChapterLevel level(built, 15);
  ASSERT_TRUE(level.finger.StartPlay());
  auto& world = level.game.World().engine->GetWorld();
  ASSERT_TRUE(level.PlayUntil([&] { return world.FindByName("Nut(Clone)") != nullptr; })) << "no nut came out";
  // Let it land and settle by its tree.
  level.PlayUntil([] { return false; }, 60);
  const int food = Stock(level, EResourceType::Food);
  level.finger.Tap(level.finger.ScreenPointOf(*world.FindByName("Nut(Clone)")));
  ASSERT_TRUE(level.PlayUntil([&] { return Stock(level, EResourceType::Food) == food + 1; }, 60)) << "the click gave no food";
}

// The fish in level 17's stream shows only its ripple, and now and then jumps out of it.
TEST(PackagedGame, Level17sFishJumpsOutOfItsRippleNowAndThen) {
  const auto& built = FrameTest::BuiltContent::WithAllPacks();
  ASSERT_TRUE(built.Ok()) << built.Output();
  ChapterLevel level(built, 17);
  ASSERT_TRUE(level.finger.StartPlay());
  auto& fish = level.Object("Fish");
  auto* animator = fish.Get<Game::Entities::CustomComponents::FishAnimator>();
  ASSERT_NE(animator, nullptr);
  Engine::GameObject* ripple = fish.Find("Ripple");
  Engine::GameObject* jump = fish.Find("Jump");
  ASSERT_TRUE(ripple && jump);
  EXPECT_TRUE(ripple->ActiveSelf());
  EXPECT_FALSE(jump->ActiveSelf());
  // The jump comes within 15 s of play.
  ASSERT_TRUE(level.PlayUntil([&] { return animator->IsJumping(); }, 60 * 16)) << "the fish never jumped";
  EXPECT_FALSE(ripple->ActiveSelf());
  EXPECT_TRUE(jump->ActiveSelf());
  ASSERT_TRUE(level.PlayUntil([&] { return !animator->IsJumping(); }, 60 * 2)) << "the jump never ended";
  EXPECT_TRUE(ripple->ActiveSelf()) << "back under its ripple";
}

// The name plate by level 15's road swings once in its first 12 s of play and then rests.
TEST(PackagedGame, Level15sNameplateSwingsNowAndThen) {
  const auto& built = FrameTest::BuiltContent::WithAllPacks();
  ASSERT_TRUE(built.Ok()) << built.Output();
  ChapterLevel level(built, 15);
  ASSERT_TRUE(level.finger.StartPlay());
  auto* plate = level.Object("Nameplate").Get<Game::Entities::CustomComponents::NameplateAnimator>();
  ASSERT_NE(plate, nullptr);
  ASSERT_TRUE(level.PlayUntil([&] { return plate->IsAnimated(); }, 60 * 13)) << "the plate never swung";
  ASSERT_TRUE(level.PlayUntil([&] { return !plate->IsAnimated(); }, 60 * 2)) << "the swing never ended";
}

// The toothy plant takes no worker: a click lulls it asleep, and asleep it no longer shuts its way.
TEST(PackagedGame, Level18sToothyPlantFallsAsleepAtAClickAndFreesItsWay) {
  const auto& built = FrameTest::BuiltContent::WithAllPacks();
  ASSERT_TRUE(built.Ok()) << built.Output();
  ChapterLevel level(built, 18);
  ASSERT_TRUE(level.finger.StartPlay());
  auto& plant = level.Controller("ToothyPlant");
  ASSERT_EQ(plant.GetCurrentStateIndex(), 0);
  level.finger.Tap(level.finger.ScreenPointOf(level.Object("ToothyPlant")));
  ASSERT_TRUE(level.PlayUntil([&] { return plant.GetCurrentStateIndex() == 1; }, 60)) << "the click did not lull it";
  EXPECT_FALSE(level.HasTask("ToothyPlant")) << "no worker was sent";
  EXPECT_FALSE(plant.IsInteractable()) << "asleep, it takes no more clicks";
}

// The quarry is dug twice, then it is a mine that yields gold every 12 s with no worker.
TEST(PackagedGame, Level19sQuarryDugTwiceBecomesAMineThatYieldsGoldByItself) {
  const auto& built = FrameTest::BuiltContent::WithAllPacks();
  ASSERT_TRUE(built.Ok()) << built.Output();
  ChapterLevel level(built, 19);
  ASSERT_TRUE(level.finger.StartPlay());
  ASSERT_TRUE(WorkUntilStage(level, "Quarry", 1)) << "the vein was not dug";
  ASSERT_TRUE(WorkUntilStage(level, "Quarry", 2)) << "the deep quarry was not dug out";
  EXPECT_FALSE(level.Controller("Quarry").IsInteractable()) << "the mine takes no orders";
  const int gold = Stock(level, EResourceType::Gold);
  ASSERT_TRUE(level.PlayUntil([&] { return Stock(level, EResourceType::Gold) >= gold + 2; }, 60 * 30))
      << "the mine yielded no gold";
  EXPECT_FALSE(level.HasTask("Quarry"));
}

}  // namespace
}  // namespace LevelPlay
