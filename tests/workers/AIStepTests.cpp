// The steps of a worker's AI queue, each driven by the queue over a stand-in worker.
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/di/Container.h"
#include "tests/workers/AIFakes.h"
#include "workers/ai/AIController.h"
#include "workers/ai/AIFunctionTask.h"
#include "workers/ai/AIMoveToObjectTask.h"
#include "workers/ai/AIMoveToPositionTask.h"
#include "workers/ai/AITeleportToPositionTask.h"
#include "workers/ai/AITimeoutTask.h"
#include "workers/ai/AIWaitAndFunction.h"
#include "workers/ai/AIWaitAviabilityTask.h"
#include "workers/ai/AIWaitFoodTask.h"
#include "workers/ai/AIWaitWhileBusyTask.h"

namespace WorkersTest {
namespace {

using namespace Game::AI;
using Lines = std::vector<std::string>;

constexpr float Largest = std::numeric_limits<float>::max();

// The stand-in worker as an engine object: the teleport step moves the facade's own object.
struct ComponentFacade final : Engine::Component, IAIFacade {
  // Null until the fixture's constructor body sets it, which happens after queue has been built on
  // this facade. The getters dereference it unchecked, so none of them may be called before that.
  FakeFacade* Inner = nullptr;
  Game::Entities::Workers::IAIMovementController& GetMovementController() override { return Inner->Movement; }
  Game::Entities::Workers::IAIViewController& GetViewController() override { return Inner->View; }
  Game::Entities::Workers::IAIAnimationController& GetAnimationController() override { return Inner->Animation; }
};

// Declaration order is construction order here: inner needs journal, worker needs engine, and
// queue needs facade, game and pause. Moving queue above them would bind it to objects that do not
// exist yet. A queue.Tick() stands for one frame.
struct AIStepFixture : ::testing::Test {
  Engine::Engine engine;
  Engine::GameObject& worker = engine.GetWorld().Create("Worker");
  Journal journal;
  FakeFacade inner{journal};
  ComponentFacade& facade = worker.Add<ComponentFacade>();
  FakeGameManager game;
  PauseFlag pause;
  FakeTime time;
  std::shared_ptr<Engine::CapturingLogSink> log = std::make_shared<Engine::CapturingLogSink>();
  Engine::Log logger;
  AIController queue{facade, game, pause.Manager};
  FakeObject object{journal};
  // The scope the factories are bound in: a worker's, or an object's that knows its object.
  DI::Container scope;

