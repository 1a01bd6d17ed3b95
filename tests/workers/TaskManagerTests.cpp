// The task manager on level 0: orders refused and accepted, the frame's passes, statuses and cancels.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/context/InstallerRegistry.h"
#include "platform/core/FieldReader.h"
#include "tests/workers/TaskWorld.h"
#include "workers/tasks/TaskManagerInstaller.h"

namespace TasksTest {
namespace {

using Engine::LogLevel;

// Each case builds a fresh world with Ann at Yard and 5 wood, then sets up one reason for a
// refusal. The push must return false, leave the stock and the task list as they were, and write
// exactly the case's Heard to the journal, which is empty for a silent refusal.
TEST(TaskManager, RefusesAnOrderWithAtMostOneSignalInTheirOrderAndChangesNothing) {
  struct Case {
    const char* Label;
    std::function<TestTarget*(TaskWorld&)> Setup;  // returns the target to order; null: the foreign one
    Journal Heard;
  };
  const std::vector<Case> cases = {
      {"a second order on the same object",
       [](TaskWorld& w) {
         // The first push succeeds during setup, so this is the case where hadTask is true and one
         // current task must still be there after the refusal.
         auto& bush = w.Target("Bush_1", "Bush_1");
         w.Tasks().TryPushTask(bush, false);
         return &bush;
       },
       {}},
      {"an object in the dark",
       [](TaskWorld& w) {
         auto& bush = w.Target("Bush_1", "Bush_1");
         bush.Lit = false;
         return &bush;
       },
       {}},
      {"no worker of the object's type",
       [](TaskWorld& w) {
         // Ann, the only worker, is of type Worker, so nobody of type Villager is registered at
         // all. That gives "no workers"; a registered worker who is too busy gives "no free
         // workers", as in the Zarozido case below.
         auto& bush = w.Target("Bush_1", "Bush_1");
         bush.Type = EWorkerType::Villager;
         return &bush;
       },
       {"no workers Bush_1"}},
      {"two workers needed, one of the type",
       [](TaskWorld& w) {
         auto& bush = w.Target("Bush_1", "Bush_1");
         bush.Count = 2;
         return &bush;
       },
       {"no free workers Bush_1"}},
      {"a Zarozido object whose only Zarozido is busy past the window",
       [](TaskWorld& w) {
         // Zed is registered but has 5 s left against a window of 1 s. Ann is free, yet her type
         // does not match, so she does not help.
         auto& z = w.Worker("Zed", "Yard", EWorkerType::Zarozido);
         z.State = EWorkerState::Busy;
         z.Remaining = 5;
         auto& bush = w.Target("Bush_1", "Bush_1");
         bush.Type = EWorkerType::Zarozido;
         return &bush;
       },
       {"no free workers Bush_1"}},
      {"a rock on the road to the only free worker",
       [](TaskWorld& w) {
         // The rock closes Road_1, between Bush_1 and Ann at Yard. The expected text names the way
         // from the target back to the worker and ends in path status 2; where the roads are open
         // and the object's own way is closed, further down, it ends in 0.
         w.Target("Rock", "Road_1");
         return &w.Target("Bush_1", "Bush_1");
       },
       {"blocked Bush_1 [Bush_1,Road_2,Road_1,Yard] 2"}},
      {"a rock on the road while every worker is busy: no free worker to show the way to",
       [](TaskWorld& w) {
         w.Target("Rock", "Road_1");
         // Ann is the only registered worker, which is what makes the cast to TestWorker right.
         // Her Remaining still has its huge default, so she does not count as soon free either.
         auto* ann = w.Registry().GetWorker(EWorkerType::Worker);
         static_cast<TestWorker*>(ann)->State = EWorkerState::Busy;
         return &w.Target("Bush_1", "Bush_1");
       },
       {}},
      {"a cost the stock cannot pay",
       [](TaskWorld& w) {
         auto& bush = w.Target("Bush_1", "Bush_1");
         bush.Cost = {Stack(EResourceType::Wood, 9), Stack(EResourceType::Food, 1)};
         return &bush;
       },
       {"no resources Bush_1 (2 stacks)"}},
      {"an object whose own way is closed while the roads are open",
       [](TaskWorld& w) {
         auto& bush = w.Target("Bush_1", "Bush_1");
         bush.PathAvailable = false;
         return &bush;
       },
       {"blocked Bush_1 [Bush_1,Road_2,Road_1,Yard] 0"}},
      {"an object that takes orders but is no interactable object", [](TaskWorld&) { return nullptr; }, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Label);
    TaskWorld w;
    // A fatal assertion inside the TaskWorld constructor leaves the constructor but not the test,
    // so the test has to ask for the failure itself before it touches a level that may not have
    // loaded.
    if (testing::Test::HasFatalFailure()) return;
    w.Home();
    w.Worker("Ann", "Yard");
    w.Stock().Push({Stack(EResourceType::Wood, 5)});
    ITaskTarget* target = c.Setup(w);
    // The foreign target cannot come back through Setup's TestTarget pointer, because it shares
    // only the task target interface with TestTarget. A null return asks for it to be made here.
    if (!target) target = &w.Target<ForeignTarget>("Bush_1", "Bush_1");
    const auto before = w.Stock().GetStack();
    const bool hadTask = w.Tasks().GetTaskForTarget(*target) != nullptr;
    // Setup may have written notes of its own, such as "created Bush_1" in the first case. They
    // are dropped so that the comparison sees what the refused push did.
    w.Take();
    EXPECT_FALSE(w.Tasks().TryPushTask(*target, false));
    EXPECT_EQ(w.Take(), c.Heard);
    EXPECT_EQ(w.Stock().GetStack(), before);
    EXPECT_EQ(w.Tasks().GetTaskForTarget(*target) != nullptr, hadTask);
    EXPECT_EQ(w.Tasks().GetCurrentTasks().size(), hadTask ? 1u : 0u);
    // This picks out the foreign case. Its refusal sends no signal, so the error in the log, with
    // the object's path in it, is the trace to check.
    if (dynamic_cast<ForeignTarget*>(target)) {
      EXPECT_TRUE(w.world.Game->Log->Contains(
          LogLevel::Error, fmt::format("TaskManager: {} takes orders but is no interactable object; the order is refused",
                                       target->GetSceneObject().Path())));
    }
  }
}

TEST(TaskManager, AnAcceptedOrderIsAnnouncedBeforeItsCostLeavesTheStockAndABuildingTakesOneToolbox) {
  TaskWorld w;
  if (testing::Test::HasFatalFailure()) return;
  w.Home();
  w.Worker("Ann", "Yard");
  w.Stock().Push({Stack(EResourceType::Wood, 5)});
  auto& bush = w.Target("Bush_1", "Bush_1");
  bush.Cost = {Stack(EResourceType::Wood, 2)};
  // Both variables start at values the checks below reject, so a signal that never arrives fails
  // the test.
  int stockWhenAnnounced = -1;
  bool listedWhenAnnounced = true;
  // The listener reads the stock and the task list from inside the signal and so catches the
  // moment of the announcement: still 5 wood, though 3 are left when the push returns. The
  // subscription is kept in a local because dropping it ends the listening.
  auto seen = w.Bus().Subscribe<TS::TaskCreatedSignal>([&] {
    stockWhenAnnounced = w.Stock().GetResourceCount(EResourceType::Wood);
    listedWhenAnnounced = w.Tasks().GetTaskForTarget(bush) != nullptr;
  });
  w.Take();
  ASSERT_TRUE(w.Tasks().TryPushTask(bush, false));
  EXPECT_EQ(w.Take(), (Journal{"created Bush_1", "stock changed", "achievement workers_tasks_1000 1"}));
  EXPECT_EQ(stockWhenAnnounced, 5);
  EXPECT_FALSE(listedWhenAnnounced);
  EXPECT_EQ(w.Stock().GetResourceCount(EResourceType::Wood), 3);
  auto task = w.Tasks().GetTaskForTarget(bush);
  ASSERT_NE(task, nullptr);
  EXPECT_EQ(task->GetStatus(), ETaskStatus::Pending);
  // No frame runs between the push and this line, so the clock has not moved and the two floats
  // can be compared exactly.
  EXPECT_EQ(task->GetCreateTime(), static_cast<float>(w.Now()));

  // A building the stock cannot pay for, with a toolbox in stock: one toolbox and nothing else.
  class TestBuildingSite final : public TestTarget, public Game::Managers::BuildingManager::Interfaces::IBuilding {
   public:
    Engine::GameObject& GetSceneObject() override { return GetGameObject(); }
    std::string GetGoalTag() const override { return {}; }
  };
  auto& site = w.Target<TestBuildingSite>("Site", "Bush_2");
  // An ordinary target with a cost the stock cannot pay is refused, as the first test shows. The
  // site is a building, so the single toolbox pushed next is enough and the 50 gold are not asked
  // for.
  site.Cost = {Stack(EResourceType::Gold, 50)};
  w.Stock().Push({Stack(EResourceType::ToolBox, 1)});
  w.Worker("Bob", "Road_2");
  ASSERT_TRUE(w.Tasks().TryPushTask(site, false));
  EXPECT_EQ(w.Stock().GetResourceCount(EResourceType::ToolBox), 0);
  EXPECT_EQ(w.Stock().GetResourceCount(EResourceType::Gold), 0);
  // The task records what it really took: one stack, a toolbox by resource type and by effect
  // type, and not the gold of the site's Cost.
  const auto& borrowed = w.Tasks().GetTaskForTarget(site)->GetBorrowedResources();
  ASSERT_EQ(borrowed.size(), 1u);
  EXPECT_EQ(borrowed[0].ResourceType, EResourceType::ToolBox);
  EXPECT_EQ(borrowed[0].EffectType, EResourceEffectType::ToolBox);
}

TEST(TaskManager, ThePredictionWindowIsInclusiveForFreeWorkersStrictForBlockersAndCanBeSwitchedOff) {
  TaskWorld w;
  if (testing::Test::HasFatalFailure()) return;
  w.Home();
  auto& ann = w.Worker("Ann", "Yard");
  auto& bush = w.Target("Bush_1", "Bush_1");
  ann.State = EWorkerState::Busy;
  // Counts the registered workers who could take the bush, asking anew at each call, so the test
  // can change Ann's fields between calls. Passing the worker list picks the overload that
  // respects IsWorkerBlocked.
  auto free = [&] { return w.Tasks().CheckFreeWorkerAvailable(bush, w.Registry().GetAllWorkers()).size(); };
  ann.Remaining = 1.0f;  // the authored window is the default second
  EXPECT_EQ(free(), 1u);
  ann.Remaining = 1.001f;
  EXPECT_EQ(free(), 0u);
  // Waiting is not Free, but with 0.5 s left it counts through the window just as Busy does.
  ann.State = EWorkerState::Waiting;
  ann.Remaining = 0.5f;
  EXPECT_EQ(free(), 1u);
  ann.Blocked = true;
  EXPECT_EQ(free(), 0u);
  EXPECT_EQ(w.Tasks().CheckFreeWorkerAvailable(bush).size(), 1u) << "the simulator's overload ignores the flag";
  ann.Blocked = false;
  // With prediction off the same 0.5 s no longer counts, while 0 s left still does, as if the
  // window had shrunk to zero.
  w.Tasks().DisablePrediction();
  EXPECT_EQ(free(), 0u);
  ann.Remaining = 0;
  EXPECT_EQ(free(), 1u);
  ann.Remaining = 3.4028235e38f;
  EXPECT_EQ(free(), 0u) << "an empty queue never counts as soon free";
  w.Tasks().EnablePrediction();

  // A rock on Road_1 with an order whose worker finishes strictly within the window counts as open.
  ann.State = EWorkerState::Free;
  // A TestBlocker rather than a plain target, because it answers through IPathBlockedProvider that
  // the way will be clear once its order is done.
  auto& rock = w.Target<TestBlocker>("Rock", "Road_1");
  auto& bob = w.Worker("Bob", "House");
  ASSERT_TRUE(w.Tasks().TryPushTask(rock, false));
  w.Frame();
  ASSERT_EQ(bob.Current, nullptr) << "Ann, registered first, was as near";
  ASSERT_NE(ann.Current, nullptr);
  // Asks for Bob alone. His way from House to Bush_1 runs over Yard and Road_1, so the answer
  // hangs on the rock, and through the rock's order on Ann's Remaining.
  auto behind = [&] { return w.Tasks().CheckPathAvailableWithPrediction(bush, {&bob}).size(); };
  bob.State = EWorkerState::Free;
  ann.Remaining = 0.99f;
  EXPECT_EQ(behind(), 1u);
  // At exactly 1 s the rock still counts as closed, while a worker with 1 s left counted as free
  // above. The two bounds differ on purpose in these checks and must not be folded into one
  // comparison.
  ann.Remaining = 1.0f;
  EXPECT_EQ(behind(), 0u);
  // A second object after the blocker: no longer reachable.
  ann.Remaining = 0.5f;
  // Yard is on Bob's way too, and the stone has no order. The rock alone would count as open with
  // 0.5 s left, so it is the stone that brings the result to 0.
  w.Target("Stone", "Yard");
  EXPECT_EQ(behind(), 0u);
}

TEST(TaskManager, AFrameAssignsTheEarlierTaskSetsTheNextAsideAndServesItOnceItsWorkerIsFree) {
  TaskWorld w;
  if (testing::Test::HasFatalFailure()) return;
  w.Home();
  auto& ann = w.Worker("Ann", "Yard");
  auto& one = w.Target("One", "Bush_1");
  auto& two = w.Target("Two", "Bush_2");
  ASSERT_TRUE(w.Tasks().TryPushTask(one, false));
  ASSERT_TRUE(w.Tasks().TryPushTask(two, false));
  ann.Remaining = 0.5f;  // within the window once she is busy
  w.Take();
  w.Frame();
  EXPECT_EQ(w.Take(), (Journal{"first One", "run Ann", "bonus update 3", "undo created"}));
  auto taskOne = w.Tasks().GetTaskForTarget(one);
  auto taskTwo = w.Tasks().GetTaskForTarget(two);
  ASSERT_NE(taskTwo, nullptr) << "set aside, still found";
  EXPECT_EQ(taskOne->GetAssignedWorkers(), std::vector<Game::Entities::Workers::IWorker*>{&ann});
  EXPECT_EQ(taskTwo->GetAssignedWorkersCount(), 0);
  EXPECT_EQ(w.Tasks().GetCurrentTasks().size(), 1u) << "a waiting task is not current";
  EXPECT_EQ(w.Tasks().GetTaskForWorker(ann), taskOne);

  // Ann has 0.5 s left, which is inside the window, yet the task set aside is not handed to her.
  // It waits until she really is Free.
  w.Frame();
  EXPECT_EQ(w.Take(), Journal{}) << "Ann is still busy";

  // One finishes; the next frame removes it and then serves the waiting one.
  w.Tasks().SetTaskStatus(taskOne, ETaskStatus::Finished);
  ann.State = EWorkerState::Free;
  w.Take();
  w.Frame();
  // Finished tasks are removed before the waiting ones are served, within the same frame. With the
  // order turned round, Two would be looked at while One was still listed.
  EXPECT_EQ(w.Take(), (Journal{"removed One", "path changed", "first Two", "run Ann", "bonus update 3", "undo created"}));
  EXPECT_EQ(w.Tasks().GetCurrentTasks(), std::vector<TaskPtr>{taskTwo});
}

TEST(TaskManager, TheAssignmentRuleKeepsTheEarlierWorkerOnEqualTimesAndCountsAWorkerClearingItsOwnBlocker) {
  TaskWorld w;
  if (testing::Test::HasFatalFailure()) return;
  w.Home();
  auto& ann = w.Worker("Ann", "Yard");
  auto& bob = w.Worker("Bob", "Yard");
  auto& bush = w.Target("Bush", "Road_2");
  auto all = w.Registry().GetAllWorkers();
  // Both stand on Yard at speed 1, so their times are equal. The next check passes the list
  // reversed and gets Bob, so a tie goes by place in the given list and not by who registered
  // first.
  EXPECT_EQ(w.Registry().GetPriorityWorker(EWorkerType::Worker, 1, bush, all), &ann);
  EXPECT_EQ(w.Registry().GetPriorityWorker(EWorkerType::Worker, 1, bush, {&bob, &ann}), &bob);
  ann.Speed = 0.5f;
  EXPECT_EQ(w.Registry().GetPriorityWorker(EWorkerType::Worker, 1, bush, all), &bob) << "slower, so later";
  // A busy worker counts with its remaining time when it is within the window, the bound included.
  bob.State = EWorkerState::Busy;
  // Yard to Road_2 is about 1.58 + 1.80 = 3.38 long. With time as length over speed, Bob needs 1 +
  // 3.38 = 4.38 s and Ann, at half speed, 6.76 s, so Bob wins although he is still busy.
  bob.Remaining = 1;
  EXPECT_EQ(w.Registry().GetPriorityWorker(EWorkerType::Worker, 1, bush, all), &bob);
  // Bob would still arrive first, in about 4.39 s against 6.76 s. Ann is chosen because he is now
  // past the window and no longer considered, not because she is quicker.
  bob.Remaining = 1.01f;
  EXPECT_EQ(w.Registry().GetPriorityWorker(EWorkerType::Worker, 1, bush, all), &ann);

  // A target that wants an open way: Bob, busy on the rock that blocks it, counts; Ann does not.
  bush.CheckPath = true;
  auto& rock = w.Target("Rock", "Road_1");
  ann.Speed = 1;
  ASSERT_TRUE(w.Tasks().TryPushTask(rock, false));
  // Bob gets the rock's task by hand, with no frame run. Ann is free and has the same way to go,
  // so his being chosen shows that the closed road ruled her out.
  bob.Current = w.Tasks().GetTaskForTarget(rock);
  bob.Remaining = 0.5f;
  EXPECT_EQ(w.Registry().GetPriorityWorker(EWorkerType::Worker, 1, bush, all), &bob);
  // Bob is still busy with 0.5 s left, but no longer on the rock. Nobody qualifies now and the
  // registry answers null, which its callers have to expect.
  bob.Current = nullptr;
  EXPECT_EQ(w.Registry().GetPriorityWorker(EWorkerType::Worker, 1, bush, all), nullptr);
}

TEST(TaskManager, SetTaskStatusFiresOnEveryCallAndRunningStampsTheRealTimeEachTime) {
  TaskWorld w;
  if (testing::Test::HasFatalFailure()) return;
  w.Home();
  w.Worker("Ann", "Yard");
  auto& bush = w.Target("Bush_1", "Bush_1");
  ASSERT_TRUE(w.Tasks().TryPushTask(bush, false));
  auto task = w.Tasks().GetTaskForTarget(bush);
  // Until the task first runs, its running time is the largest float, which cannot be taken for a
  // real moment.
  EXPECT_EQ(task->GetRunningTime(), 3.4028235e38f);
  w.Take();
  w.Tasks().SetTaskStatus(task, ETaskStatus::Running);
  const float first = task->GetRunningTime();
  EXPECT_EQ(first, static_cast<float>(w.Now()));
  // The added time reaches the clock at the next frame, so without the Frame call below the second
  // stamp would equal the first.
  w.RealTimePasses(2);
  w.Frame();
  w.Take();
  w.Tasks().SetTaskStatus(task, ETaskStatus::Running);
  // Setting the same status again is not filtered out: two calls give two signals, 3 being the
  // number of Running. Listeners must cope with repeats.
  w.Tasks().SetTaskStatus(task, ETaskStatus::Running);
  EXPECT_EQ(w.Take(), (Journal{"status Bush_1 3", "status Bush_1 3"}));
  EXPECT_GT(task->GetRunningTime(), first + 1.5f);
}

TEST(TaskManager, ACheckedCancelWaitsOutTheLockAndStopsHalfwayThroughRunningWork) {
  TaskWorld w;
  if (testing::Test::HasFatalFailure()) return;
  w.Home();
  w.Worker("Ann", "Yard");
  w.Stock().Push({Stack(EResourceType::Wood, 5)});
  auto& bush = w.Target("Bush_1", "Bush_1");
  bush.Cost = {Stack(EResourceType::Wood, 2)};
  ASSERT_TRUE(w.Tasks().TryPushTask(bush, false));
  EXPECT_FALSE(w.Tasks().TryCancelTask(bush, true)) << "made this very moment";
  // Two moves of the clock bracket the lock: the checked cancel is refused 0.05 s after the order
  // was made and accepted after 0.15 s. The frames in between also give Ann the task.
  w.RealTimePasses(0.05);
  w.Frame();
  EXPECT_FALSE(w.Tasks().TryCancelTask(bush, true));
  w.RealTimePasses(0.1);
  w.Frame();
  w.Take();
  EXPECT_TRUE(w.Tasks().TryCancelTask(bush, true));
  // The cost is back in the stock before the status signal goes out, so a listener to the status
  // finds the refund already made. The worker is called off after that.
  EXPECT_EQ(w.Take(), (Journal{"stock changed", "status Bush_1 5", "cancel Ann", "bonus update 3"}))
      << "the worker's free signal drops its undo command";
  EXPECT_EQ(w.Stock().GetResourceCount(EResourceType::Wood), 5);
  // The cancelled task has lost its workers but is still found by its target. It leaves the list
  // in the next frame's pass.
  auto task = w.Tasks().GetTaskForTarget(bush);
  EXPECT_EQ(task->GetAssignedWorkersCount(), 0);
  w.Frame();
  EXPECT_EQ(w.Take(), (Journal{"removed Bush_1", "path changed"}));

  // Unchecked: at once. Running with a 4 s interaction: only during the first 2 s of real time.
  auto& one = w.Target("One", "Bush_2");
  ASSERT_TRUE(w.Tasks().TryPushTask(one, false));
  EXPECT_TRUE(w.Tasks().TryCancelTask(one, false));
  w.Frame(2);
  auto& two = w.Target("Two", "Bush_2");
  two.Balance.InteractionTime = 4;
  ASSERT_TRUE(w.Tasks().TryPushTask(two, false));
  w.Tasks().SetTaskStatus(w.Tasks().GetTaskForTarget(two), ETaskStatus::Running);
  w.RealTimePasses(1.5);
  w.Frame();
  auto& three = w.Target("Three", "Road_2");
  three.Balance.InteractionTime = 4;
  ASSERT_TRUE(w.Tasks().TryPushTask(three, false));
  // Three starts 1.5 s after Two and is measured from its own running stamp. Half of 4 s is 2 s:
  // Two is cancelled at 1.5 s, in time, while Three has run 2.5 s when it is tried and is refused.
  w.Tasks().SetTaskStatus(w.Tasks().GetTaskForTarget(three), ETaskStatus::Running);
  EXPECT_TRUE(w.Tasks().TryCancelTask(two, false)) << "1.5 s into 4 s of work";
  w.RealTimePasses(2.5);
  w.Frame();
  EXPECT_FALSE(w.Tasks().TryCancelTask(three, false)) << "2.5 s into 4 s of work";
  // The forced cancel does not look at the halfway point, so it still ends the order the ordinary
  // cancel has just refused.
  EXPECT_TRUE(w.Tasks().TryForceCancelTask(three));
}

TEST(TaskManager, TheGateTheIgnoreFlagAndAnObjectsTakenOverStacksLimitCancels) {
  TaskWorld w;
  if (testing::Test::HasFatalFailure()) return;
  w.Home();
  w.Worker("Ann", "Yard");
  w.Stock().Push({Stack(EResourceType::Wood, 5)});
  auto& kept = w.Target("Kept", "Bush_1");
  // The second argument marks the order as one that ignores cancels, and that holds against the
  // forced one as well. Kept costs nothing, so the wood counted below moves by the bush's 2 alone.
  ASSERT_TRUE(w.Tasks().TryPushTask(kept, true));
  EXPECT_FALSE(w.Tasks().TryCancelTask(kept, false));
  EXPECT_FALSE(w.Tasks().TryForceCancelTask(kept));

  auto& bush = w.Target("Bush_2", "Bush_2");
  bush.Cost = {Stack(EResourceType::Wood, 2)};
  ASSERT_TRUE(w.Tasks().TryPushTask(bush, false));
  w.Tasks().ToggleCancel(false);
  EXPECT_FALSE(w.Tasks().TryCancelTask(bush, false));
  // In WaitingCancel the object has taken the stacks over, so the cancel ends the order without a
  // refund: 5 - 2 = 3 stays. An order cancelled while Pending, as in the test above, brings the
  // stock back to 5.
  w.Tasks().SetTaskStatus(w.Tasks().GetTaskForTarget(bush), ETaskStatus::WaitingCancel);
  EXPECT_TRUE(w.Tasks().TryForceCancelTask(bush)) << "the gate holds back only the ordinary cancel";
  EXPECT_EQ(w.Stock().GetResourceCount(EResourceType::Wood), 3) << "the object had taken the stacks over";
  EXPECT_EQ(w.Tasks().GetTaskForTarget(bush)->GetStatus(), ETaskStatus::Cancelled);
}

// An order that is over stays listed until the next frame's pass; cancelling it meanwhile, by a tap,
// the hammer or a scare, must not hand its cost back a second time.
TEST(TaskManager, AnOrderAlreadyOverIsNotCancelledAgainBeforeThePassTakesItAway) {
  for (const ETaskStatus over : {ETaskStatus::Finished, ETaskStatus::Cancelled}) {
    SCOPED_TRACE(static_cast<int>(over));
    TaskWorld w;
    if (testing::Test::HasFatalFailure()) return;
    w.Home();
    w.Worker("Ann", "Yard");
    w.Stock().Push({Stack(EResourceType::Wood, 5)});
    auto& bush = w.Target("Bush_1", "Bush_1");
    bush.Cost = {Stack(EResourceType::Wood, 2)};
    ASSERT_TRUE(w.Tasks().TryPushTask(bush, false));
    auto task = w.Tasks().GetTaskForTarget(bush);
    if (over == ETaskStatus::Cancelled)
      ASSERT_TRUE(w.Tasks().TryCancelTask(bush, false));
    else
      w.Tasks().SetTaskStatus(task, ETaskStatus::Finished);
    // The cancelled order has already given its 2 wood back, so 5 is expected to stay; the
    // finished one leaves 3. A second refund would show as 7 or 5.
    const int wood = w.Stock().GetResourceCount(EResourceType::Wood);
    w.Take();
    EXPECT_FALSE(w.Tasks().TryCancelTask(bush, false));
    EXPECT_FALSE(w.Tasks().TryForceCancelTask(bush));
    EXPECT_EQ(w.Stock().GetResourceCount(EResourceType::Wood), wood);
    EXPECT_EQ(task->GetStatus(), over);
    EXPECT_EQ(w.Take(), Journal{}) << "no status change is announced";
  }
}

TEST(TaskManager, AnOrderWhoseObjectIsGoneIsTakenAsCancelledRefundedAndRemoved) {
  TaskWorld w;
  if (testing::Test::HasFatalFailure()) return;
  w.Home();
  w.Worker("Ann", "Yard");
  w.Stock().Push({Stack(EResourceType::Wood, 5)});
  auto& bush = w.Target("Bush_1", "Bush_1");
  bush.Cost = {Stack(EResourceType::Wood, 2)};
  ASSERT_TRUE(w.Tasks().TryPushTask(bush, false));
  auto task = w.Tasks().GetTaskForTarget(bush);
  // The object comes off its waypoint before it is destroyed, so the graph is not left holding it.
  // From the Destroy call on, the bush reference must not be used; the test goes on with the task
  // pointer.
  w.Graph().ToggleSceneObjectAttachment(w.Point("Bush_1"), bush.GetGameObject(), false);
  w.world.Game->engine->GetWorld().Destroy(bush.GetGameObject());
  w.Take();
  w.Frame(2);
  EXPECT_EQ(task->GetTarget(), nullptr);
  EXPECT_EQ(task->GetStatus(), ETaskStatus::Cancelled);
  const Journal heard = w.Take();
  // With the target gone the journal writes "-" for its name. The test looks for this single entry
  // and leaves its place among the others open.
  EXPECT_NE(std::find(heard.begin(), heard.end(), "removed -"), heard.end());
  EXPECT_EQ(w.Stock().GetResourceCount(EResourceType::Wood), 5);
  EXPECT_TRUE(w.Tasks().GetCurrentTasks().empty());
}

TEST(TaskManager, FastTasksFinishOnConsecutiveFramesAndDroppedTasksNeverTouchTheStock) {
  TaskWorld w;
  if (testing::Test::HasFatalFailure()) return;
  w.Home();
  auto& ann = w.Worker("Ann", "Yard");
  w.Stock().Push({Stack(EResourceType::Wood, 5)});
  auto& tapped = w.Target("Tapped", "Bush_2");
  tapped.Cost = {Stack(EResourceType::Wood, 2)};
  ASSERT_TRUE(w.Tasks().TryPushFastTask(tapped));
  ASSERT_TRUE(w.Tasks().TryPushFastTask(tapped)) << "fast tasks are no duplicates";
  w.Take();
  w.Frame();
  // One fast task is begun, finished and removed in a frame, and the second has to wait for the
  // next. There is no "created", no "run Ann" and no "stock changed": the task takes neither a
  // worker nor the cost.
  EXPECT_EQ(w.Take(), (Journal{"first Tapped", "started Tapped", "removed Tapped"}));
  w.Frame();
  EXPECT_EQ(w.Take(), (Journal{"first Tapped", "started Tapped", "removed Tapped"}));
  EXPECT_EQ(w.Stock().GetResourceCount(EResourceType::Wood), 5);

  // A worker dropped onto a drag-and-drop object: taken at once, the cost recorded, not charged;
  // cancelled by the object's own end, nothing is pushed either.
  auto& well = w.Target<TestDroppable>("Well", "Bush_1");
  well.Cost = {Stack(EResourceType::Wood, 2)};
  w.Take();
  // The call gives Ann the task by itself, so the notes below appear without a frame in between.
  ASSERT_TRUE(w.Tasks().TryPushDropTask(well, ann));
  EXPECT_EQ(w.Take(), (Journal{"created Well", "first Well", "run Ann", "bonus update 3", "undo created"}));
  EXPECT_EQ(w.Stock().GetResourceCount(EResourceType::Wood), 5);
  EXPECT_EQ(w.Tasks().GetTaskForTarget(well), nullptr) << "cancels never reach a drop task";
  // Looking up by target does not find a drop task, so the worker's own pointer is the way to
  // reach it.
  auto drop = ann.Current;
  w.Tasks().SetTaskStatus(drop, ETaskStatus::Cancelled);
  w.Take();
  w.Frame();
  EXPECT_EQ(w.Take(), (Journal{"removed Well"}));
  EXPECT_EQ(w.Stock().GetResourceCount(EResourceType::Wood), 5) << "no resources from nothing";
  EXPECT_FALSE(w.Tasks().TryPushDropTask(tapped, ann)) << "not a drag-and-drop object";
}

TEST(TaskManager, APathChangeCancelsAnUnstartedOrderCutOffByAnObjectNobodyOrdered) {
  TaskWorld w;
  if (testing::Test::HasFatalFailure()) return;
  w.Home();
  // Ann stands on Road_2, right beside Bush_1. The rock, and later the stone, close the road
  // towards the house and not her own step to the bush.
  auto& ann = w.Worker("Ann", "Road_2");
  ann.State = EWorkerState::Busy;  // too long to take any order, still counted for them
  ann.Remaining = 100;
  w.Stock().Push({Stack(EResourceType::Wood, 5)});
  auto& rock = w.Target("Rock", "Road_1");
  ASSERT_TRUE(w.Tasks().TryPushTask(rock, false));
  auto& bush = w.Target("Bush_1", "Bush_1");
  bush.Cost = {Stack(EResourceType::Wood, 2)};
  ASSERT_TRUE(w.Tasks().TryPushTask(bush, false));
  // Closed only by an object that has an order of its own: both stay, also once past the lock.
  w.Bus().Fire(Game::Managers::PathService::Signals::PathChangedSignal{});
  // A second is well past the cancel lock, so the order staying Pending after the next signal
  // cannot be put down to the lock. The check needs no frame, because the manager reacts while the
  // signal is being fired.
  w.RealTimePasses(1);
  w.Frame();
  w.Bus().Fire(Game::Managers::PathService::Signals::PathChangedSignal{});
  EXPECT_EQ(w.Tasks().GetTaskForTarget(bush)->GetStatus(), ETaskStatus::Pending);
  w.Tasks().ToggleCancel(false);
  w.Target("Stone", "Yard");
  EXPECT_EQ(w.Tasks().GetTaskForTarget(bush)->GetStatus(), ETaskStatus::Pending) << "cancel switched off";
  w.Tasks().ToggleCancel(true);
  // Another path signal makes the manager look at the order again, now with cancelling allowed.
  // The stone has no order that would clear it, so the bush is cancelled at once and its 2 wood
  // return.
  w.Bus().Fire(Game::Managers::PathService::Signals::PathChangedSignal{});
  EXPECT_EQ(w.Tasks().GetTaskForTarget(bush)->GetStatus(), ETaskStatus::Cancelled) << "the stone is nobody's";
  EXPECT_EQ(w.Stock().GetResourceCount(EResourceType::Wood), 5);
}

TEST(TaskManager, InitializeAnnouncesTheManagerAndOnePathChange) {
  TaskWorld w;
  if (testing::Test::HasFatalFailure()) return;
  auto& tasks = w.Tasks();
  int registered = 0, changes = 0;
  // The comparison adds 1 when the signal carries this very manager and 0 otherwise. Both
  // subscriptions are made before Initialize, or its signals would be missed.
  auto a = w.Bus().Subscribe<Game::Managers::TaskManager::Signals::TaskManagerRegisterSignal>(
      [&](const auto& s) { registered += s.TaskManager == &tasks; });
  auto b = w.Bus().Subscribe<Game::Managers::PathService::Signals::PathChangedSignal>([&] { ++changes; });
  tasks.Initialize();
  EXPECT_EQ(registered, 1);
  EXPECT_EQ(changes, 1);
  tasks.Dispose();
}

}  // namespace
}  // namespace TasksTest

