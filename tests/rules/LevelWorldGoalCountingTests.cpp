// How the goals count down, when the level is won, what the goals move on (achievements, sounds),
// and the goal objects' highlight.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/Time.h"
#include "rules/GoalManager/GoalCount.h"
#include "rules/GoalManager/Signals/AllGoalsCompletedSignal.h"
#include "rules/GoalManager/Signals/HighlightGoalsSignal.h"
#include "services/SocialPlatform/Signals/AchievementProgressedSignal.h"
#include "tests/rules/GoalFakes.h"

namespace {

using namespace GoalTest;
using Game::Managers::GameManager::GameState;
using Game::Managers::GameManager::Signals::GameStateChangedSignal;
using Game::Managers::GoalManager::Signals::AllGoalsCompletedSignal;
using Game::Managers::GoalManager::Signals::GoalCompleteSignal;
using Game::Managers::GoalManager::Signals::GoalProgressUpdated;
using Game::Managers::SocialPlatform::Signals::AchievementProgressedSignal;
using Strings = std::vector<std::string>;

// Keeps the order of the list it is given, so a comparison with the result checks the order of the
// goals as well as which goals are there.
Strings Ids(const std::vector<IGoal*>& goals) {
  Strings out;
  for (IGoal* goal : goals) out.push_back(goal->GetId());
  return out;
}
// Lists the goals in the order their signals were fired and keeps repeats: a goal that is met,
// lost and met again appears twice.
template <typename S>
Strings Ids(const Heard<S>& heard) {
  Strings out;
  for (const auto& s : heard.Signals) out.push_back(s.Goal->GetId());
  return out;
}

TEST(LevelWorldGoalCounting, ACountGoalStartsFullRecountsOnEveryStockChangeAndCanBeLost) {
  RulesTest::LevelWorld world;
  // A fatal assertion in a constructor or helper leaves just that function, so the test has to
  // look for it here and stop before it uses a world that was not fully set up.
  if (testing::Test::HasFatalFailure()) return;
  GoalScope scope(world, {.Goals = {"type=count\nresource=Wood\ncount=20\nicon=Wood"}});
  scope.Settings.Record.ResourcesOnStart = {Stack(EResourceType::Wood, 25)};
  scope.Build();
  // The bounds-checked at() throws if no goal was made, so a failed build ends the test here
  // instead of reading past an empty list.
  IGoal& wood = *scope.Goals().GetAllGoals().at(0);
  Heard<GoalProgressUpdated> progress(scope.Bus());
  // Made after the start stock: the whole amount is missing until the stock changes.
  EXPECT_EQ(wood.GetCurrentCount(), 20);
  EXPECT_FALSE(wood.IsComplete());
  // A change of any resource makes the goal recount, and this one brings the start stock of 25
  // Wood to its notice: 25 covers the 20 asked for, so nothing remains. That is the first progress
  // signal.
  scope.Push(EResourceType::Food, 1);
  EXPECT_EQ(wood.GetCurrentCount(), 0);
  EXPECT_TRUE(wood.IsComplete());
  scope.Push(EResourceType::Food, 1);  // nothing changes for Wood: no news
  // Leaves 15 Wood of the 20 needed, so 5 remain and a goal that was already met is open again.
  // This is the second and last progress signal; the Food push before it changed nothing and sent
  // none.
  scope.Pop(EResourceType::Wood, 10);
  EXPECT_EQ(wood.GetCurrentCount(), 5);
  EXPECT_FALSE(wood.IsComplete());
  EXPECT_EQ(wood.GetTotalCount(), 20);
  EXPECT_EQ(progress.Count(), 2u);
}

TEST(LevelWorldGoalCounting, HugeStocksAndCountsNeverWrapTheRemainder) {
  RulesTest::LevelWorld world;
  if (testing::Test::HasFatalFailure()) return;
  GoalScope scope(world, {.Goals = {"type=count\nresource=Wood\ncount=20\nicon=Wood"}});
  // The largest start stock a record may hold, then a yield on top of it.
  scope.Settings.Record.ResourcesOnStart = {Stack(EResourceType::Wood, INT32_MAX)};
  scope.Build();
  IGoal& wood = *scope.Goals().GetAllGoals().at(0);
  // The stock stays at its upper limit instead of wrapping to a negative number, which would make
  // the goal look unmet.
  scope.Push(EResourceType::Wood, 5);
  EXPECT_EQ(scope.Stock().GetResourceCount(EResourceType::Wood), INT32_MAX);
  EXPECT_EQ(wood.GetCurrentCount(), 0);
  EXPECT_TRUE(wood.IsComplete());

  // Goals made past the reader, with counts at the ends of the range, over stocks at the ends.
  struct Case {
    const char* Label;
    int Count;
    std::vector<int> Changes;  // Gold pushed, or popped when negative
    // The expected GetCurrentCount() after all the changes; it stays within 0 to 2^31-1 whatever
    // the inputs.
    int Remaining;
  };
  // A plain 32-bit "count minus stock" would overflow in several rows: -2^31 minus 7 falls below
  // the range, and 2^31-1 minus -7 goes above it. The expected values show the difference held at
  // the ends instead, at 0 when the stock covers the count and at 2^31-1 when the shortfall is too
  // large to represent.
  const std::vector<Case> cases = {
      {"-2^31 over a stock", INT32_MIN, {7}, 0},
      {"-2^31 over a stock below 0", INT32_MIN, {-7}, 0},
      {"2^31-1 over a stock below 0", INT32_MAX, {-7}, INT32_MAX},
      {"2^31-1 over the lowest stock", INT32_MAX, {-INT32_MAX, -INT32_MAX}, INT32_MAX},
      {"100 over the largest stock", 100, {INT32_MAX, 1}, 0},
  };
  for (const Case& c : cases) {
    // Each case gets its own stock, so Gold left by one row cannot leak into the next. The stock
    // is declared before the goal that refers to it and is therefore destroyed after it.
    Game::Managers::ResourceManager::ResourceManager stock(
        scope.Bus(), scope.Scope().Resolve<Game::Managers::LevelSettingsManager::LevelSettingsManager>());
    Game::Managers::GoalManager::GoalCount goal({}, c.Count, EResourceType::Gold, "Gold", stock, scope.Bus());
    for (int change : c.Changes) {
      // Pop takes a positive amount, so negative changes are negated here. The table therefore
      // goes no lower than -INT32_MAX: negating INT32_MIN would itself overflow an int.
      if (change >= 0) stock.Push({Stack(EResourceType::Gold, change)});
      else stock.Pop({Stack(EResourceType::Gold, -change)});
    }
    EXPECT_EQ(goal.GetCurrentCount(), c.Remaining) << c.Label;
    // The bus is shared by all the cases and outlives this goal, so the goal is disposed before it
    // goes out of scope and the next case fires on the same bus.
    goal.Dispose();
  }
}

TEST(LevelWorldGoalCounting, AnEventGoalCountsItsOwnEventsUpToItsCount) {
  RulesTest::LevelWorld world;
  if (testing::Test::HasFatalFailure()) return;
  GoalScope scope(world, {.Goals = {"type=event\nevent=Rock\ncount=3\nicon=RockIcon"}});
  scope.Build();
  IGoal& rocks = *scope.Goals().GetAllGoals().at(0);
  Heard<GoalProgressUpdated> progress(scope.Bus());
  // Event names are compared exactly: "rock" differs from "Rock" in case alone and still does not
  // count, just like the unrelated "Tree" after it.
  scope.FireEvent("rock");
  scope.FireEvent("Tree");
  EXPECT_EQ(rocks.GetCurrentCount(), 3);
  // Five events against a count of 3: the first three take it to 0, the last two find it met and
  // neither push it below 0 nor send progress. Hence three progress signals in all.
  for (int i = 0; i < 5; ++i) scope.FireEvent("Rock");
  EXPECT_EQ(rocks.GetCurrentCount(), 0);
  EXPECT_TRUE(rocks.IsComplete());
  EXPECT_EQ(progress.Count(), 3u);
  EXPECT_EQ(rocks.GetId(), "Rock");
  EXPECT_EQ(rocks.GetGoalIcon(), "RockIcon");
}

TEST(LevelWorldGoalCounting, ATaskGoalTakesAnObjectOnlyWhenItsWorkIsDone) {
  RulesTest::LevelWorld world;
  if (testing::Test::HasFatalFailure()) return;
  // Each tree is listed twice: one finished object removes both places.
  GoalScope scope(world, {.Goals = {"type=task\nguids=tree,tree\nicon=Tree"}});
  auto& tree1 = scope.AddObject("Tree_1", "tree");
  auto& tree2 = scope.AddObject("Tree_2", "tree");
  auto& rock = scope.AddObject("Rock", "rock");
  // With its work done, the rock can be turned down later for one reason alone: it is not among
  // this goal's targets.
  rock.LastState = true;
  scope.Build();
  IGoal& trees = *scope.Goals().GetAllGoals().at(0);
  Heard<GoalProgressUpdated> progress(scope.Bus());
  EXPECT_EQ(Describe(trees), "task Tree 4/4 [Tree_1,Tree_2,Tree_1,Tree_2]");

  scope.TaskEnds(tree1, ETaskStatus::Finished);  // a state still to go
  // From here on Tree_1 would qualify, so the Running and Cancelled statuses below are ignored for
  // what they are, not because the object still has work to do.
  tree1.LastState = true;
  scope.TaskEnds(tree1, ETaskStatus::Running);
  scope.TaskEnds(tree1, ETaskStatus::Cancelled);
  scope.TaskEnds(rock, ETaskStatus::Finished);  // no target of this goal
  FakeBareTaskTarget bare(tree2.GetGameObject());  // the tree's object, but not its facade
  scope.TaskEnds(bare, ETaskStatus::Finished);
  EXPECT_EQ(trees.GetCurrentCount(), 4);
  EXPECT_EQ(progress.Count(), 0u);

  scope.TaskEnds(tree1, ETaskStatus::Finished);
  // Tree_1 held two of the four places and gives up both at once, so the count goes from 4 to 2.
  EXPECT_EQ(trees.GetCurrentCount(), 2);
  EXPECT_TRUE(trees.IsCompleteTarget(&tree1));
  EXPECT_FALSE(trees.IsCompleteTarget(&tree2));
  // A finished object still belongs to the goal: HasTarget stays true after IsCompleteTarget has
  // become true as well.
  EXPECT_TRUE(trees.HasTarget(&tree1));
  EXPECT_FALSE(trees.HasTarget(&rock));
  tree2.LastState = true;
  scope.TaskEnds(tree2, ETaskStatus::Finished);
  EXPECT_TRUE(trees.IsComplete());
  EXPECT_EQ(trees.GetTotalCount(), 4);
  // Progress is sent once per finished object, not once per place removed: two trees give two
  // signals although the count fell by four.
  EXPECT_EQ(progress.Count(), 2u);
}

TEST(LevelWorldGoalCounting, TheLevelIsWonEachTimeEveryGoalHoldsAndALostGoalReopensInItsPlace) {
  RulesTest::LevelWorld world;
  if (testing::Test::HasFatalFailure()) return;
  GoalScope scope(world, {.Goals = {"type=count\nresource=Food\ncount=5\nicon=Food",
                                    "type=event\nevent=Rock\ncount=1\nicon=Rock",
                                    "type=count\nresource=Wood\ncount=3\nicon=Wood"}});
  scope.Build();
  auto& goals = scope.Goals();
  Heard<GoalCompleteSignal> completed(scope.Bus());
  Heard<AllGoalsCompletedSignal> won(scope.Bus());

  scope.Push(EResourceType::Food, 5);
  scope.FireEvent("Rock");
  // Goals that are met leave the current list but stay in the full one. With Food and Rock met,
  // Wood still holds back the win.
  EXPECT_EQ(Ids(goals.GetCurrentGoals()), (Strings{"Wood"}));
  EXPECT_EQ(won.Count(), 0u);
  scope.Push(EResourceType::Wood, 3);
  EXPECT_TRUE(goals.GetCurrentGoals().empty());
  EXPECT_EQ(won.Count(), 1u);

  // Lost in the other order: they come back in the order they were made.
  scope.Pop(EResourceType::Wood, 1);
  scope.Pop(EResourceType::Food, 1);
  // Wood is down to 2 of 3 and Food to 4 of 5, so both are open again. Rock stays met, because
  // nothing takes back an event that was counted.
  EXPECT_EQ(Ids(goals.GetCurrentGoals()), (Strings{"Food", "Wood"}));
  scope.Push(EResourceType::Wood, 1);
  EXPECT_EQ(Ids(goals.GetCurrentGoals()), (Strings{"Food"}));
  // Meeting Wood again completes that goal a second time, but Food is still open, so the number of
  // wins does not move until the next push.
  EXPECT_EQ(won.Count(), 1u);
  scope.Push(EResourceType::Food, 1);
  EXPECT_EQ(won.Count(), 2u);
  // Wood and Food appear twice since each was met, lost and met again; the second pair stands in
  // the order in which they were regained.
  EXPECT_EQ(Ids(completed), (Strings{"Food", "Rock", "Wood", "Wood", "Food"}));
  EXPECT_EQ(Ids(goals.GetAllGoals()), (Strings{"Food", "Rock", "Wood"}));
}

TEST(LevelWorldGoalCounting, ALevelWithoutGoalsIsNeverWonByItself) {
  RulesTest::LevelWorld world;
  if (testing::Test::HasFatalFailure()) return;
  // The first definition has no type, which ends the list, so the valid Food goal behind it is not
  // made either and the level has no goals at all.
  GoalScope scope(world, {.Goals = {"icon=Food", "type=count\nresource=Food\ncount=1"}});
  // Listening starts before Build, so a win announced while the empty goal list is being set up
  // would be caught too.
  Heard<AllGoalsCompletedSignal> won(world.Bus());
  scope.Build();
  scope.Push(EResourceType::Food, 3);
  EXPECT_TRUE(scope.Goals().GetAllGoals().empty());
  EXPECT_EQ(won.Count(), 0u);
}

TEST(LevelWorldGoalCounting, SomeGoalIconsMoveAnAchievementOnEveryChange) {
  RulesTest::LevelWorld world;
  if (testing::Test::HasFatalFailure()) return;
  struct IconCase {
    const char* Icon;
    Strings Achievements;  // after two events: one change, then the goal met
  };
  // The icon text picks the achievement and its case matters: "statue" moves one while "Statue"
  // moves none. Two entries are expected per matching icon because both the change from 2 to 1 and
  // the one from 1 to 0 report progress.
  const std::vector<IconCase> cases = {
      {"statue", {"save_odyssey", "save_odyssey"}},
      {"wizard", {"kill_chronos_wizard", "kill_chronos_wizard"}},
      {"villager", {"save_all_civilians", "save_all_civilians"}},
      {"Statue", {}},
      {"Food", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Icon);
    GoalScope scope(world, {.Goals = {std::string("type=event\nevent=Saved\ncount=2\nicon=") + c.Icon}});
    scope.Build();
    Heard<AchievementProgressedSignal> progressed(world.Bus());
    scope.FireEvent("Saved");
    scope.FireEvent("Saved");
    scope.FireEvent("Saved");  // beyond the count: no change, no progress
    Strings events;
    for (const auto& s : progressed.Signals) {
      events.push_back(s.Event);
      EXPECT_EQ(s.Count, 1);
    }
    EXPECT_EQ(events, c.Achievements);
  }
}

// Describes the goal sounds among the audio sources as file name, an optional " loop" and the
// group. For example, a source playing assets/audio/content/goal/updated.wav once in the group
// Sound becomes "updated.wav Sound".
Strings GoalSoundsPlaying(RulesTest::LevelWorld& world) {
  Strings out;
  for (const auto& source : world.Game->audio->Sources()) {
    // rfind with position 0 can match at the very start only, which makes it a prefix test. The
    // prefix is 26 characters long, the number cut off below; the two have to change together.
    if (source.ClipName.rfind("assets/audio/content/goal/", 0) != 0) continue;
    out.push_back(source.ClipName.substr(26) + (source.Loop ? " loop" : "") + " " + source.Group);
  }
  return out;
}

TEST(LevelWorldGoalSounds, AGoalThatMovesChimesAndAGoalMetPlaysItsCompletion) {
  RulesTest::LevelWorld world;
  if (testing::Test::HasFatalFailure()) return;
  GoalScope scope(world, {.Goals = {"type=count\nresource=Food\ncount=3\nicon=Food"}, .WithAudio = true});
  scope.Build();
  // The clips are not there yet: the first change is silent.
  scope.Push(EResourceType::Food, 1);
  EXPECT_TRUE(GoalSoundsPlaying(world).empty());
  // Gives the clips frames in which to load; the push before this showed that a change made
  // earlier plays nothing.
  world.Step(10);
  scope.Push(EResourceType::Food, 1);
  EXPECT_EQ(GoalSoundsPlaying(world), (Strings{"updated.wav Sound"}));
  scope.Push(EResourceType::Food, 1);
  // No frame runs between the two pushes, so the chime of the previous one is still listed. The
  // push that meets the goal adds the completion sound, without a second chime entry. Sorting
  // makes the comparison independent of the order of the sources.
  auto playing = GoalSoundsPlaying(world);
  std::sort(playing.begin(), playing.end());
  EXPECT_EQ(playing, (Strings{"completed.wav Sound", "updated.wav Sound"}));
  // Played once, then given back to the pool.
  ASSERT_TRUE(world.Game->RunUntil([&] { return GoalSoundsPlaying(world).empty(); }, 200));
}

TEST(LevelWorldGoalHighlight, OnDemandEveryTargetOfEveryGoalShowsWhatItGives) {
  RulesTest::LevelWorld world;
  if (testing::Test::HasFatalFailure()) return;
  GoalScope scope(world, {.Goals = {"type=task\nguids=tree\nicon=Tree", "type=count\nresource=Food\ncount=1\nguids=bush"}});
  auto& tree = scope.AddObject("Tree", "tree");
  scope.AddObject("Bush", "bush");
  scope.Build();
  tree.LastState = true;
  // Meets the first goal before the highlight is asked for, so that the result can show a met
  // goal's target next to an open one's.
  scope.TaskEnds(tree, ETaskStatus::Finished);
  ASSERT_TRUE(scope.Goals().GetAllGoals().at(0)->IsComplete());
  scope.Bus().Fire(Game::Managers::GoalManager::Signals::HighlightGoalsSignal{});
  // Met goals included.
  EXPECT_EQ(scope.Journal.Take(), (Strings{"Tree:provide(soft)", "Bush:provide(soft)"}));
}

// Frames of 0.25 s, which add up without rounding.
constexpr double Frame = 0.25;

// Member order matters here: Scope is declared last among the objects that depend on each other,
// so it is destroyed first, while the world it was built on and the states its objects point to
// still exist.
struct HighlightScene {
  RulesTest::LevelWorld World;
  FakeGoalProviderState Provider;
  FakePlainState Plain;
  std::unique_ptr<GoalScope> Scope;
  int FrameNumber = 0;

