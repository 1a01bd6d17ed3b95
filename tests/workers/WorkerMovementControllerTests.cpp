/*
 * Drives a worker's movement controller frame by frame along a short road and checks where the
 * walker stands after each step. The fixture joins a chain of waypoints, a path seeker and the
 * controller over one walker, with fakes for time, pause, game state and facade. MoveTo sets the
 * goal, and Tick then completes a waypoint or steps towards the next one, by an amount taken from
 * the fake time. Tests that need another starting place move the walker first and then build a new
 * seeker and controller. The expected positions follow from speed, factors and frame length.
 */
#include "workers/worker/WorkerMovementController.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tests/workers/AIFakes.h"
#include "tests/workers/WalkerGraph.h"
#include "workers/path/PathSeeker.h"

namespace WorkersTest {
namespace {

using Game::Entities::Workers::WorkerMovementController;
using Game::Managers::PathService::PathSeeker;

// A walker on a road A(0,0) - B(3,0) - C(3,4) - D(3,10): speed 1, arrival distance 0.2, frames of
// half a second unless a test says otherwise.
struct WalkerFixture : ::testing::Test {
  Engine::Engine engine;
  WalkerGraph graph{engine.GetWorld()};
  WayPoint& a = graph.Add("A", {0, 0, 5});
  WayPoint& b = graph.Add("B", {3, 0, -2});
  WayPoint& c = graph.Add("C", {3, 4, 0});
  WayPoint& d = graph.Add("D", {3, 10, 0});
  Engine::GameObject& walker = engine.GetWorld().Create("Walker");
  Journal journal;
  FakeFacade facade{journal};
  FakeGameManager game;
  PauseFlag pause;
  FakeTime time;
  // Declared before the controller that is built on it, so it is destroyed after it.
  std::unique_ptr<PathSeeker> seeker;
  std::unique_ptr<WorkerMovementController> movement;

