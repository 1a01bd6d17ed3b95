// The work steps the object drives: shared progress work, the tap-bar work, a held button, and the
// cloud worker's straight flight.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "kernel/Interactable/IManyInteractState.h"
#include "kernel/Interactable/IState.h"
#include "kernel/Interactable/IStateController.h"
#include "tests/workers/StepWorkerFakes.h"
#include "workers/ai/AIDragAndDropTask.h"
#include "workers/ai/AIFastInteractTask.h"
#include "workers/ai/AIInteractProgressOtherTask.h"
#include "workers/ai/AIInteractProgressPrimaryTask.h"
#include "workers/ai/AIPressingButtonTask.h"

namespace WorkersTest {
namespace {

using namespace Game::AI;
using Lines = std::vector<std::string>;

// Handed to the progress steps as their first argument; it comes back in the journal as
// animation.Interact(3).
constexpr float Digging = 3;

struct ObjectWorkFixture : ::testing::Test, StepWorld {
  bool complete = false;
  // Reads the flag anew at each call, so a test can complete the work between two frames while the
  // step is already running.
  AIInteractProgressPrimaryTask::CheckProgress checkProgress = [this] { return complete; };
  // Callbacks journal the worker they were given.
  std::function<void(IAIFacade&)> Callback(std::string name) {
    return [this, name](IAIFacade& facade) {
      // Compares addresses as IAIFacade pointers, so "(worker)" means the callback received this
      // very worker and not merely some facade.
      journal.Add(name + (&facade == static_cast<IAIFacade*>(&worker) ? "(worker)" : "(someone else)"));
    };
  }
  // The factories have to be bound before a test resolves them. The flight step also takes the
  // test's clock, which is why changing time.Delta sets its pace.
  ObjectWorkFixture() {
    AIInteractProgressPrimaryTask::BindFactory(scope);
    AIInteractProgressOtherTask::BindFactory(scope);
    AIPressingButtonTask::BindFactory(scope);
    AIFastInteractTask::BindFactory(scope);
    AIDragAndDropTask::BindFactory(scope, time);
  }
};

using AIInteractProgressPrimaryTaskTests = ObjectWorkFixture;
using AIInteractProgressOtherTaskTests = ObjectWorkFixture;
using AIPressingButtonTaskTests = ObjectWorkFixture;
using AIFastInteractTaskTests = ObjectWorkFixture;
using AIDragAndDropTaskTests = ObjectWorkFixture;

// Each frame the object hears "primary" until its own test says the work is complete; the success
// callback then runs before the object is finished.
TEST_F(AIInteractProgressPrimaryTaskTests, ReportsEveryFrameAndSucceedsWhenTheWorkIsComplete) {
  queue.PushTask(scope.Resolve<AIInteractProgressPrimaryTask::Factory>().Create(Digging, bush, Callback("success"),
                                                                                Callback("fail"), checkProgress));
  Frames(2);
  EXPECT_EQ(Take(""), (Lines{"animation.Working", "animation.Interact(3)", "object.Started",
                             "object.Processed(primary)", "object.Processed(primary)"}));
  EXPECT_EQ(worker.Animation.Direction, (Engine::Vec2{2, 4}));
  // Flipped between frames. This step reports before it asks whether the work is complete, so the
  // object still hears "primary" once more in the frame that ends it.
  complete = true;
  Frames(1);
  EXPECT_EQ(Take(""),
            (Lines{"object.Processed(primary)", "animation.Staying", "success(worker)", "object.Finished(1)"}));
  EXPECT_EQ(queue.GetTaskCount(), 0);
}

TEST_F(AIInteractProgressPrimaryTaskTests, StoppedBeforeTheWorkIsCompleteRunsOnlyTheFailCallback) {
  queue.PushTask(scope.Resolve<AIInteractProgressPrimaryTask::Factory>().Create(Digging, bush, Callback("success"),
                                                                                Callback("fail"), checkProgress));
  Frames(1);
  // Drops the lines of the start and the first frame, so the expectation below shows the reset
  // alone.
  Take("");
  queue.Reset();
  // The object is told nothing here: object.Finished belongs to completed work only.
  EXPECT_EQ(Take(""), (Lines{"animation.Staying", "fail(worker)"}));
}

// The further workers report "other"; the one whose work completes leaves without its callback, the
// one stopped early runs it (the way back for unfinished work).
TEST_F(AIInteractProgressOtherTaskTests, ReportsEveryFrameAndCallsBackOnlyForUnfinishedWork) {
  for (const bool completes : {true, false}) {
    SCOPED_TRACE(completes ? "completed" : "reset early");
    // Both rounds share one fixture, so the flag left true by the first round must be cleared, or
    // the second step would end as soon as it started.
    complete = false;
    queue.PushTask(
        scope.Resolve<AIInteractProgressOtherTask::Factory>().Create(Digging, bush, Callback("callback"), checkProgress));
    Frames(2);
    EXPECT_EQ(Take(""), (Lines{"animation.Working", "animation.Interact(3)", "object.Started",
                               "object.Processed(other)", "object.Processed(other)"}));
    if (completes) {
      complete = true;
      Frames(1);
      EXPECT_EQ(Take(""), (Lines{"animation.Staying"})) << "complete work ends the step before it reports";
    } else {
      // The flag is still false when the reset stops the step, and that is what makes it call
      // back.
      queue.Reset();
      EXPECT_EQ(Take(""), (Lines{"animation.Staying", "callback(worker)"}));
    }
  }
}

TEST_F(AIInteractProgressOtherTaskTests, StartedOnCompleteWorkLeavesInTheSameFrameTouchingNothing) {
  // Set before the push, so the step finds the work already done at its very start.
  complete = true;
  queue.PushTask(
      scope.Resolve<AIInteractProgressOtherTask::Factory>().Create(Digging, bush, Callback("callback"), checkProgress));
  Frames(1);
  EXPECT_EQ(queue.GetTaskCount(), 0);
  EXPECT_EQ(Take(""), (Lines{"animation.Staying"})) << "no work animation, no object call, no callback";
}

// The object is destroyed under the worker: the step ends without calling it, and the work left
// unfinished takes the callback.
TEST_F(AIInteractProgressOtherTaskTests, EndsWhenTheObjectIsGone) {
  queue.PushTask(
      scope.Resolve<AIInteractProgressOtherTask::Factory>().Create(Digging, bush, Callback("callback"), checkProgress));
  Frames(1);
  Take("");
  // The flag stays false, so it is the missing object that ends the step and not the progress
  // test. From here on the bush reference must not be used.
  engine.GetWorld().DestroyImmediate(bushObject);
  Frames(1);
  EXPECT_EQ(queue.GetTaskCount(), 0);
  EXPECT_EQ(Take(""), (Lines{"animation.Staying", "callback(worker)"}));
}

// The button is held, with the button animation, until the producer behind it is empty.
TEST_F(AIPressingButtonTaskTests, HoldsTheButtonUntilTheProducerIsEmpty) {
  FakeObject producer{journal};
  queue.PushTask(scope.Resolve<AIPressingButtonTask::Factory>().Create(producer, bush));
  // Three frames give only the three starting lines: while the producer is not empty, holding the
  // button writes nothing further. Here the object is told before the animation changes, the
  // reverse of the progress steps.
  Frames(3);
  EXPECT_EQ(Take(""), (Lines{"object.Started", "animation.Working", "animation.Interact(5)"}));
  EXPECT_EQ(worker.Animation.Direction, (Engine::Vec2{2, 4}));
  // Set through the field, which journals nothing, so the producer.SetEmpty line below comes from
  // the step itself.
  producer.Empty = true;
  Frames(1);
  EXPECT_EQ(Take(""), (Lines{"animation.Staying", "producer.SetEmpty", "object.Finished(1)"}));
  EXPECT_EQ(queue.GetTaskCount(), 0);
}

// A tap-bar stage: taps come and go, the bar ends the work.
class TapBar final : public Game::Entities::Interactable::IState,
                     public Game::Entities::Interactable::IManyInteractState {
 public:
  int Taps = 0;
  bool Ended = false;
  // Uses up one tap per call: with Taps at 1 the first call answers true and the next one false.
  bool Tapping() override {
    if (Taps == 0) return false;
    --Taps;
    return true;
  }
  // Ended alone drives the answers: the bar counts as started until it is set, and as both
  // completed and at its end afterwards.
  bool IsEndInteraction() const override { return Ended; }
  bool IsStarted() const override { return !Ended; }
  bool IsCompleted() const override { return Ended; }
  void Tap() override { ++Taps; }
  // Leaves Taps alone, so taps not yet consumed survive a reset.
  void ResetState() override { Ended = false; }
  Engine::GameObject* GetGameObject() const override { return nullptr; }
};

class TapBarObject final : public JournalTarget, public Game::Entities::Interactable::IStateController {
 public:
  using JournalTarget::JournalTarget;
  TapBar Bar;
  // The method is const but the interface asks for a mutable state, hence the cast. The bar is a
  // member, so the pointer is valid only as long as this object.
  Game::Entities::Interactable::IState* GetCurrentState() const override { return const_cast<TapBar*>(&Bar); }
  std::vector<Game::Entities::Interactable::IState*> GetStates() const override { return {GetCurrentState()}; }
  bool IsLastState() const override { return false; }
  bool IsSpotState() const override { return false; }
  bool IsPreLastState() const override { return false; }
};

TEST_F(AIFastInteractTaskTests, WorksWhileThePlayerTapsUntilTheBarEnds) {
  auto& meteor = engine.GetWorld().Create("Meteor").Add<TapBarObject>(journal);
  auto step = scope.Resolve<AIFastInteractTask::Factory>().Create(4, meteor);
  // This is the largest float: the player's tapping decides when the work ends, so the step gives
  // no estimate. It is read before the push, since the move leaves step null.
  EXPECT_EQ(step->LastTime(), 3.4028235e38f);
  queue.PushTask(std::move(step));
  Frames(1);
  EXPECT_EQ(Take(""), (Lines{"animation.Working", "animation.Interact(4)", "object.Started"}));
  meteor.Bar.Taps = 1;
  // The first frame consumes the single tap and restarts the animation; the second finds none and
  // adds no line.
  Frames(2);
  EXPECT_EQ(Take(""), (Lines{"animation.Working"})) << "one tap, one restart of the work animation";
  meteor.Bar.Ended = true;
  Frames(1);
  // Unlike the progress steps, this one writes no animation.Staying when it ends.
  EXPECT_EQ(Take(""), (Lines{"object.Finished(1)"}));
  EXPECT_EQ(queue.GetTaskCount(), 0);
}

// 2 units a second at twice the speed, 0.25 s frames: a unit a frame from (1, 0) to (4, 0).
TEST_F(AIDragAndDropTaskTests, FliesStraightToThePointKeepingItsDepth) {
  workerObject.SetPosition({1, 0, -7});
  // Must be set before the frames run: 2 × 2 × 0.25 gives the one unit per frame.
  time.Delta = 0.25f;
  queue.PushTask(scope.Resolve<AIDragAndDropTask::Factory>().Create(worker, Engine::Vec3{4, 0, 0}, 2.f, 2.f, 0.01f));
  Frames(1);
  EXPECT_NEAR(workerObject.Position().x, 2, 1e-5);
  EXPECT_EQ(workerObject.Position().z, -7);
  EXPECT_EQ(worker.Animation.State, EAIAnimationState::Moving);
  Frames(1);
  // At x = 3 after two frames, one unit short, so the step is still queued; the third frame covers
  // the rest and ends it.
  EXPECT_EQ(queue.GetTaskCount(), 1);
  Frames(1);
  // The target's own z of 0 is ignored: the worker lands with the depth of -7 it started with.
  EXPECT_EQ(workerObject.Position(), (Engine::Vec3{4, 0, -7}));
  EXPECT_EQ(queue.GetTaskCount(), 0);
  EXPECT_EQ(worker.Animation.State, EAIAnimationState::Staying);
}

}  // namespace
}  // namespace WorkersTest
