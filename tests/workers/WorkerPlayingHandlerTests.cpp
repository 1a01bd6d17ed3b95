/*
 * Tests how a worker reacts when the way between its place and its home is cut or opened again.
 * The tests put workers on named waypoints of a level in play, then change the road with a rock,
 * fire signals by hand or win the level. They read the outcome from the handler of the worker in
 * question and from a journal of recorded calls. Taking from the journal empties what was taken,
 * so a take just before the tested action keeps the entries of the setup out of the result.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "kernel/Path/Path.h"
#include "kernel/Path/Signals/PathChangedSignal.h"
#include "kernel/Tasks/Signals/TaskStatusChangedSignal.h"
#include "kernel/Tasks/Task.h"
#include "kernel/Workers/Signals/WorkerFreeSignal.h"
#include "platform/core/GameObject.h"
#include "tests/workers/HandledWorkers.h"

namespace TasksTest {
namespace {

using Game::Managers::GameManager::GameState;
using Game::Managers::PathService::Path;
using Game::Managers::PathService::Signals::PathChangedSignal;
using Game::Managers::TaskManager::ETaskType;
using Handlers::WorkerPlayingHandler;
using Status = Path::EPathStatus;

// Level 0 in play with the house as the workers' home.
struct WorkerPlayingHandlerTest : ::testing::Test {
  HandledWorld world{TaskWorld::Stage::Gameplay};

  void SetUp() override {
    // A fatal failure recorded while the world was built ends the setup here, so Home() does not
    // run on a half-built level.
    if (HasFatalFailure()) return;
    world.Home();
  }
  // Goes through the container the game holds for this worker's object, so the answer belongs to
  // this worker and not to another one in the same level.
  WorkerPlayingHandler& Handler(HandledWorker& worker) {
    return world.world.Game->contexts->ContainerFor(worker.GetGameObject())->Resolve<WorkerPlayingHandler>();
  }
  // A rock on Road_1 cuts the road (and the bushes) off from the house.
  TestTarget& CutRoad() { return world.Target("Rock", "Road_1"); }
  // Announces a change without touching the graph, which makes the handlers check again at a
  // moment the test picks.
  void PathChanged() { world.Bus().Fire(PathChangedSignal{}); }
  void Win() { world.world.Game->Manager().ChangeState(GameState::Victory); }
};

TEST_F(WorkerPlayingHandlerTest, ThePathStatusRunsFromTheHouseToWhereTheWorkerStands) {
  if (HasFatalFailure()) return;
  struct Row {
    const char* WayPoint;
    Status Expected;
  };
  // Gives each row a worker of its own and destroys it again, so no worker is left on a waypoint
  // when the next row is checked.
  auto check = [&](const std::vector<Row>& rows) {
    for (const Row& row : rows) {
      auto& worker = world.Make(row.WayPoint, row.WayPoint);
      EXPECT_EQ(Handler(worker).CheckPathStatus(), row.Expected) << row.WayPoint;
      world.world.Game->engine->GetWorld().Destroy(worker.GetGameObject());
    }
    world.Frame();
  };
  // Road_2 is Ok in this table and Blocked in the next one; the rock is the only thing that
  // changed in between.
  check({
      {"House", Status::Ok},  // standing at home, though the house is attached there
      {"Road_2", Status::Ok},
      {"Bush_1", Status::Blocked},  // a bush stands there: occupied, though the way is open
  });
  CutRoad();
  check({
      {"Yard", Status::Ok},         // this side of the rock
      {"Road_2", Status::Blocked},  // beyond it
      {"Road_1", Status::Blocked},  // on the rock's own waypoint
  });
  // The waypoint it last walked towards counts, not the nearest one: a step out of the yard towards
  // the rock is on the rock's waypoint.
  auto& walker = world.Make("Walker", "Yard");
  walker.GetMovementController().MoveTo(world.Point("Road_1").GetGameObject().Position(), true);
  // One frame after the order the status is still that of the yard; it turns in the second frame.
  world.Frame();
  EXPECT_EQ(Handler(walker).CheckPathStatus(), Status::Ok);
  world.Frame();
  // Without this the last check would prove little: the nearest waypoint must still be the yard,
  // so that Blocked can come only from the waypoint walked towards.
  ASSERT_EQ(world.Graph().GetWayPoint(walker.GetGameObject().Position()), &world.Point("Yard"));
  EXPECT_EQ(Handler(walker).CheckPathStatus(), Status::Blocked);
}

// The house from the setup is no home for a villager, so the search ends with NotFound. That does
// not count as blocked: the flag stays false after a path change.
TEST_F(WorkerPlayingHandlerTest, WithoutAHouseOfItsTypeTheStatusIsNotFound) {
  if (HasFatalFailure()) return;
  auto& worker = world.Make("Ann", "Yard");
  worker.Type = EWorkerType::Villager;
  EXPECT_EQ(Handler(worker).CheckPathStatus(), Status::NotFound);
  PathChanged();
  EXPECT_FALSE(Handler(worker).IsBlockedOrWillBlocked());
}

TEST_F(WorkerPlayingHandlerTest, AWaitingWorkerGoesHomeOnceItsWayIsOpenAndIsOtherwiseLeftAlone) {
  if (HasFatalFailure()) return;
  auto& rock = CutRoad();
  auto& worker = world.Make("Ann", "Road_2");
  worker.Model.SetWorkerState(EWorkerState::Waiting);
  world.Take();
  // The road is still cut here, so the handler has a reason to act; the waiting state is what
  // keeps both the journal empty and the flag false.
  PathChanged();
  EXPECT_TRUE(world.TakeOf("worker").empty());
  EXPECT_FALSE(Handler(worker).IsBlockedOrWillBlocked());
  // Neither a finished task nor its freeing teleports a waiting worker.
  auto task = std::make_shared<Task>(rock, std::vector<Game::Entities::ResourceStack>{}, 0.0f, false, ETaskType::Sync);
  // The task has to be the worker's own. The end of a task it has no part in is ignored anyway,
  // and the empty journal would then show nothing about waiting.
  task->AssignWorker(worker);
  world.Bus().Fire(Game::Managers::TaskManager::Signals::TaskStatusChangedSignal{task, ETaskStatus::Finished});
  world.Bus().Fire(Game::Managers::WorkerManager::Signals::WorkerFreeSignal{&worker});
  EXPECT_TRUE(world.TakeOf("worker").empty());
  // Taking the rock off its waypoint opens the road. No signal is fired by hand, so the change of
  // the graph itself has to reach the handler.
  world.Graph().ToggleSceneObjectAttachment(world.Point("Road_1"), rock.GetGameObject(), false);
  EXPECT_EQ(world.TakeOf("worker"), (Journal{"worker GoHomeTask(0)"}));
}

TEST_F(WorkerPlayingHandlerTest, ACutOffWorkerIsTeleportedHomeByItsStateButNeverInAWonLevel) {
  if (HasFatalFailure()) return;
  // Calls holds what the path change makes the worker do, Blocked what the flag reads afterwards.
  // The two are separate: a busy worker that is not returning home gets no call, yet its flag is
  // set.
  struct Row {
    EWorkerState State;
    bool ReturningHome;
    bool Won;
    Journal Calls;
    bool Blocked;
  };
  const Row rows[] = {
      {EWorkerState::Free, false, false, {"worker TeleportationToHome(true)"}, true},
      {EWorkerState::InBuilding, false, false, {"worker TeleportationToHome(true)"}, true},
      {EWorkerState::Free, false, true, {}, false},  // the handler stops before the flag
      // Busy: its queue is kept; only a worker carrying its yield home is taken there at once.
      {EWorkerState::Busy, false, false, {}, true},
      {EWorkerState::Busy, true, false, {"worker TeleportWhileReturningHome"}, true},
      {EWorkerState::Busy, true, true, {"worker TeleportWhileReturningHome"}, true},
  };
  CutRoad();
  bool won = false;
  for (const Row& row : rows) {
    if (row.Won && !won) {
      Win();
      won = true;
    }
    // The rock was there before this worker, so the signal fired below is what makes its handler
    // look at the cut road.
    auto& worker = world.Make("Ann", "Road_2");
    worker.Model.SetWorkerState(row.State);
    worker.Controller.ReturningHome = row.ReturningHome;
    world.Take();
    PathChanged();
    EXPECT_EQ(world.TakeOf("worker"), row.Calls) << static_cast<int>(row.State) << row.ReturningHome << row.Won;
    EXPECT_EQ(Handler(worker).IsBlockedOrWillBlocked(), row.Blocked) << static_cast<int>(row.State) << row.Won;
    // Journal entries say "worker" and not which one, so a worker left over from this row could
    // add its calls to the next row's result.
    world.world.Game->engine->GetWorld().Destroy(worker.GetGameObject());
    world.Frame();
  }
}

// The worker is busy and not returning home, so it is not teleported and stays beyond the rock;
// only the flag changes, first when the rock is attached and again when it is detached.
TEST_F(WorkerPlayingHandlerTest, TheBlockedFlagFollowsTheLastCheck) {
  if (HasFatalFailure()) return;
  auto& worker = world.Make("Ann", "Road_2");
  worker.Model.SetWorkerState(EWorkerState::Busy);
  auto& rock = CutRoad();
  EXPECT_TRUE(Handler(worker).IsBlockedOrWillBlocked());
  world.Graph().ToggleSceneObjectAttachment(world.Point("Road_1"), rock.GetGameObject(), false);
  EXPECT_FALSE(Handler(worker).IsBlockedOrWillBlocked());
}

TEST_F(WorkerPlayingHandlerTest, FinishingOrBeingFreedBeyondABlockedWayTeleportsHome) {
  if (HasFatalFailure()) return;
  auto& rock = CutRoad();
  auto& worker = world.Make("Ann", "Road_2");
  auto& other = world.Worker("Ben", "Yard");
  auto task = std::make_shared<Task>(rock, std::vector<Game::Entities::ResourceStack>{}, 0.0f, false, ETaskType::Sync);
  // Ben comes first in the shared task, so a handler that looked at just one assigned worker could
  // miss Ann. The second task has Ben alone and must not concern her.
  task->AssignWorker(other);
  task->AssignWorker(worker);
  auto others = std::make_shared<Task>(rock, std::vector<Game::Entities::ResourceStack>{}, 0.0f, false, ETaskType::Sync);
  others->AssignWorker(other);
  namespace TS = Game::Managers::TaskManager::Signals;
  namespace WS = Game::Managers::WorkerManager::Signals;
  worker.Model.SetWorkerState(EWorkerState::Busy);
  world.Take();
  // Three signals that must leave Ann alone: her own task in a status other than Finished, a
  // finished task without her, and the freeing of another worker.
  world.Bus().Fire(TS::TaskStatusChangedSignal{task, ETaskStatus::Running});
  world.Bus().Fire(TS::TaskStatusChangedSignal{others, ETaskStatus::Finished});
  world.Bus().Fire(WS::WorkerFreeSignal{&other});
  EXPECT_TRUE(world.TakeOf("worker").empty());
  world.Bus().Fire(TS::TaskStatusChangedSignal{task, ETaskStatus::Finished});
  EXPECT_EQ(world.TakeOf("worker"), (Journal{"worker TeleportationToHome(true)"}));
  // The signal is fired by hand, so the state that goes with it is set by hand too.
  worker.Model.SetWorkerState(EWorkerState::Free);
  world.Bus().Fire(WS::WorkerFreeSignal{&worker});
  EXPECT_EQ(world.TakeOf("worker"), (Journal{"worker TeleportationToHome(true)"}));
  // In a won level it stays where it is.
  Win();
  // Empties the journal after the change to Victory, so that entries caused by the win itself
  // cannot spoil the check.
  world.Take();
  world.Bus().Fire(TS::TaskStatusChangedSignal{task, ETaskStatus::Finished});
  world.Bus().Fire(WS::WorkerFreeSignal{&worker});
  EXPECT_TRUE(world.TakeOf("worker").empty());
}

TEST_F(WorkerPlayingHandlerTest, AnOrderTheWorkerCanNoLongerReachIsCancelledBeforeItStarts) {
  if (HasFatalFailure()) return;
  auto& worker = world.Make("Ann", "Yard");
  // The worker has to be registered before the task is pushed, so that the task manager can find
  // someone to give it to.
  world.Registry().RegisterWorker(worker);
  auto& bush = world.Target("Stump", "Road_2");
  ASSERT_TRUE(world.Tasks().TryPushTask(bush, false));
  world.Frame();
  // The frame above hands out the task. If nobody held it, cutting the road would cancel nothing
  // and the test would fail for the wrong reason.
  ASSERT_NE(world.Tasks().GetTaskForWorker(worker), nullptr);
  world.Take();
  CutRoad();
  // The order counts as well: the path change comes first, then the task turns to Cancelled, and
  // only then is the worker told to drop it.
  EXPECT_EQ(world.Take(), (Journal{"path changed", fmt::format("status Stump {}", static_cast<int>(ETaskStatus::Cancelled)),
                                   "worker CancelTask()"}));
}

}  // namespace
}  // namespace TasksTest