  WalkerFixture() {
    time.Delta = 0.5f;
    // The walker stands on A in the plane but at a depth of its own, 7 against A's 5, so a step
    // that copied a waypoint's depth would show.
    walker.SetPosition({0, 0, 7});
    seeker = std::make_unique<PathSeeker>(graph.Chain(), walker);
    movement = std::make_unique<WorkerMovementController>(*seeker, walker, pause.Manager, game, facade, 1.0f, 0.2f, time);
  }
  // Each Tick is one frame of time.Delta seconds; the controller sees later changes to Delta,
  // which one test relies on.
  void Frames(int count) {
    for (int i = 0; i < count; ++i) movement->Tick();
  }
  Engine::Vec3 At() const { return walker.Position(); }
};

using WorkerMovementControllerTests = WalkerFixture;

TEST_F(WorkerMovementControllerTests, AWalkStartingOnItsFirstWaypointCompletesItAndMovesOnInTheSameFrame) {
  movement->MoveTo(c.GetGameObject().Position(), true);
  EXPECT_TRUE(movement->IsMoving());
  EXPECT_EQ(movement->GetLatestWayPoint(), nullptr) << "none before its first walk";
  movement->Tick();
  EXPECT_EQ(At(), (Engine::Vec3{0.5f, 0, 7})) << "towards B at once; the depth stays";
  // The latest waypoint is the one the frame began with: A here, although the step already went
  // towards B. It turns to B with the next frame.
  EXPECT_EQ(movement->GetLatestWayPoint(), &a);
  movement->Tick();
  EXPECT_EQ(movement->GetLatestWayPoint(), &b);
}

TEST_F(WorkerMovementControllerTests, ItCoversSpeedTimesItsThreeFactorsPerSecondOfScaledTimeNeverPastTheWaypoint) {
  struct Case {
    float Speed, SpeedMultiplier, TeleportMultiplier, TotemMultiplier;
    float ExpectedY;  // after one frame of 0.5 s from C towards D
  };
  // The step is the product of the speed, the three factors and 0.5 s: in the second case 2 * 1.5
  // * 1 * 2 * 0.5 = 3, from 4 to 7. In the last it would be 50, but D at 10 cuts it short.
  for (const Case& k : {Case{1, 1, 1, 1, 4.5f}, Case{2, 1.5f, 1, 2, 7}, Case{1, 0.5f, 1, 1, 4.25f}, Case{1, 1, 100, 1, 10}}) {
    SCOPED_TRACE(k.ExpectedY);
    walker.SetPosition({3, 4, 7});
    // Each case gets a new seeker and controller once the walker is back on C, so no path or
    // factor carries over from the case before.
    seeker = std::make_unique<PathSeeker>(*graph.Graph, walker);
    movement = std::make_unique<WorkerMovementController>(*seeker, walker, pause.Manager, game, facade, k.Speed, 0.2f, time);
    movement->SetSpeedMultiplier(k.SpeedMultiplier);
    movement->SetTeleportMultiplier(k.TeleportMultiplier);
    movement->SetTotemMultiplier(k.TotemMultiplier);
    movement->MoveTo(d.GetGameObject(), true);
    movement->Tick();
    EXPECT_FLOAT_EQ(At().y, k.ExpectedY);
    EXPECT_EQ(At().x, 3);
    EXPECT_EQ(movement->GetSpeed(), k.Speed) << "the base speed, without factors";
  }
  EXPECT_FALSE(movement->IsMoving()) << "the fast walk landed on D and completed it";
}

TEST_F(WorkerMovementControllerTests, WithTheTeleportFactorAWorkerCoversAHundredUnitsASecond) {
  WalkerGraph far(engine.GetWorld());
  far.Add("Start", {0, 0, 0});
  // The road is longer than the walk, so the end cannot cut it short: four frames of 0.5 s at 100
  // units a second make 200 of its 300.
  WayPoint& end = far.Add("End", {0, 300, 0});
  walker.SetPosition({0, 0, 0});
  PathSeeker longWay(far.Chain(), walker);
  WorkerMovementController teleporting(longWay, walker, pause.Manager, game, facade, 1.0f, 0.2f, time);
  teleporting.SetTeleportMultiplier(100);
  teleporting.MoveTo(end.GetGameObject(), true);
  for (int i = 0; i < 4; ++i) teleporting.Tick();
  EXPECT_FLOAT_EQ(At().y, 200);
}

TEST_F(WorkerMovementControllerTests, APausedGameplayHoldsTheWalkerAWonLevelDoesNot) {
  movement->MoveTo(d.GetGameObject(), true);
  movement->Tick();
  pause.Set(true);
  Frames(4);
  EXPECT_EQ(At(), (Engine::Vec3{0.5f, 0, 7}));
  // The pause is still set here, so the victory alone lets the walker take its next half unit.
  game.State = GameState::Victory;
  Frames(1);
  EXPECT_EQ(At(), (Engine::Vec3{1, 0, 7})) << "the winners walk on while the game is paused";
}

TEST_F(WorkerMovementControllerTests, AWaypointCountsAsReachedBelowTheArrivalDistanceInThePlane) {
  // B stands at depth -2 and the walker at 7: only x and y count.
  walker.SetPosition({3, 0.15f, 7});
  seeker = std::make_unique<PathSeeker>(*graph.Graph, walker);
  movement = std::make_unique<WorkerMovementController>(*seeker, walker, pause.Manager, game, facade, 1.0f, 0.2f, time);
  movement->MoveTo(c.GetGameObject(), true);  // from B, the nearest waypoint
  // The walker is 0.15 from B in the plane, under the 0.2 needed, while their depths differ by 9.
  // B is completed without a step back to it, and the half unit leads from 0.15 to 0.65.
  movement->Tick();
  EXPECT_EQ(movement->GetLatestWayPoint(), &b);
  EXPECT_EQ(At().x, 3);
  EXPECT_NEAR(At().y, 0.65f, 1e-6) << "completed B, then half a unit towards C";
}

TEST_F(WorkerMovementControllerTests, TheMoveVectorPointsAtTheNextWaypointWhileWalkingAndIsZeroOtherwise) {
  EXPECT_EQ(movement->GetMoveVector(), (Engine::Vec2{}));
  movement->MoveTo(d.GetGameObject(), true);
  movement->Tick();
  EXPECT_EQ(movement->GetMoveVector(), (Engine::Vec2{1, 0}));
  // With the frame before, six steps of 0.5 make the 3 units to B. Arriving completes the waypoint
  // within the same frame, so the vector turns to C before any step towards it.
  Frames(5);  // reaches B and completes it: C is next
  const Engine::Vec2 v = movement->GetMoveVector();
  EXPECT_NEAR(v.x, 0, 1e-6);
  EXPECT_NEAR(v.y, 1, 1e-6);
  movement->Reset();
  EXPECT_FALSE(movement->IsMoving());
  EXPECT_EQ(movement->GetMoveVector(), (Engine::Vec2{}));
  // Reset ends the walk but keeps this waypoint; it is B and not C because no frame has yet begun
  // with C as its target.
  EXPECT_EQ(movement->GetLatestWayPoint(), &b) << "the waypoint it last walked towards";
}

TEST_F(WorkerMovementControllerTests, ItHandsItselfToTheWaypointItHeadsForAndToEachOneItReaches) {
  std::vector<std::string> order;
  CountingTeleport atB, atC;
  atB.Journal = atC.Journal = &order;
  atB.Name = "B";
  atC.Name = "C";
  b.SetTeleport(&atB);
  c.SetTeleport(&atC);
  time.Delta = 1.0f;
  movement->MoveTo(c.GetGameObject(), true);
  // The walker starts on A, so this frame completes A, hands the walker to B and takes the first
  // of three one-unit steps.
  movement->Tick();  // A completed: heading for B
  EXPECT_EQ(order, (std::vector<std::string>{"B"}));
  Frames(2);  // reaches B in the third second: B again as it arrives
  EXPECT_EQ(order, (std::vector<std::string>{"B", "B"}));
  movement->Tick();  // heading for C, which it did not stand on
  EXPECT_EQ(order, (std::vector<std::string>{"B", "B"}));
  // C lies 4 units from B: the frame before and these three cover them, and the teleport at C is
  // called only on the last.
  Frames(3);
  EXPECT_EQ(order, (std::vector<std::string>{"B", "B", "C"})) << "C as the walker arrives";
  EXPECT_FALSE(movement->IsMoving());
  // The teleports are locals of this test while the waypoints belong to the fixture and outlive
  // them, so the pointers are cleared before they dangle.
  b.SetTeleport(nullptr);
  c.SetTeleport(nullptr);
}

TEST_F(WorkerMovementControllerTests, AResetWalkGoesOnFromTheWaypointItWasHeadingFor) {
  movement->MoveTo(d.GetGameObject(), true);
  Frames(2);  // between A and B, heading for B
  movement->Reset();
  // The walker is at x = 1. Turning straight back to A would put it at 0.5 after one frame; going
  // on to B first puts it at 1.5.
  movement->MoveTo(a.GetGameObject(), true);
  Frames(1);
  EXPECT_GT(At().x, 1) << "back to A by way of B: it first walks on to B";
}

}  // namespace
}  // namespace WorkersTest
