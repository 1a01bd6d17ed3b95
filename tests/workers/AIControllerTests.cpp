/*
 * Ticks an AIController over scripted steps and compares the calls it makes, in exact order, with
 * the lines those steps write to a shared journal. A test pushes steps, which hands them to the
 * queue, may hang hooks on them, then ticks or resets and reads the journal through Take. Take
 * also empties the journal, so a later expectation covers just the calls made since. The hooks let
 * a step reset or refill the very queue that is running it.
 */
#include "workers/ai/AIController.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "tests/workers/AIFakes.h"
#include "workers/ai/AIFunctionTask.h"
#include "workers/ai/AIMoveToPositionTask.h"

namespace WorkersTest {
namespace {

using Game::AI::AIController;
using Game::AI::AIFunctionTask;
using Lines = std::vector<std::string>;

constexpr float Largest = std::numeric_limits<float>::max();

struct AIControllerFixture : ::testing::Test {
  // Declaration order matters: the facade and the steps keep references to the journal, and the
  // queue, declared last, is destroyed first.
  Journal journal;
  FakeFacade facade{journal};
  FakeGameManager game;
  PauseFlag pause;
  AIController queue{facade, game, pause.Manager};

  ScriptedStep& Push(const std::string& name, int ticks = 1, float lastTime = 10) {
    auto step = std::make_unique<ScriptedStep>(journal, name, ticks, lastTime);
    // Taken before the move, which hands over the pointer and leaves the step in place, so a test
    // can still set hooks. It holds only while the step is alive.
    ScriptedStep& ref = *step;
    queue.PushTask(std::move(step));
    return ref;
  }
  void PushFunction(const std::string& name) {
    // The name is captured by value because the function runs after this call has returned. It
    // writes the bare name, without .Start, .Tick or .Stop.
    queue.PushTask(std::make_unique<AIFunctionTask>([this, name](IAIFacade&) { journal.Add(name); }));
  }
};

using AIControllerTests = AIControllerFixture;

TEST_F(AIControllerTests, RemainingTimeIsTheSinglePrecisionSumOfTheQueuedSteps) {
  EXPECT_EQ(queue.GetLastTimeCurrentTask(), Largest) << "an empty queue cannot say";
  PushFunction("f");
  EXPECT_EQ(queue.GetLastTimeCurrentTask(), 0);
  queue.PushTask(std::make_unique<Game::AI::AIMoveToPositionTask>(Engine::Vec3{1, 1, 0}, 0, true));
  EXPECT_EQ(queue.GetLastTimeCurrentTask(), 10);
  Push("slow", 1, 2.5f);
  // 0 + 10 + 2.5: the function step adds nothing, and no step has been ticked yet.
  EXPECT_EQ(queue.GetLastTimeCurrentTask(), 12.5f);
  EXPECT_EQ(queue.GetTaskCount(), 3);

  queue.Reset();
  Push("endless", 1, Largest);
  EXPECT_EQ(queue.GetLastTimeCurrentTask(), Largest);
  Push("endless too", 1, Largest);
  // In float, max + max overflows to infinity, so this sum no longer compares equal to Largest.
  EXPECT_TRUE(std::isinf(queue.GetLastTimeCurrentTask())) << "two steps that cannot say sum to infinity";
}

TEST_F(AIControllerTests, StepsThatCompleteAtOnceAllRunInOneFrameEachStartedTickedAndStoppedInOrder) {
  Push("a");
  Push("b");
  Push("c");
  queue.Tick();
  EXPECT_EQ(journal.Take(), (Lines{"a.Start", "a.Tick", "a.Stop", "b.Start", "b.Tick", "b.Stop", "c.Start", "c.Tick",
                                   "c.Stop"}));
  EXPECT_EQ(queue.GetTaskCount(), 0);

  PushFunction("first");
  PushFunction("second");
  PushFunction("third");
  queue.Tick();
  EXPECT_EQ(journal.Take(), (Lines{"first", "second", "third"}));
  EXPECT_EQ(queue.GetTaskCount(), 0);
}

TEST_F(AIControllerTests, AStepThatIsNotDoneHoldsTheQueueAndIsNeverStartedTwice) {
  // Three ticks count down 2, 1, 0: the third completes the step, and the queue goes on to the
  // next one within that same frame.
  Push("walk", 3);
  Push("after");
  queue.Tick();
  queue.Tick();
  EXPECT_EQ(journal.Take(), (Lines{"walk.Start", "walk.Tick", "walk.Tick"}));
  queue.Tick();
  EXPECT_EQ(journal.Take(), (Lines{"walk.Tick", "walk.Stop", "after.Start", "after.Tick", "after.Stop"}));
}

TEST_F(AIControllerTests, APausedGameFreezesTheQueueExceptWhenTheLevelIsWon) {
  struct Case {
    GameState State;
    bool Runs;
  };
  for (const Case& c : {Case{GameState::Gameplay, false}, Case{GameState::PreGameplay, false},
                        Case{GameState::GameOver, false}, Case{GameState::Victory, true}}) {
    SCOPED_TRACE(static_cast<int>(c.State));
    queue.Reset();
    journal.Take();
    game.State = c.State;
    pause.Set(true);
    Push("step");
    queue.Tick();
    // Three lines are the start, tick and stop of a one-tick step. In the frozen cases the step
    // waits unstarted until the unpaused tick below; the lines it then leaves are discarded by the
    // Take of the next round.
    EXPECT_EQ(journal.Take().size(), c.Runs ? 3u : 0u);
    pause.Set(false);
    queue.Tick();
    EXPECT_EQ(queue.GetTaskCount(), 0) << "unpaused, the queue runs in every state";
  }
}

TEST_F(AIControllerTests, ResetStopsTheRunningHeadOnceAndDropsTheRestUnstarted) {
  Push("head", 5);
  Push("queued");
  // Uses one of five ticks, so the head is started but unfinished when the reset comes; the step
  // behind it has no start to undo.
  queue.Tick();
  journal.Take();
  queue.Reset();
  EXPECT_EQ(journal.Take(), (Lines{"head.Stop"}));
  EXPECT_EQ(queue.GetTaskCount(), 0);
  queue.Reset();
  queue.Tick();
  EXPECT_TRUE(journal.Take().empty());
}

TEST_F(AIControllerTests, StepsThatAStopPushesDuringAResetAreDroppedByTheSameReset) {
  ScriptedStep& head = Push("head", 5);
  head.OnStop = [this] { Push("pushed by stop"); };
  queue.Tick();
  journal.Take();
  queue.Reset();
  EXPECT_EQ(queue.GetTaskCount(), 0);
  queue.Tick();
  EXPECT_EQ(journal.Take(), (Lines{"head.Stop"}));
}

TEST_F(AIControllerTests, AStopThatPushesStepsAppendsThemBehindTheRemainingOnes) {
  ScriptedStep& first = Push("first");
  Push("second");
  first.OnStop = [this] { Push("pushed"); };
  queue.Tick();
  EXPECT_EQ(journal.Take(), (Lines{"first.Start", "first.Tick", "first.Stop", "second.Start", "second.Tick",
                                   "second.Stop", "pushed.Start", "pushed.Tick", "pushed.Stop"}));
}

// A step that resets its own queue and refills it as it completes: the reset stops it, and the step
// it pushed is a new head that must get its own start, not be removed in its place.
TEST_F(AIControllerTests, AStepThatResetsAndRefillsItsOwnQueueIsStoppedOnceAndTheNewStepRuns) {
  ScriptedStep& refiller = Push("refiller");
  Push("dropped");
  refiller.OnTick = [this] {
    queue.Reset();
    // Two ticks keep the new step queued after this frame, so the count of 1 below shows that the
    // refiller's completion did not remove it.
    Push("new", 2);
  };
  queue.Tick();
  EXPECT_EQ(journal.Take(), (Lines{"refiller.Start", "refiller.Tick", "refiller.Stop", "new.Start", "new.Tick"}));
  ASSERT_EQ(queue.GetTaskCount(), 1);
  queue.Tick();
  EXPECT_EQ(journal.Take(), (Lines{"new.Tick", "new.Stop"}));
}

TEST_F(AIControllerTests, AStepThatEmptiesItsQueueAsItCompletesGetsNoSecondStop) {
  ScriptedStep& emptier = Push("emptier");
  Push("dropped");
  emptier.OnTick = [this] { queue.Reset(); };
  // The one stop comes from the Reset inside the hook; the completion reported after it finds an
  // empty queue.
  queue.Tick();
  EXPECT_EQ(journal.Take(), (Lines{"emptier.Start", "emptier.Tick", "emptier.Stop"}));
  EXPECT_EQ(queue.GetTaskCount(), 0);
}

TEST_F(AIControllerTests, AStepThatResetsItsQueueAsItStartsIsNotTickedAndWhatItPushedRuns) {
  ScriptedStep& starter = Push("starter");
  starter.OnStart = [this] {
    queue.Reset();
    Push("instead");
  };
  queue.Tick();
  EXPECT_EQ(journal.Take(),
            (Lines{"starter.Start", "starter.Stop", "instead.Start", "instead.Tick", "instead.Stop"}));
}

TEST_F(AIControllerTests, EventsGoToTheHeadStepOnly) {
  queue.SendEvent("nobody");  // an empty queue takes it quietly
  Push("head", 5);
  Push("behind");
  // No Tick has run, so the head hears the event without having been started.
  queue.SendEvent("hit");
  EXPECT_EQ(journal.Take(), (Lines{"head.Event(hit)"}));
}

}  // namespace
}  // namespace WorkersTest
