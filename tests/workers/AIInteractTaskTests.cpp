// The timed work steps: the primary worker's, the further workers', and their hungry variants.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "kernel/Workers/IHungryProvider.h"
#include "tests/workers/StepWorkerFakes.h"
#include "workers/ai/AIInteractHungryTask.h"
#include "workers/ai/AIInteractTask.h"
#include "workers/ai/AISecondaryInteractHungryTask.h"
#include "workers/ai/AISecondaryInteractTask.h"

namespace WorkersTest {
namespace {

using namespace Game::AI;
using Game::Managers::WorkerManager::Signals::SpeedInteractUpdatedSignal;
using Lines = std::vector<std::string>;

constexpr float WoodCutting = 2;

// A dinosaur's feeding place: it is told when the fed worker's work ends.
class Nest final : public JournalTarget, public Game::Entities::Workers::IHungryProvider {
 public:
  using JournalTarget::JournalTarget;
  bool IsHungry() const override { return false; }
  void Feed() override {}
  void Hungry() override {}
  bool IsAllFeed() const override { return false; }
};

// One kind of timed work, made through the factory its worker's scope binds.
struct Kind {
  const char* Name;
  std::function<std::unique_ptr<AITask>(StepWorld&, Nest&, float timeout)> Make;
  // What the object hears when the work runs out, and when it is reset half-way.
  Lines RanOut;
  Lines Reset;
  // What the nest hears at either end.
  Lines NestHears;
};

std::vector<Kind> Kinds() {
  const Lines none;
  const Lines nestFinished = {"object.Finished(1)"};
  return {
      {"AIInteractTask",
       [](StepWorld& w, Nest&, float timeout) -> std::unique_ptr<AITask> {
         return w.scope.Resolve<AIInteractTask::Factory>().Create(timeout, WoodCutting, w.bush, w.worker, w.task);
       },
       {"object.Started", "object.Finished(1)"},
       {"object.Started", "object.Cancelled"},
       none},
      {"AISecondaryInteractTask",
       [](StepWorld& w, Nest&, float timeout) -> std::unique_ptr<AITask> {
         return w.scope.Resolve<AISecondaryInteractTask::Factory>().Create(timeout, WoodCutting, w.bush, w.worker,
                                                                           w.task);
       },
       none, none, none},
      {"AIInteractHungryTask",
       [](StepWorld& w, Nest& nest, float timeout) -> std::unique_ptr<AITask> {
         return w.scope.Resolve<AIInteractHungryTask::Factory>().Create(nest, timeout, WoodCutting, w.bush, w.worker,
                                                                        w.task);
       },
       {"object.Started", "object.Finished(1)"},
       {"object.Started", "object.Cancelled"},
       nestFinished},
      {"AISecondaryInteractHungryTask",
       [](StepWorld& w, Nest& nest, float timeout) -> std::unique_ptr<AITask> {
         return w.scope.Resolve<AISecondaryInteractHungryTask::Factory>().Create(nest, timeout, WoodCutting, w.bush,
                                                                                 w.worker, w.task);
       },
       none, none, nestFinished},
  };
}

struct TimedWorkFixture : ::testing::Test, StepWorld {
  Journal nestJournal;
  Nest& nest = engine.GetWorld().Create("Nest").Add<Nest>(nestJournal);