namespace TasksTest {
namespace {

TEST(TaskManager, ARedropTakesTheNearestBusyWorkerOffItsTaskAndKeepsTheEarlierOfNearlyEqualOnes) {
  TaskWorld w;
  if (testing::Test::HasFatalFailure()) return;
  w.Home();
  auto& bob = w.Worker("Bob", "Bush_2");  // 1.8 along the road from the well
  auto& ann = w.Worker("Ann", "Road_2");  // 1.56: less than a unit nearer
  auto& cid = w.Worker("Cid", "Yard");
  auto& rock = w.Target<TestBlocker>("Rock", "Road_1");
  ASSERT_TRUE(w.Tasks().TryPushTask(rock, false));
  auto old = w.Tasks().GetTaskForTarget(rock);
  // All three are put on the rock's task by hand and busy for 100 s, so no one is free or soon
  // free and the redrop has to pull somebody off work.
  for (TestWorker* worker : {&bob, &ann, &cid}) {
    worker->State = EWorkerState::Busy;
    worker->Remaining = 100;
    worker->Current = old;
  }
  auto& well = w.Target<TestDroppable>("Well", "Bush_1");
  w.Take();
  // Ann's lead over Bob is about 1.80 - 1.56 = 0.24, less than one unit, so Bob, who registered
  // first, is kept. Cid, roughly 4.95 away, is no rival.
  ASSERT_TRUE(w.Tasks().TryPushRedropTask(well));
  const Journal heard = w.Take();
  ASSERT_GE(heard.size(), 4u);
  // The old task ends and Bob is called off before the new order is made. With the calls swapped,
  // TestWorker::CancelTask would clear the new task from him.
  EXPECT_EQ((Journal{heard[0], heard[1], heard[2]}), (Journal{"status Rock 4", "cancel Bob", "created Well"}));
  EXPECT_EQ(old->GetStatus(), ETaskStatus::Finished) << "ended with nothing given back";
  ASSERT_NE(bob.Current, nullptr);
  EXPECT_EQ(bob.Current->GetTarget(), &well);
  EXPECT_EQ(ann.Current, old);
}

TEST(TaskManager, AWaitingDragAndDropOrderTakesItsWorkerAndEndsTheWorkersOpenTaskFirst) {
  TaskWorld w;
  if (testing::Test::HasFatalFailure()) return;
  w.Home();
  auto& ann = w.Worker("Ann", "Yard");
  auto& rock = w.Target<TestBlocker>("Rock", "Road_1");
  ASSERT_TRUE(w.Tasks().TryPushTask(rock, false));
  w.Frame();
  auto rockTask = w.Tasks().GetTaskForTarget(rock);
  ASSERT_EQ(ann.Current, rockTask);
  w.Tasks().SetTaskStatus(rockTask, ETaskStatus::Running);
  // Half a second is inside the window, so Ann counts as soon free and the rock she is clearing
  // counts as open. That lets the order on the well through.
  ann.Remaining = 0.5f;
  auto& well = w.Target<TestDroppable>("Well", "Bush_1");
  ASSERT_TRUE(w.Tasks().TryPushTask(well, false)) << "an ordinary order on a drag-and-drop object";
  w.Take();
  w.Frame();
  // An ordinary tap order would wait until Ann was free. This one takes her at once, but her
  // running task is finished and she is called off before "first Well" and "run Ann".
  EXPECT_EQ(w.Take(), (Journal{"status Rock 4", "cancel Ann", "bonus update 3", "first Well", "run Ann",
                               "bonus update 3", "undo created"}));
  EXPECT_EQ(rockTask->GetStatus(), ETaskStatus::Finished) << "no task is left running with its object locked";
  ASSERT_NE(ann.Current, nullptr);
  EXPECT_EQ(ann.Current->GetTarget(), &well);
}

TEST(TaskManagerInstaller, APredictionWindowThatIsNegativeOrNoNumberIsReportedAndTheDefaultUsed) {
  TaskWorld w;
  if (testing::Test::HasFatalFailure()) return;
  using Game::Managers::TaskManager::TaskManagerInstaller;
  Context::InstallContext context{*w.world.Game->engine, *w.world.Game->contexts, w.world.Level(), {}};
  struct Case {
    nlohmann::json Fields;
    float Window;
    std::string Error;  // empty: none
  };
  const std::vector<Case> cases = {
      {nlohmann::json::object(), 1.0f, ""},
      {{{"PredictionTimeForNewTask", 0.25}}, 0.25f, ""},
      {{{"PredictionTimeForNewTask", -1}}, 1.0f,
       "installer TaskManagerInstaller field \"PredictionTimeForNewTask\": -1 is no window of seconds; 1 s is used"},
      {{{"PredictionTimeForNewTask", "soon"}}, 1.0f,
       "installer TaskManagerInstaller field \"PredictionTimeForNewTask\": \"soon\" is no window of seconds; 1 s is "
       "used"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Fields.dump());
    // The label given to the reader is the start of the reported message, so the expected errors
    // below begin with the same words.
    const auto settings = TaskManagerInstaller::ReadSettings(
        Engine::FieldReader(c.Fields, "installer TaskManagerInstaller", nullptr, nullptr), context);
    EXPECT_EQ(settings.PredictionTimeForNewTask, c.Window);
    if (!c.Error.empty()) {
      // The cases share one world and so one log. Each message quotes the value in its JSON form,
      // -1 or "soon" with its quotes, so a case cannot pass on another's entry.
      EXPECT_TRUE(w.world.Game->Log->Contains(LogLevel::Error, c.Error));
    }
  }
}

}  // namespace
}  // namespace TasksTest
