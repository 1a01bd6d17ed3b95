// A worker's controller on level 0 in play: the walk home, the cancel, the teleport home of a cut-off
// worker, the walk out of a won level, the flight from a scary object and the work-speed factors,
// over the real AI queue, steps, graph, task manager and stock.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/workers/WorkerControllerWorld.h"

namespace TasksTest {
namespace {

constexpr float Frame = ControllerWorld::FrameSeconds;

// Builds a task by hand, without cost and without the manager, for tests that need a worker to
// hold one but no order to run. The task refers to the target, which must live as long.
TaskPtr OrderOn(ITaskTarget& target) {
  return std::make_shared<Task>(target, std::vector<ResourceStack>{}, 0.0f, false,
                                Game::Managers::TaskManager::ETaskType::Sync);
}

// Takes three of the four combinations of callback and task. The worker ends up free with an empty
// queue in all of them, but "free Ann" is sent only when there is both a task and a callback.
TEST(WorkerController, CancelTaskStopsTheSoundFreesTheWorkerAndClearsItsQueueTellingOfItOnlyForATaskWithCallback) {
  struct Case {
    bool withCallback;
    bool hasTask;
    Journal heard;
  };
  const Case cases[] = {{true, true, {"sound off Ann", "free Ann"}},
                        {false, true, {"sound off Ann"}},
                        {true, false, {"sound off Ann"}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "withCallback " << c.withCallback << ", task " << c.hasTask);
    ControllerWorld w;
    if (testing::Test::HasFatalFailure()) return;
    auto& ann = w.Worker("Ann", "Road_2");
    auto& bush = w.Target<YieldTarget>("Bush_2", "Bush_2");
    if (c.hasTask) ann.GetWorkerModel().SetCurrentTask(OrderOn(bush));
    // Fills the queue, so that an empty one afterwards proves the cancel cleared it. The same goes
    // for the Busy state set next.
    ann.Controller().GoHomeTask(5);
    ann.GetWorkerModel().SetWorkerState(EWorkerState::Busy);
    w.Take();

    ann.Controller().CancelTask(c.withCallback);
    EXPECT_EQ(w.Take(), c.heard);
    EXPECT_EQ(ann.Queue().GetTaskCount(), 0);
    EXPECT_EQ(ann.GetWorkerState(), EWorkerState::Free);
    EXPECT_EQ(ann.GetCurrentTask(), nullptr);
    EXPECT_FALSE(ann.Controller().IsContainsResources());
  }
}

// The work speed is spell² × totem, at most 2.5, and the signal carries spell × totem without the
// square. For 1.2 and 1.5 that is 1.44 × 1.5 = 2.16 against 1.8; for 2 and 1 the square of 4 is
// cut to 2.5 while the signal says 2.
TEST(WorkerController, TheWorkSpeedCountsTheSpellTwiceAndIsCappedWhileTheSignalCarriesSpellTimesTotem) {
  ControllerWorld w;
  if (testing::Test::HasFatalFailure()) return;
  auto& ann = w.Worker("Ann", "Yard");
  std::vector<Game::Managers::WorkerManager::Signals::SpeedInteractUpdatedSignal> heard;
  auto listening = w.Bus().Subscribe<Game::Managers::WorkerManager::Signals::SpeedInteractUpdatedSignal>(
      [&](const auto& s) { heard.push_back(s); });
  struct Case {
    float spell, totem, total, signalled;
  };
  const Case cases[] = {{1.5f, 1, 2.25f, 1.5f}, {2, 1, 2.5f, 2}, {1, 2, 2, 2}, {1.2f, 1.5f, 2.16f, 1.8f},
                        {1, 1, 1, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "spell " << c.spell << ", totem " << c.totem);
    heard.clear();
    // The worker keeps the factors of the case before, so the signal from this first setter still
    // mixes old and new. That is why the values are checked on the last signal, after both are
    // set.
    ann.Controller().SetTotemMultiplier(c.totem);
    ann.Controller().SetSpeedMultiplier(c.spell);
    EXPECT_NEAR(ann.Controller().GetTotalMultiplier(), c.total, 1e-5f);
    EXPECT_NEAR(ann.GetInteractMultiplier(), c.total, 1e-5f);
    ASSERT_EQ(heard.size(), 2u) << "each setter tells, also when nothing changed";
    EXPECT_EQ(heard.back().Facade, static_cast<Game::Entities::Workers::IAIFacade*>(&ann));
    EXPECT_NEAR(heard.back().Value, c.signalled, 1e-5f);
  }
}

// One call queues the whole way home: becoming free, a wait of the given seconds, the walk and the
// entry.
TEST(WorkerController, GoHomeTaskFreesTheWorkerWaitsWalksHomeAndLetsTheHouseTakeItIn) {
  ControllerWorld w;
  if (testing::Test::HasFatalFailure()) return;
  auto& ann = w.Worker("Ann", "Road_1");
  ann.GetWorkerModel().SetWorkerState(EWorkerState::Busy);
  const Engine::Vec3 start = ann.Position();
  ann.Controller().GoHomeTask(1);
  w.Frame();
  EXPECT_EQ(ann.GetWorkerState(), EWorkerState::Free);
  // One frame has run already, hence the one taken off. The total stays within 0.9 s, short of the
  // full second of waiting.
  w.Frame(static_cast<int>(0.9f / Frame) - 1);
  EXPECT_EQ(ControllerWorld::Distance2D(ann.Position(), start), 0) << "it waits a second where it stands";
  ASSERT_GT(w.RunUntil([&] { return ann.IsWorkerInBuilding(); }), 0);
  EXPECT_EQ(w.Take(), (Journal{"free Ann", "enter Ann"}));
  EXPECT_TRUE(ann.View().IsInvisible());
  EXPECT_EQ(w.House().WorkerInBuildingCount(), 1);
}

TEST(WorkerController, GoToSpawnPointWalksThereFreeTellingAtOnceAndOnArrival) {
  ControllerWorld w;
  if (testing::Test::HasFatalFailure()) return;
  auto& ann = w.Worker("Ann", "Yard");
  ann.Collider()->SetEnabled(false);
  ann.Controller().GoToSpawnPoint(w.Point("Road_2").GetGameObject().Position());
  // Heard before any frame has run, so this first signal comes from the call itself and the one
  // below from the end of the walk.
  EXPECT_EQ(w.Take(), (Journal{"free Ann"}));
  EXPECT_TRUE(ann.Collider()->Enabled());
  ASSERT_GT(w.RunUntil([&] { return ann.Queue().GetTaskCount() == 0; }), 0);
  EXPECT_EQ(w.Take(), (Journal{"free Ann"}));
  EXPECT_EQ(ann.GetWorkerMovementController().GetLatestWayPoint(), &w.Point("Road_2"));
  EXPECT_EQ(ann.GetWorkerState(), EWorkerState::Free);
}

TEST(WorkerController, TeleportationToHomeLeavesAWorkerAloneWhileItsWayHomeIsOpenUnlessForced) {
  ControllerWorld w;
  if (testing::Test::HasFatalFailure()) return;
  auto& ann = w.Worker("Ann", "Road_2");
  ann.Controller().GoHomeTask(5);
  // Compared after the call to show that the waiting way home is neither cleared nor added to.
  const int queued = ann.Queue().GetTaskCount();
  ann.Controller().TeleportationToHome(false);
  EXPECT_EQ(ann.Queue().GetTaskCount(), queued);
  w.Frame();
  EXPECT_FALSE(ann.View().IsInvisible());
  EXPECT_EQ(w.Take(), (Journal{}));
}

// A rock dropped on the road cuts the worker off from its house.
struct CutOffWorld : ControllerWorld {
  // Road_1 lies between the Yard and Road_2, so a rock attached there closes the way from the bush
  // side to the house. As the attachment is made here, a test places its worker in a graph that is
  // already blocked.
  CutOffWorld() {
    if (testing::Test::HasFatalFailure()) return;
    auto& rock = world.Game->engine->GetWorld().Create("Rock");
    rock.SetPosition(Point("Road_1").GetGameObject().Position());
    Graph().ToggleSceneObjectAttachment(Point("Road_1"), rock, true);
    House().Stand = Point("Yard").GetGameObject().Position();
  }
};

TEST(WorkerController, ACutOffWorkerVanishesCrossesToItsStandPointReappearsThereAndWalksIn) {
  CutOffWorld w;
  if (testing::Test::HasFatalFailure()) return;
  auto& ann = w.Worker("Ann", "Road_2");
  ann.GetWorkerModel().SetWorkerState(EWorkerState::Busy);
  const int stock = w.Stock().GetResourceCount(EResourceType::Food);
  // Not forced, as in the test before; what makes the difference is that the way home is blocked.
  ann.Controller().TeleportationToHome(false);
  w.Frame();
  EXPECT_TRUE(ann.View().IsInvisible()) << "out of sight on the way";
  EXPECT_EQ(ann.GetWorkerState(), EWorkerState::Busy);

  // Road_2 to Yard is about 2.1 units: at a hundred times 1.5 units a second it takes a frame or two.
  ASSERT_LE(w.RunUntil([&] { return !ann.View().IsInvisible(); }), 3);
  EXPECT_LT(ControllerWorld::Distance2D(ann.Position(), w.Point("Yard").GetGameObject().Position()), 0.3f);
  EXPECT_EQ(w.Take(), (Journal{"free Ann"})) << "it reappears at its stand point, free";

  // More than 10 frames for the short way from the Yard shows that the speed of the crossing has
  // been taken back.
  ASSERT_GT(w.RunUntil([&] { return ann.IsWorkerInBuilding(); }, 60), 10) << "the last stretch at its own speed";
  EXPECT_EQ(w.Take(), (Journal{"free Ann", "enter Ann"}));
  EXPECT_EQ(w.Stock().GetResourceCount(EResourceType::Food), stock) << "it carried nothing";
}

// Without a target the worker has nowhere to walk to, so the sequence comes down to showing it and
// letting it dance.
TEST(WorkerController, TheExitSequenceWithoutATargetLeavesTheWorkerDancingWhereItStandsIgnoringThePause) {
  ControllerWorld w;
  if (testing::Test::HasFatalFailure()) return;
  auto& ann = w.Worker("Ann", "Road_1");
  // Hidden first, so the check after the frames proves that the sequence makes it visible.
  ann.View().SetVisibility(false);
  const Engine::Vec3 start = ann.Position();
  ann.StartExitSequence(nullptr);
  EXPECT_EQ(ann.GetWorkerState(), EWorkerState::Busy);
  w.Frame(90);
  EXPECT_FALSE(ann.View().IsInvisible());
  EXPECT_EQ(ann.Animation().State, EAIAnimationState::Dancing);
  EXPECT_TRUE(ann.Animation().IgnorePause);
  EXPECT_EQ(ControllerWorld::Distance2D(ann.Position(), start), 0);
  // The dance goes on with an empty queue: it is a state the animation was left in and not a step
  // that is still running.
  EXPECT_EQ(ann.Queue().GetTaskCount(), 0);
}

TEST(WorkerController, TheExitSequenceWithATargetDancesTwoSecondsThenWalksThereAtDoubleSpeedAndVanishes) {
  ControllerWorld w;
  if (testing::Test::HasFatalFailure()) return;
  auto& ann = w.Worker("Ann", "Yard");
  auto& exit = *w.world.Game->engine->GetWorld().FindByName("Bush_2");
  ann.StartExitSequence(&exit);
  // Stops just short of the two seconds of dancing, to catch the worker before its first step.
  w.Frame(static_cast<int>(1.9f / Frame));
  EXPECT_EQ(ann.Animation().State, EAIAnimationState::Dancing);
  EXPECT_EQ(ann.GetWorkerMovementController().GetLatestWayPoint(), nullptr) << "not yet walking";

  // Yard, Road_1, Road_2, Bush_2: about 5.4 units at twice 1.5 units a second, some 1.8 s.
  const int walked = w.RunUntil([&] { return ann.View().IsInvisible(); });
  // About 0.1 s of the dance is left when the count starts, and it is added to both bounds. With
  // some 1.8 s of walking the expected total is near 1.9 s, inside 1.6 to 2.3.
  EXPECT_GT(walked * Frame, 0.1f + 1.5f);
  EXPECT_LT(walked * Frame, 0.1f + 2.2f);
  EXPECT_EQ(ann.Animation().SpeedMultiplier, 2);
  EXPECT_EQ(ann.GetWorkerMovementController().GetLatestWayPoint(), &w.Point("Bush_2"));
  EXPECT_EQ(ann.GetWorkerState(), EWorkerState::Busy);
}

TEST(WorkerController, AScaredWorkerFleesIntoItsHouseBusyOnTheWayAndIsNotScaredTwice) {
  ControllerWorld w;
  if (testing::Test::HasFatalFailure()) return;
  auto& ann = w.Worker("Ann", "Road_2");
  ann.Scary();
  w.Frame();
  // No "free Ann" here, because she holds no task that the cancel would have to report.
  EXPECT_EQ(w.Take(), (Journal{"sound off Ann", "busy Ann"}));
  EXPECT_EQ(ann.GetWorkerState(), EWorkerState::Busy);
  const int queued = ann.Queue().GetTaskCount();
  ann.Scary();
  EXPECT_EQ(ann.Queue().GetTaskCount(), queued) << "already fleeing";
  EXPECT_EQ(w.Take(), (Journal{}));
  ASSERT_GT(w.RunUntil([&] { return ann.IsWorkerInBuilding(); }), 0);
  EXPECT_EQ(w.Take(), (Journal{"free Ann", "enter Ann"}));
  // Brings her out again to show that arriving home ended the first scare; otherwise the next one
  // would be ignored as the second was.
  ann.WorkerExit();
  ann.Scary();
  w.Frame();
  EXPECT_EQ(ann.GetWorkerState(), EWorkerState::Busy) << "scared again once home";
}

}  // namespace
}  // namespace TasksTest