  TimedWorkFixture() {
    AIInteractTask::BindFactory(scope, time);
    AISecondaryInteractTask::BindFactory(scope, time);
    AIInteractHungryTask::BindFactory(scope, time);
    AISecondaryInteractHungryTask::BindFactory(scope, time);
    time.Delta = 0.25f;
  }
  AITask& Push(const Kind& kind, float timeout) {
    auto step = kind.Make(*this, nest, timeout);
    AITask& ref = *step;
    queue.PushTask(std::move(step));
    return ref;
  }
};

using AIInteractTaskTests = TimedWorkFixture;

// 3 s of work at 1.5: 0.375 s of work a 0.25 s frame, so the work is at exactly 0 after eight frames
// (2 s) and done in the ninth, the first by whose end more than 2 s have passed.
TEST_F(AIInteractTaskTests, LastsTheTimeoutOverTheTaskMultiplier) {
  for (const Kind& kind : Kinds()) {
    SCOPED_TRACE(kind.Name);
    StepWorld::journal.Take();
    worker.InteractMultiplier = 1.5f;
    AITask& step = Push(kind, 3);
    EXPECT_FLOAT_EQ(step.LastTime(), 3) << "before it starts the multiplier is 1";
    Frames(1);
    EXPECT_FLOAT_EQ(step.LastTime(), 1.75f);
    Frames(7);
    EXPECT_FLOAT_EQ(step.LastTime(), 0);
    EXPECT_EQ(queue.GetTaskCount(), 1);
    Frames(1);
    EXPECT_EQ(queue.GetTaskCount(), 0);
  }
}

// Half-way (1.5 s of work left, 1 s at 1.5) the worker's speed triples: the second left becomes half
// a second at once, and the work ends two frames sooner than it would have.
TEST_F(AIInteractTaskTests, ASpeedChangeRetimesTheRestAtOnce) {
  for (const Kind& kind : Kinds()) {
    SCOPED_TRACE(kind.Name);
    worker.InteractMultiplier = 1.5f;
    AITask& step = Push(kind, 3);
    Frames(4);
    EXPECT_FLOAT_EQ(step.LastTime(), 1);
    worker.InteractMultiplier = 3;
    bus.Fire(SpeedInteractUpdatedSignal{&worker, 3});
    EXPECT_FLOAT_EQ(step.LastTime(), 0.5f);
    Frames(2);
    EXPECT_EQ(queue.GetTaskCount(), 1) << "the work is at exactly 0, not yet below";
    Frames(1);
    EXPECT_EQ(queue.GetTaskCount(), 0);
  }
}

// The worker turns from where it stands (1, 0) to the bush (3, 4) and plays the work animation; only
// the primary worker tells the object it started.
TEST_F(AIInteractTaskTests, StartFacesTheObjectAndPlaysTheWorkAnimation) {
  for (const Kind& kind : Kinds()) {
    SCOPED_TRACE(kind.Name);
    StepWorld::journal.Take();
    worker.Animation.Direction = {};
    Push(kind, 3);
    Frames(1);
    Lines start = {"animation.Working", "animation.Interact(2)"};
    if (!kind.RanOut.empty()) start.push_back("object.Started");
    EXPECT_EQ(Take(""), start);
    EXPECT_EQ(worker.Animation.Direction, (Engine::Vec2{2, 4}));
    queue.Reset();
  }
}

// The object hears the finish or the cancellation, once, never both; further workers never reach it;
// a hunger provider that is an object hears the end either way. The worker stands again after, and
// a speed change after the end reaches no step.
TEST_F(AIInteractTaskTests, EndsTellTheObjectExactlyOnce) {
  for (const Kind& kind : Kinds()) {
    for (const bool reset : {false, true}) {
      SCOPED_TRACE(std::string(kind.Name) + (reset ? ", reset half-way" : ", ran out"));
      StepWorld::journal.Take();
      nestJournal.Take();
      Push(kind, 1);
      Frames(2);
      if (reset) queue.Reset();
      else Frames(3);
      ASSERT_EQ(queue.GetTaskCount(), 0);
      queue.Reset();
      bus.Fire(SpeedInteractUpdatedSignal{&worker, 2});
      EXPECT_EQ(Take("object."), reset ? kind.Reset : kind.RanOut);
      EXPECT_EQ(nestJournal.Take(), kind.NestHears);
      EXPECT_EQ(worker.Animation.State, EAIAnimationState::Staying);
    }
  }
}

}  // namespace
}  // namespace WorkersTest