  HighlightScene() {
    // If the world failed, Scope stays null. That is why the tests check for a fatal failure
    // before they dereference it.
    if (testing::Test::HasFatalFailure()) return;
    World.Game->Clock->SetFrameDelta(Frame);
    World.Game->Pause().SetGamePaused(false);
    Scope = std::make_unique<GoalScope>(World, GoalScopeOptions{.Goals = {"type=task\nguids=tree\nicon=Tree"}});
  }
  // Runs `frames` frames; what the objects were told, as "<frame> <object>:highlight".
  Strings Run(int frames) {
    Strings out;
    for (int i = 0; i < frames; ++i) {
      // Counted up before the frame runs, so the first frame is 1, and kept between calls: a
      // Run(2) after a Run(13) reports frames 14 and 15.
      ++FrameNumber;
      Scope->Frame();
      for (auto& entry : Scope->Journal.Take()) out.push_back(std::to_string(FrameNumber) + " " + entry);
    }
    return out;
  }
  FakeGoalObject& Created(const std::string& name, float x, IState& state) {
    auto& object = Scope->AddObject(name, "", x);
    // The states are in place before the signal goes out, so a listener that inspects the object
    // on arrival sees them. Having no "tree" tag, the object is no target of the scene's goal and
    // can be listed through its states alone.
    object.States = {&Plain, &state};
    Scope->Bus().Fire(Game::Entities::Interactable::Signals::InteractableCreatedSignal{&object});
    return object;
  }
};

TEST(LevelWorldGoalHighlight, PassesComeAfterThreeSecondsThenEveryHighlightTimeOfUnpausedPlay) {
  HighlightScene scene;
  if (testing::Test::HasFatalFailure()) return;
  auto& scope = *scene.Scope;
  // Made before Left although it stands to the right of it, so the expected order can come from
  // the x positions and not from the order of creation.
  scope.AddObject("Middle", "tree", 1);
  scope.AddObject("Left", "tree", -2);
  scope.Build();
  scene.Created("Right", 5, scene.Provider);
  scene.Created("Plain", -9, scene.Plain);  // no goal-provider state: not listed
  scope.Bus().Fire(GameStateChangedSignal{GameState::PreGameplay, GameState::LevelLoading});

  // 3 s after the handler was made; left to right, 0.1 s apart (one object a frame here).
  EXPECT_EQ(scene.Run(20), (Strings{"13 Left:highlight", "14 Middle:highlight", "15 Right:highlight"}));
  // Covers frames 21 to 100. The next pass starts at frame 113, 100 frames or 25 s after the first
  // one started at 13.
  EXPECT_EQ(scene.Run(80), Strings{});
  EXPECT_EQ(scene.Run(15), (Strings{"113 Left:highlight", "114 Middle:highlight", "115 Right:highlight"}));
  // Paused frames do not count: 10 of them push the next pass 10 frames later.
  scene.Run(35);  // to frame 150
  scope.Scope().Resolve<Game::Managers::GameManager::GamePauseManager>().SetGamePaused(true);
  scene.Run(10);
  scope.Scope().Resolve<Game::Managers::GameManager::GamePauseManager>().SetGamePaused(false);
  // Covers frames 161 to 222. Without the pause the pass would have started at 213; the ten paused
  // frames move it to 223.
  EXPECT_EQ(scene.Run(62), Strings{});
  EXPECT_EQ(scene.Run(3), (Strings{"223 Left:highlight", "224 Middle:highlight", "225 Right:highlight"}));
}

TEST(LevelWorldGoalHighlight, AnObjectThatIsDoneLeavesAndStopsThePassOneThatArrivesWaitsForTheNext) {
  HighlightScene scene;
  if (testing::Test::HasFatalFailure()) return;
  auto& scope = *scene.Scope;
  auto& middle = scope.AddObject("Middle", "tree", 1);
  auto& left = scope.AddObject("Left", "tree", -2);
  scope.Build();
  auto& right = scene.Created("Right", 5, scene.Provider);
  scope.Bus().Fire(GameStateChangedSignal{GameState::PreGameplay, GameState::LevelLoading});

  EXPECT_EQ(scene.Run(13), (Strings{"13 Left:highlight"}));
  // Arrives during the pass: the pass goes on over the list it started with.
  scene.Created("Late", -20, scene.Provider);
  EXPECT_EQ(scene.Run(2), (Strings{"14 Middle:highlight", "15 Right:highlight"}));
  // Covers frames 16 to 114 and stops on purpose in the middle of the second pass, with Right and
  // Late still to be told.
  EXPECT_EQ(scene.Run(99), (Strings{"113 Left:highlight", "114 Middle:highlight"}));
  // Middle reached its goal state: it leaves, and the pass under way ends.
  scope.FireEvent("tree", &middle);
  // Frame 115 brings nothing, as the pass ended when Middle left. The next one still starts 100
  // frames after the last start, at 213. Late comes after Right in spite of its x of -20: an
  // object that arrives later joins at the end and is not sorted in.
  EXPECT_EQ(scene.Run(101), (Strings{"213 Left:highlight", "214 Right:highlight", "215 Late:highlight"}));
  // A finished task on Left, Right destroyed: both leave.
  left.LastState = true;
  scope.TaskEnds(left, ETaskStatus::Finished);
  scope.Bus().Fire(Game::Entities::Interactable::Signals::InteractableDestroyedSignal{&right});
  // Covers frames 216 to 315. With Left, Middle and Right gone, Late is the first to be told,
  // right at the start of the pass.
  EXPECT_EQ(scene.Run(100), (Strings{"313 Late:highlight"}));
}

}  // namespace
