// The one-way obstacles over the bare test level's real scope: each made from a template written
// here and composed by its own scope, then worked as the workers, the player and the hammer do.
#include <gtest/gtest.h>

#include "kernel/Cameras/EVirtualLayer.h"
#include "kernel/Interactable/IInteractableTarget.h"
#include "kernel/Interactable/IManyInteractState.h"
#include "kernel/Tasks/Signals/TaskStatusChangedSignal.h"
#include "objects/Forward/CooldownStateController.h"
#include "objects/Forward/EnemyMovingController.h"
#include "objects/Forward/FinalAnimationStateController.h"
#include "objects/Forward/ForwardStateController.h"
#include "objects/Forward/ForwardStateControllerWithDelay.h"
#include "objects/Forward/IceForwardStateController.h"
#include "objects/Forward/ManyInteractController.h"
#include "objects/Forward/MeteorStateController.h"
#include "objects/Forward/PiranhaHole.h"
#include "objects/Forward/UpperStateController.h"
#include "tests/objects/ObstacleWorld.h"

namespace ObstacleTest {
namespace {

namespace Obstacles = Game::Entities::Interactable;
using Game::Components::EVirtualLayer;

// The fields of a worked stage. In the plain forward obstacles, Attached decides the waypoint: the
// object holds it while a stage with true is current and lets it go on stepping to one with false.
// The balance entry has a default, so a test names one only where the obstacle calls for its own.
json Attached(bool attached, const std::string& balance = "obstacles.stump") {
  return {{"BalanceSettings", balance}, {"PathSettings", {{"Attached", attached}}}};
}

// Three worked stages; the first two block the waypoint.
json ThreeStages() {
  // Blocking twice and then free gives each case of the path questions one stage: a next stage
  // that still blocks, a next stage that does not, and no next stage at all.
  return {Stage("S0", "BaseState", Attached(true)), Stage("S1", "BaseState", Attached(true)),
          Stage("S2", "BaseState", Attached(false))};
}

// Ends one piece of work on the object through the interface that the tests also use for starts
// and cancellations. Depending on the controller and its stage this can step it, end it or change
// nothing, so a test that lets frames pass afterwards takes a Watch beforehand instead of relying
// on the reference.
void Finish(StateController& object, int multiplier = 1) {
  static_cast<Obstacles::IInteractableTarget&>(object).OnInteractionFinished(multiplier);
}

// Like the other fixtures here it bears the name of the controller it tests and hides it within
// this namespace, which is why the tests write Obstacles:: before the real class. Each test gets a
// level of its own.
struct ForwardStateController : ::testing::Test {
  ObstacleWorld level;
};

TEST_F(ForwardStateController, ThreeFinishesStepThroughTheStagesLowerTheLayerOnTheLastAndEndTheObject) {
  if (HasFatalFailure()) return;
  auto& rock = level.Place<Obstacles::ForwardStateController>(
      Template("Rock", "ForwardStateController", {{"Layer", "Layer5"}}, ThreeStages()), "Road_2");
  // Take hands over the journal and empties it. What placing the rock wrote is dropped here, so
  // that the next Take shows the effect of one finish alone.
  level.Take();
  Finish(rock);
  EXPECT_EQ(rock.GetCurrentStateIndex(), 1);
  EXPECT_EQ(rock.Layer, EVirtualLayer::Layer5);
  EXPECT_EQ(level.Take(), (Journal{"hammer update"}));
  // From stage 1 to stage 2, the last: only this step lowers the layer, from Layer5 to Layer4,
  // while the step before left it alone.
  Finish(rock);
  EXPECT_EQ(rock.GetCurrentStateIndex(), 2);
  EXPECT_EQ(rock.Layer, EVirtualLayer::Layer4) << "drawn under the workers once finished";
  EXPECT_TRUE(rock.IsAlive());
  // A finish on the last stage has no stage to go to, so it ends the object and frees the waypoint
  // at once; no frame is needed in between.
  Finish(rock);
  EXPECT_FALSE(rock.IsAlive());
  EXPECT_FALSE(level.Attached("Road_2", rock));
}

TEST_F(ForwardStateController, ToldToStayItKeepsItsLastStageAndStillTellsTheHammer) {
  if (HasFatalFailure()) return;
  auto& rock = level.Place<Obstacles::ForwardStateController>(
      Template("Rock", "ForwardStateController", {{"DontExitFromLastState", true}}, ThreeStages()), "Road_2");
  Finish(rock);
  Finish(rock);
  // Clears the entries of the two steps, so that the one entry below belongs to the finish that
  // changes no stage.
  level.Take();
  Finish(rock);
  EXPECT_TRUE(rock.IsAlive());
  EXPECT_EQ(rock.GetCurrentStateIndex(), 2);
  EXPECT_EQ(level.Take(), (Journal{"hammer update"}));
}

TEST_F(ForwardStateController, ThePathIsFreedByTheLastStageOrANextStageThatNoLongerBlocks) {
  if (HasFatalFailure()) return;
  auto& rock = level.Place<Obstacles::ForwardStateController>(
      Template("Rock", "ForwardStateController", json::object(), ThreeStages()), "Road_2");
  // Stage 0 is followed by S1, which still blocks: false. Stage 1 is followed by S2, which does
  // not: true. Stage 2 is the last, and leaving it frees the path: true.
  const bool expected[] = {false, true, true};
  for (int stage = 0; stage < 3; ++stage) {
    EXPECT_EQ(rock.IsPathWillUnblocked(), expected[stage]) << "stage " << stage;
    // Only two finishes for three stages: a third would end the rock before the questions below
    // are put to it.
    if (stage < 2) Finish(rock);
  }
  EXPECT_FALSE(rock.IsPathWillBeUnlockedDuringGameplay()) << "its last stage does not block";
  // A single blocking stage is the opposite case: the last stage itself holds the waypoint, so no
  // step between stages can free it.
  auto& wall = level.Place<Obstacles::ForwardStateController>(
      Template("Wall", "ForwardStateController", json::object(), {Stage("W0", "BaseState", Attached(true))}), "Road_1");
  EXPECT_TRUE(wall.IsPathWillBeUnlockedDuringGameplay()) << "it frees its waypoint only by leaving";
}

TEST_F(ForwardStateController, ToEndStateStepsToTheEndAndLeavesFromTheLastStage) {
  if (HasFatalFailure()) return;
  auto& rock = level.Place<Obstacles::ForwardStateController>(
      Template("Rock", "ForwardStateController", json::object(), ThreeStages()), "Road_2");
  // One call from stage 0 does the work of three finishes, the one that leaves the last stage
  // included.
  rock.ToEndState();
  EXPECT_FALSE(rock.IsAlive());
}

struct CooldownStateController : ::testing::Test {
  ObstacleWorld level;
  // Growing counts down by the balance entry obstacles.cooldown. Two stages follow it, so that the
  // tests can tell leaving at once from stepping to the next stage.
  Obstacles::CooldownStateController& Make() {
    return level.Place<Obstacles::CooldownStateController>(
        Template("Thorns", "CooldownStateController", json::object(),
                 {Stage("Growing", "CooldownState", Attached(true, "obstacles.cooldown")),
                  Stage("Grown", "BaseState", Attached(true)), Stage("Gone", "BaseState", Attached(false))}),
        "Road_2");
  }
};

TEST_F(CooldownStateController, WorkedInTimeItLeavesAtOnceWhateverStagesFollow) {
  if (HasFatalFailure()) return;
  auto& thorns = Make();
  // Well inside the countdown, which is still running at 19.5 s in the test below. The finish ends
  // the object from stage 0, and neither Grown nor Gone is ever current.
  level.Seconds(5);
  Finish(thorns);
  EXPECT_FALSE(thorns.IsAlive());
}

TEST_F(CooldownStateController, LeftAloneItMovesOnTheMomentTheCountdownRunsOut) {
  if (HasFatalFailure()) return;
  auto& thorns = Make();
  // Measured from both sides: still growing at 19.5 s, moved on by 20.5 s. Running out is a plain
  // step to the next stage, unlike a finish, and leaves the object alive.
  level.Seconds(19.5);
  EXPECT_EQ(thorns.GetCurrentStateIndex(), 0);
  level.Seconds(1);
  EXPECT_EQ(thorns.GetCurrentStateIndex(), 1);
  EXPECT_TRUE(thorns.IsAlive());
}

struct FinalAnimationStateController : ::testing::Test {
  ObstacleWorld level;
};

TEST_F(FinalAnimationStateController, ReachingTheLastStageItIsNoLongerAliveAndLeavesAfterTheFadeEvenWhilePaused) {
  if (HasFatalFailure()) return;
  auto& pile = level.Place<Obstacles::FinalAnimationStateController>(
      Template("Pile", "FinalAnimationStateController", json::object(),
               {Stage("Rocks", "BaseState", Attached(true, "obstacles.rocks")), Stage("Dust", "BaseState", Attached(false))}),
      "Road_2");
  // Taken before the finish: the object leaves the scene during the fade test, and the watch can
  // still be asked about it when the reference cannot.
  const auto watched = level.Watch(pile);
  Finish(pile);
  // Two different ends: the controller counts as no longer alive the moment it reaches Dust, while
  // its object stays in the scene until the fade is over.
  EXPECT_FALSE(pile.IsAlive());
  EXPECT_TRUE(pile.IsFading());
  // Paused for the whole fade, so the fade has to run on a clock the pause does not stop. It ends
  // between 1.4 and 1.7 s.
  level.Pause().SetGamePaused(true);
  level.Seconds(1.4);
  EXPECT_FALSE(level.Gone(watched));
  level.Seconds(0.3);
  EXPECT_TRUE(level.Gone(watched));
}

struct ForwardStateControllerWithDelay : ::testing::Test {
  ObstacleWorld level;
};

TEST_F(ForwardStateControllerWithDelay, AStepWaitsTheTimeoutWithoutOrdersOrOutlineThenShowsTheNextStage) {
  if (HasFatalFailure()) return;
  auto& gate = level.Place<Obstacles::ForwardStateControllerWithDelay>(
      Template("Gate", "ForwardStateControllerWithDelay", {{"Timeout", 1}},
               {Stage("Shut", "BaseState", Attached(true)), Stage("Open", "BaseState", Attached(true))}),
      "Road_2");
  // The finish only starts the Timeout of 1 s; the stage index changes when it has run out. At 0.9
  // s it is still 0, at 1.1 s it is 1, and only then can the gate be worked again.
  Finish(gate);
  EXPECT_FALSE(gate.IsInteractable());
  EXPECT_FALSE(gate.IsShowingOutline());
  EXPECT_TRUE(gate.States[0]->GetGameObject()->ActiveSelf()) << "the old stage stays in view";
  level.Seconds(0.9);
  EXPECT_EQ(gate.GetCurrentStateIndex(), 0);
  level.Seconds(0.2);
  EXPECT_EQ(gate.GetCurrentStateIndex(), 1);
  EXPECT_FALSE(gate.States[0]->GetGameObject()->ActiveSelf());
  EXPECT_TRUE(gate.IsInteractable());
  // The second finish comes from the last stage. It waits the same second, but with no stage left
  // the object then leaves.
  const auto watched = level.Watch(gate);
  Finish(gate);
  level.Seconds(0.9);
  EXPECT_FALSE(level.Gone(watched));
  level.Seconds(0.2);
  EXPECT_TRUE(level.Gone(watched)) << "a step from the last stage ends it after the delay";
}

struct UpperStateController : ::testing::Test {
  ObstacleWorld level;
};

TEST_F(UpperStateController, OnItsLastStageAFinishChangesNothingButTellsTheHammer) {
  if (HasFatalFailure()) return;
  auto& post = level.Place<Obstacles::UpperStateController>(
      Template("Post", "UpperStateController", {{"Layer", "Layer5"}},
               {Stage("Down", "BaseState", Attached(true, "obstacles.signpost")),
                Stage("Up", "BaseState", Attached(false, "obstacles.signpost"))}),
      "Road_2");
  // The first finish already reaches the last stage, so the second one is the case under test.
  Finish(post);
  EXPECT_EQ(post.GetCurrentStateIndex(), 1);
  level.Take();
  Finish(post);
  EXPECT_EQ(post.GetCurrentStateIndex(), 1);
  EXPECT_TRUE(post.IsAlive());
  // A plain forward obstacle would be drawn at Layer4 on its last stage, and a finish there would
  // end it; this one keeps its layer and stays, without DontExitFromLastState being set.
  EXPECT_EQ(post.Layer, EVirtualLayer::Layer5);
  EXPECT_EQ(level.Take(), (Journal{"hammer update"}));
}

struct PiranhaHole : ::testing::Test {
  ObstacleWorld level;
};

TEST_F(PiranhaHole, TheHammerClearsEveryStageButTheLastAndReportsOneFinishedOrder) {
  if (HasFatalFailure()) return;
  json stages = json::array();
  // H0 to H2 block the waypoint and H3 does not, so there are three steps for one hammer blow to
  // make.
  for (int i = 0; i < 4; ++i) stages.push_back(Stage("H" + std::to_string(i), "BaseState", Attached(i < 3, "obstacles.piranha")));
  auto& hole = level.Place<Obstacles::PiranhaHole>(Template("Hole", "PiranhaHole", {{"DontExitFromLastState", true}}, stages),
                                                    "Road_2");
  int finished = 0;
  // The handler adds 1 for each order reported as finished and 0 for any other status. The counter
  // is declared before the subscription, so it outlives what writes to it.
  auto counting = level.Bus().Subscribe<Game::Managers::TaskManager::Signals::TaskStatusChangedSignal>(
      [&](const auto& s) { finished += s.ETaskStatus == Game::Managers::TaskManager::ETaskStatus::Finished; });
  // One blow goes through stages 0, 1 and 2 and rests on 3, yet counts as one order and not as
  // three.
  hole.ApplyHammerBonus(1);
  EXPECT_EQ(hole.GetCurrentStateIndex(), 3);
  EXPECT_TRUE(hole.IsAlive());
  EXPECT_EQ(finished, 1);
}

struct IceForwardStateController : ::testing::Test {
  ObstacleWorld level;
  StateController* bush = nullptr;
  Obstacles::IceForwardStateController* ice = nullptr;