  AIStepFixture() {
    facade.Inner = &inner;
    logger.AddSink(log);
    // Steps whose Create call names no object, such as AIWaitAndFunction, get this one from the
    // scope, which is why object.Started turns up in their journal.
    scope.Bind<Game::Entities::Interactable::IInteractableTarget>().FromInstance(object);
  }
  template <typename T, typename... Args>
  void Push(Args&&... args) {
    queue.PushTask(std::make_unique<T>(std::forward<Args>(args)...));
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) queue.Tick();
  }
};

using AIStepTests = AIStepFixture;

TEST_F(AIStepTests, MoveStepsStartTheWalkAndItsAnimationThenStopItWhenTheWalkIsDone) {
  Engine::GameObject& bush = engine.GetWorld().Create("Bush");
  struct Case {
    const char* Name;
    std::function<void()> Push;
    // Compared in order: the step to an object sets the animation before it starts the walk, the
    // steps to a point start the walk first.
    Lines Start;
  };
  // The last case passes no inclusive flag, yet its walk is recorded as inclusive: that step asks
  // for it itself. Its null callback is never needed, because the walk arrives.
  const Case cases[] = {
      {"to an object", [&] { Push<AIMoveToObjectTask>(bush, 2.0f, false); },
       {"animation.Moving", "animation.MoveType(2)", "movement.MoveTo(object)"}},
      {"to a point", [&] { Push<AIMoveToPositionTask>(Engine::Vec3{3, 4, 0}, 0.0f, true); },
       {"movement.MoveTo(3,4,inclusive)", "animation.Moving", "animation.MoveType(0)"}},
      {"with the bag", [&] { Push<AIMoveToPositionWithBagTask>(Engine::Vec3{5, 1, 0}, false); },
       {"movement.MoveTo(5,1)", "animation.Moving", "animation.MoveType(1)"}},
      {"with a cancel callback", [&] { Push<AIMoveToPositionWithCancelCallbackTask>(Engine::Vec3{2, 2, 0}, 0.0f, nullptr, logger); },
       {"movement.MoveTo(2,2,inclusive)", "animation.Moving", "animation.MoveType(0)"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    inner.Movement.TicksToArrive = 2;
    c.Push();
    queue.Tick();
    EXPECT_EQ(journal.Take(), c.Start);
    queue.Tick();
    EXPECT_EQ(queue.GetTaskCount(), 1) << "still walking";
    queue.Tick();
    // The journal was last emptied after the first frame, so this also proves that the second
    // frame wrote no line.
    EXPECT_EQ(journal.Take(), (Lines{"movement.Reset", "animation.Staying"})) << "arrived in the third frame";
    EXPECT_EQ(queue.GetTaskCount(), 0);
  }
}

TEST_F(AIStepTests, AnEmptyWalkCompletesInTheFrameItStarted) {
  inner.Movement.TicksToArrive = 0;
  Push<AIMoveToPositionTask>(Engine::Vec3{1, 1, 0}, 0.0f, false);
  // Its line can appear after one Tick only if the queue goes straight on to the next step once
  // the walk has completed.
  Push<AIFunctionTask>([this](IAIFacade&) { journal.Add("next"); });
  queue.Tick();
  EXPECT_EQ(journal.Take(), (Lines{"movement.MoveTo(1,1)", "animation.Moving", "animation.MoveType(0)",
                                   "movement.Reset", "animation.Staying", "next"}));
}

TEST_F(AIStepTests, AWalkCutShortCallsItsCancelCallbackAndSaysSoAnArrivedOneDoesNot) {
  int calls = 0;
  auto callback = [&](IAIFacade& f) {
    ++calls;
    EXPECT_EQ(&f, &facade);
  };
  inner.Movement.TicksToArrive = 5;
  inner.Movement.MoveVector = {1, 0};
  Push<AIMoveToPositionWithCancelCallbackTask>(Engine::Vec3{4, 0, 0}, 0.0f, callback, logger);
  queue.Tick();
  // Drops the start lines, so that the comparison after the reset sees only what the reset caused.
  journal.Take();
  queue.Reset();
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(log->Count("callback"), 1);
  EXPECT_TRUE(log->Contains(Engine::LogLevel::Info, "callback"));
  EXPECT_EQ(journal.Take(), (Lines{"movement.Reset", "animation.Staying"})) << "the walk still stops after the callback";

  log->Clear();
  inner.Movement.TicksToArrive = 1;
  inner.Movement.MoveVector = {};
  Push<AIMoveToPositionWithCancelCallbackTask>(Engine::Vec3{4, 0, 0}, 0.0f, callback, logger);
  Frames(2);
  EXPECT_EQ(queue.GetTaskCount(), 0);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(log->Count("callback"), 0);
}

TEST_F(AIStepTests, TeleportPutsTheWorkerOnThePointKeepingItsDepthInTheFrameItStarts) {
  worker.SetPosition({1, 2, 7});
  Push<AITeleportToPositionTask>(Engine::Vec2{-4, 3});
  queue.Tick();
  EXPECT_EQ(worker.Position(), (Engine::Vec3{-4, 3, 7}));
  EXPECT_EQ(journal.Take(), (Lines{"movement.Reset", "animation.Staying"}));

  // The timeout holds the front of the queue, so the teleport behind it never starts, and the
  // reset has to drop it without running it.
  Push<AITimeoutTask>(5.0f, time);
  Push<AITeleportToPositionTask>(Engine::Vec2{9, 9});
  queue.Tick();
  queue.Reset();
  EXPECT_EQ(worker.Position(), (Engine::Vec3{-4, 3, 7})) << "a teleport still waiting at a reset moves nothing";
}

// Worked through at 0.5 s a frame: 2 s become 1 after two frames, stay 1 through ten paused ones,
// reach 0 after two more, and only the next frame brings them to -0.5, which ends the step. The
// end lies below zero, not at zero.
TEST_F(AIStepTests, TimeoutCountsScaledFrameTimeFromItsFirstFrameAndOnlyWhileTheQueueRuns) {
  time.Delta = 0.5f;
  Push<AITimeoutTask>(0.0f, time);
  queue.Tick();
  EXPECT_EQ(queue.GetTaskCount(), 0) << "0 - frame time is below 0 at once";

  Push<AITimeoutTask>(2.0f, time);
  EXPECT_EQ(queue.GetLastTimeCurrentTask(), 2);
  Frames(2);
  EXPECT_EQ(queue.GetLastTimeCurrentTask(), 1);
  pause.Set(true);
  Frames(10);
  EXPECT_EQ(queue.GetLastTimeCurrentTask(), 1) << "no time runs while the game is paused";
  pause.Set(false);
  Frames(2);
  EXPECT_EQ(queue.GetTaskCount(), 1) << "exactly 2 s counted is not more than 2 s";
  queue.Tick();
  EXPECT_EQ(queue.GetTaskCount(), 0);
}

TEST_F(AIStepTests, FunctionRunsItsActionAsItStartsWithTheWorkersFacade) {
  IAIFacade* seen = nullptr;
  Push<AIFunctionTask>([&](IAIFacade& f) { seen = &f; });
  EXPECT_EQ(queue.GetLastTimeCurrentTask(), 0);
  queue.Tick();
  EXPECT_EQ(seen, &facade);
  EXPECT_EQ(queue.GetTaskCount(), 0);
}

// The step has no end of its own, so the reset is its normal end: the end action runs first, while
// the worker is still hidden, then the worker is shown and the object hears Finished rather than
// Cancelled.
TEST_F(AIStepTests, WaitAndFunctionHidesTheWorkerUntilAResetRunsTheEndActionOnce) {
  AIWaitAndFunction::BindFactory(scope);
  auto& factory = scope.Resolve<AIWaitAndFunction::Factory>();
  queue.PushTask(factory.Create([this](IAIFacade&) { journal.Add("end action"); }));
  Frames(50);
  EXPECT_EQ(journal.Take(), (Lines{"object.Started", "view.Hide"}));
  EXPECT_EQ(queue.GetTaskCount(), 1) << "it never completes by itself";
  queue.Reset();
  EXPECT_EQ(journal.Take(), (Lines{"end action", "view.Show", "object.Finished(1)"}));
  queue.Reset();
  EXPECT_TRUE(journal.Take().empty());

  // Keeps the step behind it from starting, so the reset meets a step that has hidden nobody and
  // owes no end action.
  Push<AITimeoutTask>(5.0f, time);
  queue.PushTask(factory.Create([this](IAIFacade&) { journal.Add("end action"); }));
  queue.Tick();
  queue.Reset();
  EXPECT_TRUE(journal.Take().empty()) << "one that never started runs nothing";
}

TEST_F(AIStepTests, WaitAviabilityHoldsWhileTheObjectIsOneStepFromItsEnd) {
  Push<AIWaitAviabilityTask>(object);
  Frames(3);
  EXPECT_EQ(queue.GetTaskCount(), 1);
  object.PreLast = false;
  queue.Tick();
  EXPECT_EQ(queue.GetTaskCount(), 0);
}

TEST_F(AIStepTests, WaitWhileBusyHidesTheWorkerInsideUntilTheProducerIsEmpty) {
  AIWaitWhileBusyTask::BindFactory(scope);
  queue.PushTask(scope.Resolve<AIWaitWhileBusyTask::Factory>().Create(object));
  Frames(3);
  EXPECT_EQ(journal.Take(), (Lines{"object.Started", "view.Hide"}));
  object.Empty = true;
  queue.Tick();
  EXPECT_EQ(journal.Take(), (Lines{"producer.SetEmpty", "view.Show", "object.Finished(1)"}));
  EXPECT_EQ(queue.GetTaskCount(), 0);
}

// At 0.125 s a frame the 0.2 s delay drops to 0.075 after one fed frame. Five hungry frames leave
// it there, and feeding again resumes it instead of starting over from 0.2, so one more frame
// takes it to -0.05 and the step is done.
TEST_F(AIStepTests, WaitFoodWaitsForTheFeedingThenAFifthOfASecond) {
  FakeHungry dinosaur;
  time.Delta = 0.125f;
  Push<AIWaitFoodTask>(dinosaur, time);
  Frames(20);
  EXPECT_EQ(queue.GetTaskCount(), 1) << "never fed, never done";
  EXPECT_EQ(queue.GetLastTimeCurrentTask(), Largest);
  dinosaur.Feed();
  EXPECT_FLOAT_EQ(queue.GetLastTimeCurrentTask(), 0.2f);
  queue.Tick();
  EXPECT_FLOAT_EQ(queue.GetLastTimeCurrentTask(), 0.075f);
  dinosaur.Hungry();
  Frames(5);
  dinosaur.Feed();
  EXPECT_FLOAT_EQ(queue.GetLastTimeCurrentTask(), 0.075f) << "a hungry provider holds the delay where it is";
  queue.Tick();
  EXPECT_EQ(queue.GetTaskCount(), 0);
}

// Each factory takes the step's own arguments first and fills the rest from its scope.
TEST_F(AIStepTests, EveryFactoryMakesItsStepFromTheRuntimeArguments) {
  AIMoveToObjectTask::BindFactory(scope);
  AIMoveToPositionTask::BindFactory(scope);
  AIMoveToPositionWithBagTask::BindFactory(scope);
  AIMoveToPositionWithCancelCallbackTask::BindFactory(scope, logger);
  AITeleportToPositionTask::BindFactory(scope);
  AITimeoutTask::BindFactory(scope, time);
  AIFunctionTask::BindFactory(scope);
  AIWaitAviabilityTask::BindFactory(scope);
  AIWaitFoodTask::BindFactory(scope, time);
  FakeHungry dinosaur;
  Engine::GameObject& bush = engine.GetWorld().Create("Bush");
  // All nine steps have to finish in the frame they start, since a single Tick must empty the
  // queue: with this the walks arrive at once, and the flags and frame time set further down do
  // the same for the waits.
  inner.Movement.TicksToArrive = 0;

  queue.PushTask(scope.Resolve<AIMoveToObjectTask::Factory>().Create(bush, 0, true));
  queue.PushTask(scope.Resolve<AIMoveToPositionTask::Factory>().Create({1, 0, 0}, 0, true));
  queue.PushTask(scope.Resolve<AIMoveToPositionWithBagTask::Factory>().Create({2, 0, 0}, true));
  queue.PushTask(scope.Resolve<AIMoveToPositionWithCancelCallbackTask::Factory>().Create({3, 0, 0}, 0, nullptr));
  queue.PushTask(scope.Resolve<AITeleportToPositionTask::Factory>().Create({6, 6}));
  queue.PushTask(scope.Resolve<AITimeoutTask::Factory>().Create(0));
  queue.PushTask(scope.Resolve<AIFunctionTask::Factory>().Create([this](IAIFacade&) { journal.Add("function"); }));
  object.PreLast = false;
  queue.PushTask(scope.Resolve<AIWaitAviabilityTask::Factory>().Create(object));
  dinosaur.Feed();
  // Half a second outlasts both the timeout of 0 and the 0.2 s that follow a feeding, so neither
  // needs a second frame.
  time.Delta = 0.5f;
  queue.PushTask(scope.Resolve<AIWaitFoodTask::Factory>().Create(dinosaur));
  EXPECT_EQ(queue.GetTaskCount(), 9);
  queue.Tick();
  EXPECT_EQ(queue.GetTaskCount(), 0);
  const Lines lines = journal.Take();
  // Index 2, because the step to an object writes its two animation lines before the MoveTo.
  EXPECT_EQ(lines[2], "movement.MoveTo(object,inclusive)");
  // The two waits queued behind the function write nothing to the journal, so its line is the
  // last.
  EXPECT_EQ(lines.back(), "function");
  EXPECT_EQ(worker.Position().x, 6);
}

}  // namespace
}  // namespace WorkersTest
