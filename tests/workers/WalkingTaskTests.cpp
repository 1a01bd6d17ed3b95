// The task manager on level 0 in play with workers that walk the graph and work their orders: the
// frame's passes, the assignment rule, set-aside and the waiting pass, and re-drop, over remaining
// times and waypoints that come from the workers' own queues and walks.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/workers/WalkingWorkers.h"

namespace TasksTest {
namespace {

// The length of one played frame in seconds, used for the tolerances below.
constexpr float Frame = 1.0f / 30;

bool Contains(const Journal& heard, const std::string& line) {
  return std::find(heard.begin(), heard.end(), line) != heard.end();
}

// False does not mean that the order is gone: one that was set aside also leaves this list, while
// GetTaskForTarget still finds it.
bool IsCurrent(TaskWorld& w, const TaskPtr& task) {
  const auto tasks = w.Tasks().GetCurrentTasks();
  return std::find(tasks.begin(), tasks.end(), task) != tasks.end();
}

TEST(TaskManager, AWalkingWorkerIsGivenTheOrderWalksToTheObjectWorksItAndTheOrderIsRemovedOnceFinished) {
  WalkingWorld w;
  // A fatal failure raised while the world was being built does not end the test by itself.
  if (testing::Test::HasFatalFailure()) return;
  w.Home();
  auto& ann = w.Walker("Ann", "Yard");
  auto& bush = w.Target("Bush_2", "Bush_2");
  bush.Balance.InteractionTime = 1;
  ASSERT_TRUE(w.Tasks().TryPushTask(bush, false));
  auto task = w.Tasks().GetTaskForTarget(bush);
  w.Take();
  w.Frame();
  const Journal first = w.Take();
  // Guards the range below, which reads four entries from the start.
  ASSERT_GE(first.size(), 4u);
  EXPECT_EQ((Journal{first.begin(), first.begin() + 4}),
            (Journal{"first Bush_2", "run Ann", "bonus update 3", "undo created"}));
  // The walk counts as a flat ten seconds, although this one really takes about 3.6. A worker
  // still on its way is therefore far outside a window of one second.
  EXPECT_EQ(ann.GetLastTimeCurrentTask(), 11.0f) << "a walk counts ten seconds, the work its own second";

  // Yard, Road_1, Road_2, Bush_2: about 5.4 units at 1.5 units a second.
  const int walked = w.RunUntil([&] { return task->GetStatus() == ETaskStatus::Running; });
  // 5.4 units at 1.5 units a second are 3.6 seconds, or 108 frames, with room on both sides.
  EXPECT_GT(walked, 95);
  EXPECT_LT(walked, 120);
  EXPECT_EQ(ann.LatestWayPoint(), &w.Point("Bush_2"));
  EXPECT_LE(ann.GetLastTimeCurrentTask(), 1.0f);
  // Up to two frames of work may already have passed when the status is seen, so the lower bound
  // is 1 - 2/30, about 0.933 seconds.
  EXPECT_GT(ann.GetLastTimeCurrentTask(), 1.0f - 2 * Frame);
  // The status may have been written in the first frame or later. The second Take runs only if the
  // first journal lacks it, so older entries can remain for the next Take.
  EXPECT_TRUE(Contains(first, "status Bush_2 1") || Contains(w.Take(), "status Bush_2 1")) << "Preparing on the way";

  const int worked = w.RunUntil([&] { return !IsCurrent(w, task); });
  // One second of work is 30 frames, and one more lets the scan remove the order. Anything from 29
  // to 33 passes.
  EXPECT_NEAR(worked, 31, 2);
  const Journal end = w.Take();
  const auto finished = std::find(end.begin(), end.end(), "status Bush_2 4");
  ASSERT_NE(finished, end.end());
  // Compares everything after the finished status, so an extra entry fails as surely as a missing
  // one.
  EXPECT_EQ((Journal{finished + 1, end.end()}), (Journal{"bonus update 3", "removed Bush_2", "path changed"}))
      << "the free worker drops its undo command; the scan then removes the finished order";
  EXPECT_EQ(ann.State, EWorkerState::Free);
  EXPECT_EQ(w.Tasks().GetTaskForWorker(ann), nullptr);
  EXPECT_FALSE(w.Tasks().IsHaveAnyRunningTasks());
}

TEST(TaskManager, ALaterOrderIsSetAsideForAWalkingWorkerOnlyOnceItsRemainingWorkFitsTheWindow) {
  WalkingWorld w;
  if (testing::Test::HasFatalFailure()) return;
  w.Home();
  auto& ann = w.Walker("Ann", "Yard");
  // The journal calls this target One, though it stands at the point Bush_1.
  auto& one = w.Target("One", "Bush_1");
  // Three seconds of work are longer than the window, so Two has to stay in the scan's list for a
  // while even after Ann has arrived.
  one.Balance.InteractionTime = 3;
  auto& two = w.Target("Bush_2", "Bush_2");
  ASSERT_TRUE(w.Tasks().TryPushTask(one, false));
  ASSERT_TRUE(w.Tasks().TryPushTask(two, false));
  auto taskOne = w.Tasks().GetTaskForTarget(one);
  auto taskTwo = w.Tasks().GetTaskForTarget(two);
  w.Frame();
  ASSERT_EQ(ann.Current, taskOne);

  // The scan looks at Two every frame; Ann becomes its candidate when what is left of her walk and
  // work is within the second's window, which the prediction reads off her queue.
  float remainingBefore = 0;
  int frames = 0;
  for (; frames < 600; ++frames) {
    // Read before the frame, so that when the loop breaks it still holds the time left just before
    // Two was set aside.
    remainingBefore = ann.GetLastTimeCurrentTask();
    w.Frame();
    if (!IsCurrent(w, taskTwo)) break;
    // Being at or under one second here with Two still listed would mean it was set aside too
    // late. With the upper bound after the loop, this pins the moment to a single frame.
    ASSERT_GT(remainingBefore, 1.0f) << "still in the scan's list at frame " << frames;
  }
  ASSERT_LT(frames, 600) << "never set aside";
  EXPECT_LE(remainingBefore, 1.0f + Frame) << "set aside within a frame of the window's bound";
  EXPECT_EQ(taskOne->GetStatus(), ETaskStatus::Running);
  EXPECT_EQ(w.Tasks().GetTaskForTarget(two), taskTwo) << "still found while it waits";
  // Setting aside only reserves the order; no worker is assigned to it until Ann is done with One.
  EXPECT_EQ(taskTwo->GetAssignedWorkersCount(), 0);

  // Ann finishes One; the same frame's waiting pass hands her Two, which she walks to and works.
  w.Take();
  ASSERT_GT(w.RunUntil([&] { return ann.Current == taskTwo; }), 0);
  const Journal heard = w.Take();
  const auto removed = std::find(heard.begin(), heard.end(), "removed One");
  ASSERT_NE(removed, heard.end());
  EXPECT_EQ((Journal{removed, std::min(removed + 4, heard.end())}),
            (Journal{"removed One", "path changed", "first Bush_2", "run Ann"}));
  ASSERT_GT(w.RunUntil([&] { return taskTwo->GetStatus() == ETaskStatus::Finished; }), 0);
  EXPECT_EQ(ann.LatestWayPoint(), &w.Point("Bush_2"));
}

TEST(TaskManager, TheAssignmentPrefersAWorkerAboutToFinishNearbyToAFreeOneFarAwayOnlyWithinTheWindow) {
  WalkingWorld w;
  if (testing::Test::HasFatalFailure()) return;
  w.Home();
  auto& ann = w.Walker("Ann", "Yard");
  auto& cid = w.Walker("Cid", "House");
  auto& one = w.Target("One", "Bush_1");
  one.Balance.InteractionTime = 3;
  ASSERT_TRUE(w.Tasks().TryPushTask(one, false));
  w.Frame();
  ASSERT_NE(ann.Current, nullptr) << "nearer than Cid";
  ASSERT_EQ(cid.Current, nullptr);

  // Bush_2 is 1.8 units from Bush_1 and 6.9 along the road from the house: Cid walks it in 4.6 s.
  auto& bush = w.Target("Bush_2", "Bush_2");
  // Asks afresh on each call, since the answer changes as Ann's remaining time shrinks. The 1 is
  // the window in seconds.
  auto priority = [&] {
    return w.Registry().GetPriorityWorker(EWorkerType::Worker, 1, bush, w.Registry().GetAllWorkers());
  };
  EXPECT_EQ(priority(), &cid) << "Ann's walk and work take longer than the window";
  // Waiting for 0.9 and not for 1.0 keeps Ann clearly inside the window when the choice is asked
  // for.
  ASSERT_GT(w.RunUntil([&] {
    return ann.Current && ann.Current->GetStatus() == ETaskStatus::Running && ann.GetLastTimeCurrentTask() <= 0.9f;
  }),
            0);
  // Ann would be there after at most 1.2 + 0.9 = 2.1 seconds, against 4.6 for Cid, so she wins
  // although she is still busy.
  EXPECT_EQ(priority(), &ann) << "1.2 s of walk and at most 0.9 s of work left";
  EXPECT_EQ(w.Registry().GetPriorityWorker(EWorkerType::Worker, 0, bush, w.Registry().GetAllWorkers()), &cid)
      << "without a window only the free one counts";

  ASSERT_TRUE(w.Tasks().TryPushTask(bush, false));
  auto order = w.Tasks().GetTaskForTarget(bush);
  w.Frame();
  EXPECT_FALSE(IsCurrent(w, order)) << "set aside for Ann";
  ASSERT_GT(w.RunUntil([&] { return ann.Current == order; }), 0);
  EXPECT_EQ(cid.Current, nullptr);
  EXPECT_EQ(cid.State, EWorkerState::Free);
  ASSERT_GT(w.RunUntil([&] { return order->GetStatus() == ETaskStatus::Finished; }), 0);
  EXPECT_EQ(ann.LatestWayPoint(), &w.Point("Bush_2"));
  EXPECT_EQ(cid.QueuedSteps(), 0) << "Cid never left the house";
}

TEST(TaskManager, ARedropTakesTheNearestWalkingWorkerOffItsLongTaskAndWalksItToTheDropObject) {
  WalkingWorld w;
  if (testing::Test::HasFatalFailure()) return;
  w.Home();
  auto& ann = w.Walker("Ann", "Yard");
  auto& bob = w.Walker("Bob", "House");
  // Five wood less the cost of two leaves three. A refund would bring it back to five, so the
  // later count tells the two outcomes apart.
  w.Stock().Push({Stack(EResourceType::Wood, 5)});
  auto& bush = w.Target("Bush_2", "Bush_2");
  bush.Balance.InteractionTime = 20;
  bush.Cost = {Stack(EResourceType::Wood, 2)};
  auto& shed = w.Target("Shed", "House");
  // Twenty seconds outlast Ann's first walk, her stretch of work and the drop, so Bob is still
  // busy at the last check.
  shed.Balance.InteractionTime = 20;
  ASSERT_TRUE(w.Tasks().TryPushTask(bush, false));
  ASSERT_TRUE(w.Tasks().TryPushTask(shed, false));
  auto long1 = w.Tasks().GetTaskForTarget(bush);
  w.Frame();
  ASSERT_EQ(ann.Current, long1);
  ASSERT_NE(bob.Current, nullptr);
  ASSERT_GT(w.RunUntil([&] { return long1->GetStatus() == ETaskStatus::Running; }), 0);
  ASSERT_GT(ann.GetLastTimeCurrentTask(), 1.0f) << "nobody is free within the window";

  // Ann works 1.8 units from the well, Bob 6.4: Ann is taken, her order ends with nothing given back.
  auto& well = w.Target<TestDroppable>("Bush_1", "Bush_1");
  w.Take();
  // No frame is played before the journal is read, so the worker must be chosen, taken off and
  // sent out within this call.
  ASSERT_TRUE(w.Tasks().TryPushRedropTask(well));
  const Journal heard = w.Take();
  ASSERT_GE(heard.size(), 3u);
  // The old order is finished before its worker is cancelled, and both come before the new run.
  EXPECT_EQ((Journal{heard.begin(), heard.begin() + 3}), (Journal{"status Bush_2 4", "cancel Ann", "bonus update 3"}));
  EXPECT_TRUE(Contains(heard, "run Ann"));
  EXPECT_EQ(long1->GetStatus(), ETaskStatus::Finished);
  EXPECT_EQ(w.Stock().GetResourceCount(EResourceType::Wood), 3) << "a re-drop refunds nothing";
  auto drop = ann.Current;
  ASSERT_NE(drop, nullptr);
  EXPECT_EQ(drop->GetTarget(), &well);
  EXPECT_EQ(bob.Current->GetTarget(), &shed);

  w.Frame();
  EXPECT_FALSE(IsCurrent(w, long1)) << "the finished order leaves on the next scan";
  ASSERT_GT(w.RunUntil([&] { return drop->GetStatus() == ETaskStatus::Finished; }), 0);
  EXPECT_EQ(ann.LatestWayPoint(), &w.Point("Bush_1"));
  EXPECT_EQ(bob.Current->GetStatus(), ETaskStatus::Running) << "Bob works on";
}

TEST(TaskManager, AWaitingDropOrderTakesItsWalkingWorkerOffItsRunningWorkAndNoOrderIsLeftRunning) {
  WalkingWorld w;
  if (testing::Test::HasFatalFailure()) return;
  w.Home();
  auto& ann = w.Walker("Ann", "Yard");
  auto& stone = w.Target("Bush_2", "Bush_2");
  stone.Balance.InteractionTime = 3;
  ASSERT_TRUE(w.Tasks().TryPushTask(stone, false));
  auto work = w.Tasks().GetTaskForTarget(stone);
  w.Frame();
  // Ann has to be at work and inside the window at once: with more than a second left she would
  // not count as free for the next order.
  ASSERT_GT(
      w.RunUntil([&] { return work->GetStatus() == ETaskStatus::Running && ann.GetLastTimeCurrentTask() <= 0.9f; }), 0);

  auto& well = w.Target<TestDroppable>("Bush_1", "Bush_1");
  ASSERT_TRUE(w.Tasks().TryPushTask(well, false)) << "Ann is free within the window";
  auto drop = w.Tasks().GetTaskForTarget(well);
  // Unlike the re-drop, this order leaves Ann at work until the next frame. Emptying the journal
  // here shows that the frame itself takes her off.
  w.Take();
  w.Frame();
  const Journal heard = w.Take();
  ASSERT_GE(heard.size(), 7u);
  // The running order is ended and its worker cancelled before the new order starts, so the two do
  // not overlap. The bonus update is heard twice, once after the cancel and once after the new
  // run.
  EXPECT_EQ((Journal{heard.begin(), heard.begin() + 7}),
            (Journal{"status Bush_2 4", "cancel Ann", "bonus update 3", "first Bush_1", "run Ann", "bonus update 3",
                     "undo created"}));
  EXPECT_EQ(work->GetStatus(), ETaskStatus::Finished) << "no order stays running with its object locked";
  EXPECT_EQ(ann.Current, drop);
  ASSERT_GT(w.RunUntil([&] { return drop->GetStatus() == ETaskStatus::Finished; }), 0);
  EXPECT_EQ(ann.LatestWayPoint(), &w.Point("Bush_1"));
  EXPECT_FALSE(IsCurrent(w, work));
}

}  // namespace
}  // namespace TasksTest
