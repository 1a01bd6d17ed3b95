/*
 * Drives the dead-end watch through whole frames of a level and checks when it looks and what it
 * then tells. A test builds objects from a cost and a yield, which arms a check, lets a little
 * over a second pass so that the timer fires, and reads the result from the signals gathered in
 * Heard, the IsNeedToCheck flag, the log and the analytics. The flag matters as much as the
 * signals: an empty Heard means "no dead end" only once the flag has gone down. The last test adds
 * the handler that answers a report by filling the stock.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "kernel/Path/Signals/PathChangedSignal.h"
#include "kernel/Tasks/Task.h"
#include "tests/workers/DeadlockWorld.h"

namespace DeadlockTest {
namespace {

using Game::Entities::Interactable::ClampedButtonController;
using Game::Managers::TaskManager::ETaskStatus;

// The other authored values keep their defaults: one worker, attached to the path, open to orders.
// An empty cost makes an order that any stock can pay.
Authored Costing(Stacks cost, Stacks give = {}) {
  Authored authored;
  authored.Cost = std::move(cost);
  authored.Give = std::move(give);
  return authored;
}

// Arms a check without altering the map, so a test can ask for one when nothing was attached or
// removed.
void PathChanged(DeadlockWorld& w) { w.Bus().Fire(Game::Managers::PathService::Signals::PathChangedSignal{}); }

TEST(DeadlockManager, AReachableOrderThatNothingOnTheMapCanPayForIsFiredLoggedAndReported) {
  DeadlockWorld w;
  // The world's constructor returns early on a fatal failure and leaves manager and held null, so
  // every test stops here before it touches them.
  if (testing::Test::HasFatalFailure()) return;
  // The farm gives food but wants wood, which nothing gives.
  auto& farm = w.Object("Farm", "Bush_1", Costing({Stack(EResourceType::Wood, 5)}, {Stack(EResourceType::Food, 2)}));
  ASSERT_TRUE(w.manager->IsNeedToCheck()) << "attaching the farm changed the path";
  // 1.1 s is 33 frames at 30 a second, enough for the one-second timer to fire once but not twice.
  w.Seconds(1.1);

  ASSERT_EQ(w.Heard.size(), 1u);
  EXPECT_EQ(w.Heard[0].ResourceType, EResourceType::Wood);
  EXPECT_EQ(w.Heard[0].DeadlockTarget, &farm);
  // The signal takes its level from the level settings, while the analytics event further down is
  // compared with the analytics context's own number.
  EXPECT_EQ(w.Heard[0].Level,
            w.world.InLevel<Game::Managers::LevelSettingsManager::LevelSettingsManager>().GetCurrentLevel());
  EXPECT_EQ(w.Heard[0].Level, TasksTest::TaskWorld::FixtureLevel) << "levels count from 0";
  EXPECT_TRUE(w.Logged("Deadlock founded, can't provide resource Wood for target Farm"));
  EXPECT_FALSE(w.manager->IsNeedToCheck());
  EXPECT_EQ(w.Stock().GetResourceCount(EResourceType::Wood), 0) << "without the handler nobody tops the stock up";
  EXPECT_FALSE(w.Logged("Deadlock founded, pushing resources."));

  // Read last, because Reported pauses the application and runs one more frame to get the events
  // written to their file.
  const auto reported = w.Reported();
  ASSERT_EQ(reported.size(), 1u);
  EXPECT_EQ(reported[0]["parameters"]["level_number"],
            w.world.App<Game::Analytics::AnalyticsGlobalContext>().GetCurrentLevel());
  EXPECT_EQ(reported[0]["parameters"]["resource_type"], "Wood");
}

TEST(DeadlockManager, ADueCheckRunsAtTheNextFiringOfItsSecondAfterAnyOfItsSignalsAndABurstMakesOne) {
  DeadlockWorld w;
  if (testing::Test::HasFatalFailure()) return;
  // This farm stays starved throughout, since neither gold nor a state change brings wood. Each
  // check that runs therefore adds exactly one signal, and Heard.size() counts checks.
  w.Object("Farm", "Bush_1", Costing({Stack(EResourceType::Wood, 5)}));
  w.Seconds(1.1);
  ASSERT_EQ(w.Heard.size(), 1u) << "the first firing after the farm came";
  EXPECT_FALSE(w.manager->IsNeedToCheck());
  w.Seconds(3);
  EXPECT_EQ(w.Heard.size(), 1u) << "no change, no further check";

  struct Row {
    const char* Name;
    // Acts on the one world that all the rows share, which is why each row first brings the timer
    // to a known point.
    std::function<void()> Arm;
  };
  const std::vector<Row> rows = {
      {"a path change", [&] { PathChanged(w); }},
      {"a stock change", [&] { w.Stock().Push({Stack(EResourceType::Gold, 1)}); }},
      {"the start of play", [&] { w.held->ChangeState(GameState::Gameplay); }},
      {"a burst of the three", [&] {
         PathChanged(w);
         w.Stock().Push({Stack(EResourceType::Gold, 1)});
         // The state is Gameplay already; the held state fires its signal even when nothing
         // changes, and that signal is what arms the check.
         w.held->ChangeState(GameState::Gameplay);
       }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.Name);
    // To the frame the timer fires on (a check reports it), then half a second into the next period.
    PathChanged(w);
    size_t before = w.Heard.size();
    // Single frames find the very frame of the firing. The bound of 40 exceeds the 30-frame
    // period, so a watch that never fires fails the assertion instead of looping on.
    for (int frame = 0; frame < 40 && w.Heard.size() == before; ++frame) w.Frames(1);
    ASSERT_EQ(w.Heard.size(), before + 1);
    w.Frames(15);
    before = w.Heard.size();
    row.Arm();
    EXPECT_TRUE(w.manager->IsNeedToCheck());
    // Frame 25 of the period: 15 before the change and 10 after it, still short of 30.
    w.Frames(10);
    EXPECT_EQ(w.Heard.size(), before) << "not before the timer fires";
    // Now frame 35 of the period but only 20 frames after the change. A timer restarted by the
    // change would still be silent here.
    w.Frames(10);
    EXPECT_EQ(w.Heard.size(), before + 1) << "at its firing, not a full second after the change";
    // Two more periods pass, so a second check left over from the burst would show up.
    w.Frames(60);
    EXPECT_EQ(w.Heard.size(), before + 1) << "one check for the lot";
  }
}

TEST(DeadlockManager, NoCheckRunsWhileATaskRunsAndTheDueCheckRunsOnceItHoldsOnlyForItsCancel) {
  DeadlockWorld w;
  if (testing::Test::HasFatalFailure()) return;
  w.Stock().Push({Stack(EResourceType::Gold, 1)});
  // The bush costs the one gold there is; once ordered it cannot be paid again, and nothing gives gold.
  auto& bush = w.Object("Bush", "Bush_2", Costing({Stack(EResourceType::Gold, 1)}, {Stack(EResourceType::Food, 3)}));
  w.Object("Farm", "Bush_1", Costing({Stack(EResourceType::Wood, 5)}));
  ASSERT_TRUE(w.Tasks().TryPushTask(bush, false));
  // About three firings go by, and none of them may use up the flag while the order is listed.
  w.Seconds(3);
  EXPECT_TRUE(w.Heard.empty()) << "the bush's order is in the list";
  EXPECT_TRUE(w.manager->IsNeedToCheck()) << "the check waits";

  // An order held only for its cancel does not count as running.
  w.Tasks().SetTaskStatus(w.Tasks().GetTaskForTarget(bush), ETaskStatus::WaitingCancel);
  w.Seconds(1.05);
  ASSERT_EQ(w.Heard.size(), 1u);
  // The bush is starved too, its gold being spent, but the farm was registered after it.
  EXPECT_EQ(w.Heard[0].DeadlockTarget->GetSceneObject().Name(), "Farm") << "the last starved object";
  EXPECT_EQ(w.Heard[0].ResourceType, EResourceType::Wood);
}

TEST(DeadlockManager, ARemovedTaskArmsTheCheck) {
  DeadlockWorld w;
  if (testing::Test::HasFatalFailure()) return;
  // It costs nothing, so the first check finds a payable order, reports nothing and lowers the
  // flag.
  auto& bush = w.Object("Bush", "Bush_2", Costing({}, {Stack(EResourceType::Food, 3)}));
  w.Seconds(1.1);
  ASSERT_FALSE(w.manager->IsNeedToCheck());
  ASSERT_TRUE(w.Tasks().TryPushTask(bush, false));
  w.Frames(1);
  ASSERT_TRUE(w.Tasks().TryForceCancelTask(bush));
  // Only about 36 frames have run in all, well before the second firing near frame 60, so the
  // raised flag cannot have been used up yet.
  w.Frames(2);
  EXPECT_TRUE(w.manager->IsNeedToCheck());
}

TEST(DeadlockManager, OutsideGameplayADueCheckDoesNothingButEndsAndPlayArmsItAgain) {
  DeadlockWorld w;
  if (testing::Test::HasFatalFailure()) return;
  // Set directly rather than through ChangeState, so no signal goes out and the farm alone arms
  // the check.
  w.held->State = GameState::Victory;
  w.Object("Farm", "Bush_1", Costing({Stack(EResourceType::Wood, 5)}));
  w.Seconds(1.1);
  EXPECT_TRUE(w.Heard.empty());
  // Unlike a running task, which makes the check wait, another game state uses it up.
  EXPECT_FALSE(w.manager->IsNeedToCheck());

  w.held->ChangeState(GameState::Gameplay);
  EXPECT_TRUE(w.manager->IsNeedToCheck());
  w.Seconds(1.1);
  EXPECT_EQ(w.Heard.size(), 1u);
}

// Which object the check reports (by name, "-" for none) and with which type.
struct Case {
  const char* Name;
  std::function<void(DeadlockWorld&)> Build;
  std::string Target;
  // Read only when Target names an object; rows with "-" leave the default.
  EResourceType Type = EResourceType::Food;
};

TEST(DeadlockManager, ItReportsTheLastStarvedReachableObjectWithItsFirstTypeThatNothingGives) {
  const std::vector<Case> cases = {
      {"nothing reachable: a farm off the path",
       [](DeadlockWorld& w) {
         Authored off = Costing({Stack(EResourceType::Wood, 5)});
         // Off the path, the farm is no reachable order. The row fires the path signal itself so
         // that a check is still due.
         off.Attached = false;
         w.Object("Farm", "Bush_1", off);
         PathChanged(w);
       },
       "-"},
      {"nothing reachable: a farm that takes no orders",
       [](DeadlockWorld& w) {
         Authored closed = Costing({Stack(EResourceType::Wood, 5)});
         closed.Interactable = false;
         w.Object("Farm", "Bush_1", closed);
       },
       "-"},
      {"one order that can be paid, after the starved one",
       [](DeadlockWorld& w) {
         w.Object("Farm", "Bush_1", Costing({Stack(EResourceType::Wood, 5)}));
         // A single payable order is a way forward, whatever was found starved before it.
         w.Object("Bush", "Bush_2", Costing({}, {Stack(EResourceType::Food, 3)}));
       },
       "-"},
      {"a starved object whose every type a working producer gives",
       [](DeadlockWorld& w) {
         w.Producer("Sawmill", "Bush_2", Costing({}, {Stack(EResourceType::Wood, 1)}));
         // The sawmill puts 1 wood in stock, short of the 5 wanted, so the farm is starved but can
         // wait for more. That alone rules out a dead end, even though nothing gives the mine its
         // gold.
         w.Object("Farm", "Bush_1", Costing({Stack(EResourceType::Wood, 5)}));
         w.Object("Mine", "Bush_1", Costing({Stack(EResourceType::Gold, 5)}));
       },
       "-"},
      {"several starved: the last, with its first type nothing gives",
       [](DeadlockWorld& w) {
         w.Producer("Field", "Bush_2", Costing({}, {Stack(EResourceType::Food, 1)}));
         w.Object("Farm", "Bush_1", Costing({Stack(EResourceType::Wood, 5)}));
         // Food is given by the field, so the search passes on to gold; wood is not given either
         // but comes later in the cost.
         w.Object("Mine", "Bush_2",
                  Costing({Stack(EResourceType::Food, 9), Stack(EResourceType::Gold, 5), Stack(EResourceType::Wood, 1)}));
       },
       "Mine", EResourceType::Gold},
      {"amounts play no part: the type it lacks is given, the type in stock is not",
       [](DeadlockWorld& w) {
         w.Stock().Push({Stack(EResourceType::Gold, 5)});
         w.Producer("Field", "Bush_2", Costing({}, {Stack(EResourceType::Food, 1)}));
         // Stock holds 1 food of 9 and all 5 gold, yet gold is reported, because only what is
         // given counts, not what is missing.
         w.Object("Mine", "Bush_1", Costing({Stack(EResourceType::Food, 9), Stack(EResourceType::Gold, 5)}));
       },
       "Mine", EResourceType::Gold},
      {"an object short of the workers it needs at once neither gives nor counts",
       [](DeadlockWorld& w) {
         Authored crew = Costing({Stack(EResourceType::Gold, 1)}, {Stack(EResourceType::Wood, 9)});
         crew.WorkerCount = 2;  // the level has one worker
         w.Object("Farm", "Bush_1", Costing({Stack(EResourceType::Wood, 5)}));
         // Counted as a giver, the quarry would supply the farm's wood and silence the report;
         // counted as starved, it would be reported itself, for gold, as the last one.
         w.Object("Quarry", "Bush_2", crew);
       },
       "Farm", EResourceType::Wood},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    // A fresh world for each row, so stock and registered objects do not carry over.
    DeadlockWorld w;
    if (testing::Test::HasFatalFailure()) return;
    c.Build(w);
    w.Seconds(1.1);
    EXPECT_FALSE(w.manager->IsNeedToCheck()) << "the check ran";
    if (c.Target == "-") {
      EXPECT_TRUE(w.Heard.empty());
      continue;
    }
    ASSERT_EQ(w.Heard.size(), 1u);
    EXPECT_EQ(w.Heard[0].DeadlockTarget->GetSceneObject().Name(), c.Target);
    EXPECT_EQ(w.Heard[0].ResourceType, c.Type);
  }
}

TEST(DeadlockManager, AHeldDownButtonAnywhereInTheLevelMeansNoDeadEndWhateverItsStateUntilItIsGone) {
  for (bool takesOrders : {true, false}) {
    SCOPED_TRACE(takesOrders ? "a button that takes orders" : "a button that takes none");
    DeadlockWorld w;
    if (testing::Test::HasFatalFailure()) return;
    Authored button;
    button.Attached = false;
    button.Interactable = takesOrders;
    // The facade's class is what differs from the other objects here. Being off the path, the
    // button is no reachable order, so its empty cost cannot explain the missing report.
    auto& lever = w.Object<ClampedButtonController>("Lever", "Yard", button);
    w.Object("Farm", "Bush_1", Costing({Stack(EResourceType::Wood, 5)}));
    w.Seconds(1.1);
    EXPECT_FALSE(w.manager->IsNeedToCheck()) << "the check ran";
    EXPECT_TRUE(w.Heard.empty());

    // The farm moves up to the lever's place in the registry.
    lever.SafeDestroy();
    PathChanged(w);
    w.Seconds(1.1);
    ASSERT_EQ(w.Heard.size(), 1u);
    EXPECT_EQ(w.Heard[0].DeadlockTarget->GetSceneObject().Name(), "Farm");
  }
}

TEST(DeadlockHandler, ItTopsTheStockUpByTheShortfallOfEveryStackOfTheReportedCostAndSchedulesNoCheck) {
  DeadlockWorld w;
  if (testing::Test::HasFatalFailure()) return;
  w.EnableHandler();
  w.Stock().Push({Stack(EResourceType::Food, 3)});
  // Read after the push and compared later, so the test does not depend on what food the level
  // starts with.
  const int food = w.Stock().GetResourceCount(EResourceType::Food);
  // Food is covered, and given by nothing; wood is short by 5, gold by 1.
  auto& farm = w.Object("Farm", "Bush_1",
                        Costing({Stack(EResourceType::Food, 3), Stack(EResourceType::Wood, 5), Stack(EResourceType::Gold, 2)}));
  // One gold of the two wanted, which leaves a shortfall of 1 for the handler to push.
  w.Stock().Push({Stack(EResourceType::Gold, 1)});
  w.Seconds(1.1);

  ASSERT_EQ(w.Heard.size(), 1u);
  EXPECT_EQ(w.Heard[0].ResourceType, EResourceType::Food) << "the first type nothing gives, covered or not";
  EXPECT_TRUE(w.Logged("Deadlock founded, pushing resources."));
  EXPECT_TRUE(w.Logged("Deadlock founded, can't provide resource Food for target Farm"));
  EXPECT_EQ(w.Stock().GetResourceCount(EResourceType::Food), food) << "nothing pushed for a covered stack";
  EXPECT_EQ(w.Stock().GetResourceCount(EResourceType::Wood), 5);
  EXPECT_EQ(w.Stock().GetResourceCount(EResourceType::Gold), 2);
  EXPECT_TRUE(w.Tasks().CheckRequireResources(farm)) << "the order can be paid now";
  // A push of stock arms the check elsewhere, as the rows above show, so the handler's own push
  // must be the exception.
  EXPECT_FALSE(w.manager->IsNeedToCheck()) << "the top-up itself schedules no check";

  // A signal without a target is no dead end the handler can mend.
  const int before = w.LoggedCount("Deadlock founded, pushing resources.");
  w.Bus().Fire(DeadlockSignal{EResourceType::Wood, 0, nullptr});
  EXPECT_EQ(w.LoggedCount("Deadlock founded, pushing resources."), before);
}

}  // namespace
}  // namespace DeadlockTest
