// The goals a level's INI texts make: every step of building them, the count fallbacks, the
// "guids" lookup among the objects of the loaded scenes, the menu twins, a settings reload, and the
// packaged levels played to their win.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kernel/Interactable/IWinProvider.h"
#include "platform/core/Log.h"
#include "rules/GoalManager/Signals/AllGoalsCompletedSignal.h"
#include "rules/GoalManager/Signals/GoalCreatedSignal.h"
#include "rules/LevelSettingsManager/Signals/LevelSettingsUpdatedSignal.h"
#include "tests/rules/GoalFakes.h"

namespace {

using namespace GoalTest;
using Game::Managers::GoalManager::GoalManager;
using Game::Managers::GoalManager::Signals::AllGoalsCompletedSignal;
using Game::Managers::GoalManager::Signals::GoalCreatedSignal;
using Game::Managers::LevelSettingsManager::Signals::LevelSettingsInitializedSignal;
using Strings = std::vector<std::string>;

// Has to match the logged text exactly, since the tests compare whole error messages.
constexpr const char* CantParse = "Can't parse count, consider to fill it with right value.";

// Keeps the entries at Error level, in the order they were logged. Messages of other levels are
// dropped, so a case that expects no errors may still have logged something milder.
Strings Errors(const Engine::CapturingLogSink& log) {
  Strings out;
  for (const auto& entry : log.Entries())
    if (entry.Level == Engine::LogLevel::Error) out.push_back(entry.Text);
  return out;
}

// One row of the table: the INI texts, one per goal; the goals expected from them in the form
// Describe gives; and the exact Error messages expected, in order.
struct BuildCase {
  const char* Name;
  Strings Definitions;
  Strings Goals;
  Strings Errors;
};

TEST(LevelWorldGoalBuilding, EachDefinitionMakesItsGoalSkipsOrEndsTheList) {
  // Builds the message for a definition that ends the list. The index is the definition's place in
  // the list, counted from 0, so a fault in the second text reads "GoalDefinitions[1]".
  auto refused = [](int index, const std::string& fault) {
    return "LevelSettings of level 5 field \"GoalDefinitions[" + std::to_string(index) + "]\": " + fault +
           "; the level's further goals are not made.";
  };
  const std::string noResource = refused(1, "\"resource\" \"Diamond\" is no resource type");
  // The count is quoted as it was written in the text, not as a parsed number, which is how "x"
  // and an absent count can both be reported.
  auto badCount = [&](int index, const std::string& count) {
    return refused(index, "\"count\" must be a whole number from 1 to 100000, not \"" + count + "\"");
  };
  // In the expected goals "20/20" is the current count and the total, and the brackets hold the
  // targets. Two outcomes must be kept apart: an unknown type drops its own definition and the
  // list goes on, while a definition without a type or with a refused value ends the list, so that
  // valid texts behind it make nothing. A count goal whose count is not an integer is not refused;
  // it falls back to an amount worked out from the objects.
  const std::vector<BuildCase> cases = {
      {"a definition without a type ends the list",
       {"type=count\nresource=Wood\ncount=20\nicon=Wood", "resource=Food\ncount=3", "type=event\nevent=Rock\ncount=1"},
       {"count(Wood) Wood 20/20 []"},
       {}},
      {"an unknown type is skipped; the type's value is exact, keys ignore case, values are trimmed and unquoted",
       {"type=bonus\nicon=x", "type=Event\nevent=Rock", "TYPE = event \nEvent=Rock\nCOUNT=3\nicon=Rock",
        "type=\"task\"\nguids=rock\nicon=Rock"},
       {"event Rock 3/3 []", "task Rock 1/1 [Rock]"},
       {}},
      {"the resource ignores case and the count may carry spaces",
       {"type=count\nresource=wOOD\ncount= 7 \nicon=Wood"},
       {"count(Wood) Wood 7/7 []"},
       {}},
      {"a count that is no integer asks for what the registered objects give",
       {"type=count\nresource=Wood\ncount=many\nicon=Wood", "type=count\nresource=Food\nicon=Food",
        "type=count\nresource=Gold\ncount=2.5\nicon=Gold"},
       {"count(Wood) Wood 7/7 []", "count(Food) Food 9/9 []", "count(Gold) Gold 0/0 []"},
       {CantParse, CantParse, CantParse}},
      {"a resource that is no resource type ends the list with an error",
       {"type=count\nresource=Food\ncount=2\nicon=Food", "type=count\nresource=Diamond\ncount=2\nicon=Gem",
        "type=event\nevent=Rock\ncount=1\nicon=Rock"},
       {"count(Food) Food 2/2 []"},
       {noResource}},
      // Goals that would be met before the level starts, or never, make no goal and end the list.
      {"an event count that is absent ends the list with an error",
       {"type=event\nevent=Rock\nicon=Rock", "type=event\nevent=Tree\ncount=1\nicon=Tree"},
       {},
       {badCount(0, "")}},
      {"an event count that is no integer ends the list with an error",
       {"type=event\nevent=Rock\ncount=2\nicon=Rock", "type=event\nevent=Tree\ncount=x\nicon=Tree"},
       {"event Rock 2/2 []"},
       {badCount(1, "x")}},
      {"counts outside 1..100000 end the list with an error",
       {"type=count\nresource=Wood\ncount=100000\nicon=Wood", "type=count\nresource=Food\ncount=-2147483648\nicon=Food"},
       {"count(Wood) Wood 100000/100000 []"},
       {badCount(1, "-2147483648")}},
      {"a count goal of 0",
       {"type=count\nresource=Food\ncount=0\nicon=Food"}, {}, {badCount(0, "0")}},
      {"an event goal past the bound",
       {"type=event\nevent=Rock\ncount=2147483647\nicon=Rock"}, {}, {badCount(0, "2147483647")}},
      {"a task goal of no objects",
       {"type=task\nguids=rock\ncount=0\nicon=Rock"}, {}, {badCount(0, "0")}},
      {"a definition past the INI bounds",
       {"type=event\nevent=Rock\ncount=1\n" + [] {
          std::string keys;
          // These lines come on top of type, event and count, which takes the text just past the
          // limit of 100000 keys. Repeats of the same key count towards that limit one by one,
          // although a later duplicate merely replaces the value.
          for (int i = 0; i < 100'000; ++i) keys += "k=v\n";
          return keys;
        }()},
       {},
       {refused(0, "INI text has more than 100000 keys")}},
      {"a task count that differs from the objects found is logged; the objects found stay",
       {"type=task\nguids=tree,rock\ncount=3\nicon=Tree", "type=task\nguids=rock\ncount=3\nicon=Rock",
        "type=task\nguids=rock\ncount=lots\nicon=Rock"},
       {"task Tree 3/3 [Tree_1,Tree_2,Rock]", "task Rock 1/1 [Rock]", "task Rock 1/1 [Rock]"},
       {CantParse}},
      {"INI rules: comments, a later section, the last duplicate key",
       {"; the rock\ntype=event\nevent=Rock\ncount=2\n[other]\ncount=9", "type=event\nevent=Rock\ncount=1\ncount=4"},
       {"event Rock 2/2 []", "event Rock 4/4 []"},
       {}},
  };
  // One world serves all the cases; the scope, its objects and the log contents are renewed for
  // each of them.
  RulesTest::LevelWorld world;
  if (testing::Test::HasFatalFailure()) return;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    GoalScope scope(world, {.Goals = c.Definitions});
    // The objects must exist before Build, because the goals look up their targets and fallback
    // amounts while they are made. The amounts add up per resource over both trees: 3 + 4 gives
    // the 7 Wood, Tree_2 alone gives the 9 Food, and nobody gives Gold, hence 0.
    scope.AddObject("Tree_1", "tree").Gives = {Stack(EResourceType::Wood, 3)};
    scope.AddObject("Tree_2", "tree").Gives = {Stack(EResourceType::Wood, 4), Stack(EResourceType::Food, 9)};
    scope.AddObject("Rock", "rock");
    // Gives, but is not registered: the fallback counts the registry only.
    scope.AddObject("Stray", "stray", 0, true, false).Gives = {Stack(EResourceType::Wood, 50)};
    // Cleared right before Build, so that messages from earlier cases or from setting up the
    // objects do not end up in the comparison.
    world.Game->Log->Clear();
    // The creation signals are fired during Build, so a listener made afterwards would miss them.
    Heard<GoalCreatedSignal> created(world.Bus());
    scope.Build();
    EXPECT_EQ(Describe(scope.Goals().GetAllGoals()), c.Goals);
    // Nothing is met at the start, so the current list equals the full one, in the same order.
    EXPECT_EQ(Describe(scope.Goals().GetCurrentGoals()), c.Goals);
    EXPECT_EQ(created.Count(), c.Goals.size());
    EXPECT_EQ(Errors(*world.Game->Log), c.Errors);
  }
}

TEST(LevelWorldGoalBuilding, GuidsPickActiveGoalObjectsByExactTagInEngineOrder) {
  RulesTest::LevelWorld world;
  if (testing::Test::HasFatalFailure()) return;
  // In the first text the spaces around the names are trimmed, "a" finds A1 and A3, "b" finds B,
  // the second "a" finds the same two again and "missing" finds nothing: 2 + 1 + 2 = 5 places. The
  // names are handled in the order written and repeats are kept. Quotes around the whole value, as
  // in the last text, are removed before the lookup.
  GoalScope scope(world, {.Goals = {
                              "type=task\nguids= a ,b,a,missing\nicon=A",
                              "type=task\nicon=Blank",
                              "type=count\nresource=Food\ncount=1\nguids=b,\nicon=Food",
                              "type=task\nguids=\"a\"\nicon=Quoted",
                          }});
  scope.AddObject("A1", "a");
  auto& b = scope.AddObject("B", "b");
  // Carries the right tag but is inactive, so it shows up in none of the goals below.
  scope.AddObject("A2", "a", 0, /*active*/ false);
  // The tag differs from "a" in case alone, which is enough to keep this object out of the goals
  // that ask for "a".
  scope.AddObject("Acap", "A");
  scope.AddObject("Blank", "");
  // Below B: after B in engine order, though made last.
  scope.AddObject("A3", "a", 0, true, true, &b.GetGameObject());
  scope.Build();
  EXPECT_EQ(Describe(scope.Goals().GetAllGoals()), (Strings{
                                                       "task A 5/5 [A1,A3,B,A1,A3]",
                                                       "task Blank 1/1 [Blank]",
                                                       "count(Food) Food 1/1 [B,Blank]",
                                                       "task Quoted 2/2 [A1,A3]",
                                                   }));
}

TEST(LevelWorldGoalBuilding, MenuScenesMakeTwinsThatNeverCount) {
  RulesTest::LevelWorld world;
  if (testing::Test::HasFatalFailure()) return;
  GoalScope scope(world, {.Goals =
                              {
                                  "type=count\nresource=Food\ncount=5\nicon=Food",
                                  "type=count\nresource=Wood\ncount=2\nicon=Wood",
                                  "type=count\nresource=Gold\nicon=Gold",
                                  "type=event\nevent=Rock\ncount=3\nicon=Rock",
                                  "type=task\nguids=tree\ncount=4\nicon=Tree",
                                  "type=task\nguids=tree\ncount=many\nicon=Bush",
                              },
                          .Menu = true,
                          .WithInteractables = false});
  // A finished object that carries the tag the task goals name: in a level it would be a target
  // and count. Here it shows that the menu goals take no notice of it.
  auto& tree = scope.AddObject("Tree", "tree");
  tree.LastState = true;
  world.Game->Log->Clear();
  scope.Build();
  // The task total comes from the text and not from the scene: count=4 gives four empty places
  // although a single tree exists, and a count that is no number gives none. The count goals show
  // 0 as their current count against the amount written in the text.
  const Strings twins = {
      "menu-count(Food) Food 0/5 []",  "menu-count(Wood) Wood 0/2 []", "menu-count(Gold) Gold 0/0 []",
      "menu-event Rock 3/3 []",        "menu-task Tree 4/4 [-,-,-,-]", "menu-task Bush 0/0 []",
  };
  auto& goals = scope.Goals();
  EXPECT_EQ(Describe(goals.GetAllGoals()), twins);
  // No registry in a menu: the Gold amount falls back to 0.
  EXPECT_EQ(Errors(*world.Game->Log), (Strings{CantParse}));
  std::vector<bool> complete;
  for (IGoal* goal : goals.GetAllGoals()) complete.push_back(goal->IsComplete());
  // The two twins that report themselves complete are those whose total is 0, Gold and Bush. A
  // current count of 0 is not enough, as Food and Wood show.
  EXPECT_EQ(complete, (std::vector<bool>{false, false, true, false, false, true}));

  Heard<Game::Managers::GoalManager::Signals::GoalProgressUpdated> progress(scope.Bus());
  // An event and a finished task that would both move goals in a level; the comparison below shows
  // that nothing changed, and no progress was sent either.
  scope.FireEvent("Rock", &tree);
  scope.TaskEnds(tree, ETaskStatus::Finished);
  EXPECT_EQ(Describe(goals.GetAllGoals()), twins);
  EXPECT_EQ(progress.Count(), 0u);
  EXPECT_FALSE(goals.GetAllGoals()[4]->HasTarget(&tree));
  EXPECT_FALSE(goals.GetAllGoals()[4]->IsCompleteTarget(&tree));
  // A menu shows goals only: no highlight and no goal sounds.
  EXPECT_FALSE(scope.Scope().HasLocalBinding<Game::Managers::GoalManager::GoalHighlightHandler>());
  EXPECT_FALSE(scope.Scope().HasLocalBinding<Game::Managers::GoalManager::GoalAudioHandler>());
}

TEST(LevelWorldGoalBuilding, GoalsAreMadeOnceWhateverTheSettingsReloads) {
  RulesTest::LevelWorld world;
  if (testing::Test::HasFatalFailure()) return;
  GoalScope scope(world, {.Goals = {"type=count\nresource=Food\ncount=5\nicon=Food", "type=event\nevent=Rock\ncount=1"}});
  // Holds back the reply to the settings request until Answer() is called, so the test can look at
  // the goal manager before any settings exist.
  scope.Settings.AnswerAtOnce = false;
  Heard<GoalCreatedSignal> created(world.Bus());
  scope.Build();
  // The settings arrive after the goal manager started: the goals come with them.
  EXPECT_TRUE(scope.Goals().GetAllGoals().empty());
  // Delivers the held settings, and both goals are there as soon as the call returns, without a
  // frame in between.
  scope.Settings.Answer();
  EXPECT_EQ(scope.Goals().GetAllGoals().size(), 2u);
  // The briefing replays previous levels' settings during the level: nothing is made again.
  auto& settings = scope.Scope().Resolve<Game::Managers::LevelSettingsManager::LevelSettingsManager>();
  Heard<LevelSettingsInitializedSignal> reloaded(scope.Bus());
  for (int i = 0; i < 3; ++i) {
    // Asks for the settings again, and the Answer() that follows delivers them as a fresh load
    // would.
    settings.LevelSettingsUpdated();
    scope.Settings.Answer();
  }
  // Proves that the reloads really reached the level. Without this check, the unchanged goal count
  // below would also hold if no signal had come at all.
  EXPECT_EQ(reloaded.Count(), 3u);
  EXPECT_EQ(scope.Goals().GetAllGoals().size(), 2u);
  EXPECT_EQ(scope.Goals().GetCurrentGoals().size(), 2u);
  // Counts from before Build, so it covers the first load and the three reloads together: two
  // goals, two signals.
  EXPECT_EQ(created.Count(), 2u);
}

// The packaged levels: their goal texts, and the play that meets them.
struct PackLevel {
  int Level;
  Strings Goals;
  // What the player gathers (on top of the start stock) and the goal events the objects send, in order.
  std::vector<ResourceStack> Gathered;
  Strings Events;
  // The objects whose work is finished (each jumped to its end and its task finished).
  Strings Built;
};

TEST(LevelWorldGoalLevels, ThePackLevelsMakeTheirGoalsAndAreWonWhenAllAreMet) {
  // The gathered amounts are exactly what the start stock leaves open. Level 0 starts with 2 Food,
  // so 8 more make its 10; level 1 starts with 3 units, so 5 more make 8; level 2 starts with 2
  // Wood, so 8 more make 10. The farm comes last in the levels that have one, which makes the
  // finished task the step that wins them.
  const std::vector<PackLevel> levels = {
      {0, {"count(Food) Food 10/10 []"}, {Stack(EResourceType::Food, 8)}, {}, {}},
      {1, {"task Farm 1/1 [Farm]", "count(Food) Food 8/8 []"}, {Stack(EResourceType::Food, 5)}, {}, {"Farm"}},
      {2, {"task Farm 1/1 [Farm]", "count(Wood) Wood 10/10 [Spring]"}, {Stack(EResourceType::Wood, 8)}, {}, {"Farm"}},
  };
  for (const auto& level : levels) {
    SCOPED_TRACE("level " + std::to_string(level.Level));
    RulesTest::LevelWorld world;
    if (testing::Test::HasFatalFailure()) return;
    // Made before the level is entered, so a win sent too early, while the level loads, would be
    // counted as well.
    Heard<AllGoalsCompletedSignal> won(world.Bus());
    world.EnterGameplay(level.Level);
    if (testing::Test::HasFatalFailure()) return;
    auto& goals = world.InLevel<GoalManager>();
    // The totals appear in full even though the start stock covers part of them: a count goal
    // takes the stock into account from the first change on.
    EXPECT_EQ(Describe(goals.GetAllGoals()), level.Goals);
    world.Step(5);  // the goal sounds load
    auto& stock = world.InLevel<Game::Managers::ResourceManager::ResourceManager>();
    auto& bus = world.InLevel<DI::SignalBus>();
    for (const auto& stack : level.Gathered) {
      // Checked ahead of each step, so a win that comes before the last step fails the test at the
      // step where it was noticed.
      EXPECT_EQ(won.Count(), 0u);
      stock.Push({stack});
    }
    for (const auto& event : level.Events) {
      EXPECT_EQ(won.Count(), 0u);
      bus.Fire(Game::Managers::GoalManager::Signals::GoalEventSignal{event, nullptr});
    }
    for (const auto& name : level.Built) {
      EXPECT_EQ(won.Count(), 0u);
      auto* object = world.Game->engine->GetWorld().FindByName("Level")->Find(name);
      ASSERT_NE(object, nullptr) << name;
      auto* target = object->Get<Game::Managers::TaskManager::ITaskTarget>();
      ASSERT_NE(target, nullptr) << name;
      // The object has to be in its end state before the task is reported as finished. A task goal
      // ignores a finished task whose object still has work to do, and the level would not be won.
      object->Get<Game::Entities::Interactable::Interfaces::IWinProvider>()->ToEndState();
      auto task = std::make_shared<Task>(*target, std::vector<ResourceStack>{}, 0, false,
                                         Game::Managers::TaskManager::ETaskType::Sync);
      bus.Fire(Game::Managers::TaskManager::Signals::TaskStatusChangedSignal{task, ETaskStatus::Finished});
    }
    EXPECT_TRUE(goals.GetCurrentGoals().empty());
    EXPECT_EQ(won.Count(), 1u);
    // Looked for straight after the winning step, with no frame in between, while the sound is
    // still held by a source. It can be found because the clips were given five frames to load
    // earlier.
    bool completedSound = false;
    for (const auto& source : world.Game->audio->Sources())
      completedSound = completedSound || source.ClipName == "assets/audio/content/goal/completed.wav";
    EXPECT_TRUE(completedSound);
  }
}

TEST(LevelWorldGoalLevels, ASettingsReloadDuringTheLevelMakesNoGoalsTwice) {
  RulesTest::LevelWorld world;
  if (testing::Test::HasFatalFailure()) return;
  world.EnterGameplay(1);
  if (testing::Test::HasFatalFailure()) return;
  Heard<LevelSettingsInitializedSignal> reloaded(world.InLevel<DI::SignalBus>());
  // Fired on the application's bus, while the reply is awaited on the level's own bus.
  world.Bus().Fire(Game::Managers::LevelSettingsManager::Signals::LevelSettingsUpdatedSignal{1});
  // The reload takes some frames, so the goals are compared once it has arrived; checking at once
  // would pass without testing anything. The limit of 100 turns a reload that never comes into a
  // failure instead of a hang.
  ASSERT_TRUE(world.Game->RunUntil([&] { return reloaded.Count() == 1; }, 100));
  EXPECT_EQ(Describe(world.InLevel<GoalManager>().GetAllGoals()),
            (Strings{"task Farm 1/1 [Farm]", "count(Food) Food 8/8 []"}));
}

}  // namespace