  // Ice guards whatever else stands on its waypoint, so both are put on Road_2, the ice a little
  // to the side. The house comes first because reach is judged from the workers' home: without one
  // the ice never freezes. The frame lets the ice settle, and Take drops the journal of the setup.
  void SetUp() override {
    if (HasFatalFailure()) return;
    level.PlaceWorkerHouse();
    // The guarded object: a bush standing on the waypoint (a waypoint of its own, free of scenery).
    bush = &level.Place(Template("Berry", "StateController", json::object(),
                                 {Stage("Full", "BaseState", Attached(true, "obstacles.bush")),
                                  Stage("Empty", "BaseState", {{"Interactable", false}})}),
                        "Road_2");
    // The FreezingTime of 10 s is what the waits in these tests are measured against: 9.8 s is
    // just short of it, 10.2 s just past it.
    ice = &level.Place<Obstacles::IceForwardStateController>(
        Template("Ice", "IceForwardStateController", {{"FreezingTime", 10}},
                 {Stage("Block", "ManyTapState", Attached(true, "obstacles.ice"))}),
        "Road_2", {0.05f, 0, 0});
    level.Frame();
    level.Take();
  }
};

TEST_F(IceForwardStateController, NearTheWorkersItFreezesAfterItsTimeBlockingTheWaypointAndCancellingTheOrdersThere) {
  if (HasFatalFailure()) return;
  ASSERT_TRUE(ice->IsWithinReach());
  EXPECT_FALSE(ice->States[0]->GetGameObject()->ActiveSelf()) << "hidden until it freezes";
  EXPECT_FALSE(level.Attached("Road_2", *ice));
  level.Seconds(9.8);
  EXPECT_FALSE(ice->IsFrozen());
  // Pushed 0.2 s before the freeze, so that the order is still waiting when the frost comes.
  // CheckTaskNotDuplicated answers false while there is an order on the bush and true once there
  // is none.
  level.Tasks().TryPushTask(*bush, false);
  ASSERT_FALSE(level.Tasks().CheckTaskNotDuplicated(*bush)) << "an order on the bush";
  level.Seconds(0.3);
  EXPECT_TRUE(ice->IsFrozen());
  EXPECT_TRUE(level.Attached("Road_2", *ice));
  EXPECT_TRUE(ice->States[0]->GetGameObject()->ActiveSelf());
  EXPECT_TRUE(level.Tasks().CheckTaskNotDuplicated(*bush)) << "the frost cancelled the order on its point";
}

TEST_F(IceForwardStateController, AWorkerAtTheGuardedObjectPutsTheFreezeOffInTwoSecondSteps) {
  if (HasFatalFailure()) return;
  static_cast<Obstacles::IInteractableTarget&>(*bush).OnInteractionStarted();
  // The 10 s run out while the bush is being worked, so the freeze is put off by 2 s. At 10.2 s
  // about 1.8 s of them are left, hence the bound of 1.5.
  level.Seconds(10.2);
  EXPECT_FALSE(ice->IsFrozen());
  EXPECT_GT(ice->SecondsToFreeze(), 1.5f);
  static_cast<Obstacles::IInteractableTarget&>(*bush).OnInteractionCancelled();
  // With nobody at the bush the running step is simply waited out: 10.2 + 2.1 = 12.3 s is past the
  // 12 s at which it ends.
  level.Seconds(2.1);
  EXPECT_TRUE(ice->IsFrozen());
}

TEST_F(IceForwardStateController, CompletedTapsThawItAndItFreezesAgainItsTimeLater) {
  if (HasFatalFailure()) return;
  level.Seconds(10.2);
  ASSERT_TRUE(ice->IsFrozen());
  level.Take();
  // For a stage worked by taps each start of an interaction is one tap, and three complete it. The
  // thaw shows after the next frame.
  for (int i = 0; i < 3; ++i) static_cast<Obstacles::IInteractableTarget&>(*ice).OnInteractionStarted();
  level.Frame();
  EXPECT_FALSE(ice->IsFrozen());
  EXPECT_FALSE(level.Attached("Road_2", *ice));
  const Journal heard = level.Take();
  // Searched for rather than compared whole, because the thaw may write other entries too.
  EXPECT_NE(std::find(heard.begin(), heard.end(), "frozen WayPoint_Road_2 false"), heard.end());
  // The clock starts again from the full 10 s at the thaw.
  level.Seconds(10.2);
  EXPECT_TRUE(ice->IsFrozen());
}

TEST_F(IceForwardStateController, ItsClockStandsStillWhileTheGameIsPaused) {
  if (HasFatalFailure()) return;
  // Five seconds before the pause and 5.2 after it make 10.2 s of play. Had the 10 paused seconds
  // counted, the ice would already be frozen at the first check.
  level.Seconds(5);
  level.Pause().SetGamePaused(true);
  level.Seconds(10);
  EXPECT_FALSE(ice->IsFrozen());
  level.Pause().SetGamePaused(false);
  level.Seconds(5.2);
  EXPECT_TRUE(ice->IsFrozen());
}

TEST_F(IceForwardStateController, WithoutAHomeForItsWorkersItNeverFreezes) {
  if (HasFatalFailure()) return;
  ice->SetBuildingManager(nullptr);
  // Makes the ice work out its reach again now that it has no building manager to find a home
  // with; 15 s would otherwise be ample to freeze.
  ice->CheckPath();
  level.Seconds(15);
  EXPECT_FALSE(ice->IsFrozen());
}

TEST_F(IceForwardStateController, OnceNothingStandsOnTheWaypointTheIceMovesOnAndLeaves) {
  if (HasFatalFailure()) return;
  // The watch stands in for the ice pointer, which must not be used once the ice has left.
  const auto watched = level.Watch(*ice);
  // Removing the bush leaves nothing to guard. The ice has never frozen at this point, so it
  // leaves without being tapped.
  bush->SafeDestroy();
  level.Frame(2);
  EXPECT_TRUE(level.Gone(watched));
}

struct MeteorStateController : ::testing::Test {
  ObstacleWorld level;
};

TEST_F(MeteorStateController, ItFallsOnceTheTriggerLetsGoBlockingFromTheStartAndIsThenBrokenByTaps) {
  if (HasFatalFailure()) return;
  auto& trigger = level.Place(Template("Totem", "ForwardStateController", json::object(),
                                       {Stage("Up", "BaseState", Attached(true)), Stage("Down", "BaseState", Attached(false))}),
                              "Road_1");
  // The Falling stage is marked as not attached and Landed as attached, so it is the fall itself,
  // not the stage's setting, that blocks the waypoint on the way down.
  auto& meteor = level.Place<Obstacles::MeteorStateController>(
      Template("Meteor", "MeteorStateController", {{"IsTrigger", true}, {"TimeFalling", 1.5}},
               {Stage("Falling", "BaseState", Attached(false, "obstacles.meteor")),
                Stage("Landed", "MeteorState", Attached(true, "obstacles.meteor"))}),
      "Road_2");
  // Set by hand on the placed object: IsTrigger in the template only says that the fall waits for
  // a trigger.
  meteor.Trigger = &trigger;
  // Noted while the meteor still rests where it was placed; the fall lifts it more than 5 units
  // above this point and has to bring it back here.
  const Engine::Vec3 landing = meteor.GetSceneObject().Position();
  // Longer than the whole fall of 1.5 s, so a meteor that ignored its trigger would have landed by
  // now.
  level.Seconds(2);
  EXPECT_FALSE(meteor.IsFalling()) << "the trigger still blocks its waypoint";
  // The totem steps to Down, which does not block. It is still in the scene: giving up its
  // waypoint is enough to let the meteor go.
  Finish(trigger);
  level.Frame(2);
  ASSERT_TRUE(meteor.IsFalling());
  EXPECT_TRUE(level.Attached("Road_2", meteor)) << "blocked from the first moment of the fall";
  EXPECT_GT(meteor.GetSceneObject().Position().y, landing.y + 5);
  // Past the 1.5 s of TimeFalling: the meteor is back at its landing height, and reaching it is
  // what moves it to the second stage.
  level.Seconds(1.7);
  EXPECT_EQ(meteor.GetCurrentStateIndex(), 1);
  EXPECT_NEAR(meteor.GetSceneObject().Position().y, landing.y, 1e-3);
  const auto watched = level.Watch(meteor);
  for (int i = 0; i < 3; ++i) static_cast<Obstacles::IInteractableTarget&>(meteor).OnInteractionStarted();
  level.Frame(2);
  EXPECT_TRUE(level.Gone(watched));
}

struct EnemyMovingController : ::testing::Test {
  ObstacleWorld level;
};

TEST_F(EnemyMovingController, SentToAWaypointItWalksThereBlockingItThenMovesOnAndIsNoLongerScary) {
  if (HasFatalFailure()) return;
  auto& enemy = level.Place<Obstacles::EnemyMovingController>(
      Template("Boar", "EnemyMovingController", json::object(),
               {Stage("Walking", "EnemyMovingState", {{"Speed", 1}, {"Interactable", false}}),
                Stage("Standing", "BaseState", Attached(true, "obstacles.enemy")),
                Stage("Gone", "BaseState", {{"Interactable", false}})},
               "EnemyMovingInstaller"),
      "Yard");
  // The list is not empty but holds one null entry, so code that walks an enemy's waypoints has to
  // expect a null.
  EXPECT_EQ(enemy.GetWayPoints(), (std::vector<Game::Managers::PathService::WayPoint*>{nullptr}))
      << "it stands on no waypoint until sent";
  // The waypoint is blocked as soon as the enemy is sent, long before it arrives, although the
  // Walking stage has no path settings of its own.
  enemy.GoToPoint(level.Point("Road_2"));
  EXPECT_TRUE(level.Attached("Road_2", enemy));
  EXPECT_TRUE(enemy.IsScary());
  level.Seconds(3);
  EXPECT_EQ(enemy.GetCurrentStateIndex(), 0) << "3.4 units at one a second";
  // 3.4 units at speed 1 take 3.4 s: at 3 s it still walks, at 3.8 s it has arrived and moved on
  // to Standing.
  level.Seconds(0.8);
  EXPECT_EQ(enemy.GetCurrentStateIndex(), 1);
  EXPECT_FALSE(enemy.IsScary());
  EXPECT_TRUE(enemy.IsAlive());
  // One finish on Standing is enough: it no longer counts as alive once it steps on, with no
  // further finish needed for the Gone stage.
  Finish(enemy);
  EXPECT_FALSE(enemy.IsAlive()) << "its spawner may bring on the next one";
}

struct ManyInteractController : ::testing::Test {
  ObstacleWorld level;
};

TEST_F(ManyInteractController, FilledInTimeItMovesOnAndAWorkEndedBeforeThatLeavesEverythingAsItWas) {
  if (HasFatalFailure()) return;
  auto& drum = level.Place<Obstacles::ManyInteractController>(
      Template("Drum", "ManyInteractController", json::object(),
               {Stage("Beat", "ManyInteractState", Attached(true, "obstacles.tapbar")), Stage("Quiet", "BaseState", Attached(false))}),
      "Road_2");
  auto& target = static_cast<Obstacles::IInteractableTarget&>(drum);
  target.OnInteractionStarted();
  // Ended before a single tap, so the bar is not full and the finish must not step the drum.
  target.OnInteractionFinished(1);
  EXPECT_EQ(drum.GetCurrentStateIndex(), 0) << "still running: nothing changes";
  // The stage is asked for its tapping interface, and a stage without it would give null. The
  // pointer belongs to stage 0, the one being worked.
  auto* bar = dynamic_cast<Obstacles::IManyInteractState*>(drum.GetCurrentState());
  ASSERT_NE(bar, nullptr);
  // Four taps fill the bar, with no frame run in between. Filling it does not move the drum by
  // itself: the stage changes with the finish that follows.
  for (int i = 0; i < 4; ++i) bar->Tap();
  EXPECT_TRUE(bar->IsCompleted());
  target.OnInteractionFinished(1);
  EXPECT_EQ(drum.GetCurrentStateIndex(), 1);
}

}  // namespace
}  // namespace ObstacleTest
