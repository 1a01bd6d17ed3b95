/*
 * Runs coroutines on the engine's scheduler and checks in which frame they resume and what ends
 * them early. A routine runs up to its first wait inside Start, and later steps of the fixture
 * carry it on. It can end by finishing, by failing, by Stop, by its host being deactivated or by
 * the engine's teardown. The routines write to locals of the test through references, so those
 * locals must live as long as the coroutine frame does.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineFixture.h"
#include "platform/core/GameObject.h"
#include "platform/core/Routine.h"
#include "platform/core/World.h"

using namespace Engine;

namespace {
// Has no behaviour of its own: it gives a routine a component to be tied to.
struct Host : Component {};

Routine Drops(std::vector<std::string>& log, const ITime& time) {
  log.push_back("first@" + std::to_string(time.FrameCount()));
  co_await NextFrame{};
  log.push_back("second@" + std::to_string(time.FrameCount()));
  // One millisecond is far shorter than the 0.1 s frame, yet the wait still costs a whole frame:
  // it begins in frame 2 and ends in frame 3.
  co_await Seconds{0.001f};
  log.push_back("third@" + std::to_string(time.FrameCount()));
}

// Leaves resumedAt untouched until the wait is over, so a caller's -1 still standing means the
// routine never resumed.
Routine WaitSeconds(int& resumedAt, const ITime& time, float s) {
  co_await Seconds{s};
  resumedAt = static_cast<int>(time.FrameCount());
}
}  // namespace

TEST(Routines, FirstStepRunsInsideStartAndEachWaitIsAtLeastOneFrame) {
  EngineFixture f;
  f.Step();  // frame 1
  std::vector<std::string> log;
  auto h = f.engine->Routines().Start(Drops(log, f.engine->Time()));
  EXPECT_EQ(log, (std::vector<std::string>{"first@1"}));
  f.Step();
  f.Step();
  EXPECT_EQ(log, (std::vector<std::string>{"first@1", "second@2", "third@3"}));
  EXPECT_FALSE(f.engine->Routines().IsRunning(h));
  f.engine->Routines().Stop(h);  // finished: nothing happens
}

TEST(Routines, SecondsResumeInTheFirstFrameWhoseAccumulatedTimeReachesTheWait) {
  EngineFixture f;  // 0.1 s frames
  int at = -1;
  f.engine->Routines().Start(WaitSeconds(at, f.engine->Time(), 0.3f));
  // Two frames add up to 0.2 s, short of the 0.3 s asked for; the third frame reaches it.
  f.Step(2);
  EXPECT_EQ(at, -1);
  f.Step();
  EXPECT_EQ(at, 3);
}

TEST(Routines, StopDestroysTheFrameAndHostDeactivationStopsHostedRoutines) {
  EngineFixture f;
  auto& host = f.World().Create("h").Add<Host>();
  int at = -1;
  auto h = f.engine->Routines().Start(WaitSeconds(at, f.engine->Time(), 0.15f), &host);
  int other = -1;
  auto h2 = f.engine->Routines().Start(WaitSeconds(other, f.engine->Time(), 0.15f));
  host.GetGameObject().SetActive(false);
  EXPECT_FALSE(f.engine->Routines().IsRunning(h));
  // The stopped routine's frame is gone, so there is nothing for reactivation to resume.
  host.GetGameObject().SetActive(true);  // reactivation does not restart
  f.Step(3);
  EXPECT_EQ(at, -1);
  // The routine without a host is untouched by the deactivation: 0.15 s lies between frame 1 at
  // 0.1 s and frame 2 at 0.2 s, so it resumes in frame 2.
  EXPECT_EQ(other, 2);
  EXPECT_FALSE(f.engine->Routines().IsRunning(h2));
}

TEST(Routines, DeactivationStopsWhatAHostStillRunsAfterOthersEnded) {
  EngineFixture f;  // 0.1 s frames
  auto& host = f.World().Create("h").Add<Host>();
  auto& routines = f.engine->Routines();
  int shortAt = -1, longAt = -1, stoppedAt = -1, laterAt = -1;
  routines.Start(WaitSeconds(shortAt, f.engine->Time(), 0.05f), &host);
  auto stopped = routines.Start(WaitSeconds(stoppedAt, f.engine->Time(), 0.05f), &host);
  auto running = routines.Start(WaitSeconds(longAt, f.engine->Time(), 0.5f), &host);
  // By the deactivation below, one routine of the host has been stopped and one has finished; the
  // long one must still be found and stopped.
  routines.Stop(stopped);
  f.Step();
  EXPECT_EQ(shortAt, 1);
  host.GetGameObject().SetActive(false);
  EXPECT_FALSE(routines.IsRunning(running));
  // Every routine of the host has ended: one started now is stopped by the next deactivation too.
  host.GetGameObject().SetActive(true);
  auto later = routines.Start(WaitSeconds(laterAt, f.engine->Time(), 0.05f), &host);
  host.GetGameObject().SetActive(false);
  EXPECT_FALSE(routines.IsRunning(later));
  // Six frames make 0.6 s, past the longest wait of 0.5 s, so a routine that had wrongly survived
  // would have written its frame by now.
  f.Step(6);
  EXPECT_EQ(longAt, -1);
  EXPECT_EQ(stoppedAt, -1);
  EXPECT_EQ(laterAt, -1);
}

TEST(Routines, EndOfFrameResumesBeforeDeferredDestruction) {
  EngineFixture f;
  GameObject& o = f.World().Create("o");
  Handle<GameObject> h(&o);
  bool aliveAtEnd = false;
  // The lambda captures nothing and takes what it needs as parameters, which are kept in the
  // coroutine's frame, so the routine does not depend on the closure.
  auto routine = [](Handle<GameObject> target, bool& alive) -> Routine {
    // Runs inside Start, before the first Step. The object is only marked here and is freed at the
    // end of that frame, after EndOfFrame routines have resumed.
    target->GetWorld().Destroy(*target);
    co_await EndOfFrame{};
    alive = target.IsAlive();
  };
  f.engine->Routines().Start(routine(h, aliveAtEnd));
  f.Step();
  EXPECT_TRUE(aliveAtEnd);
  EXPECT_FALSE(h.IsAlive());
}

TEST(Routines, NestedRoutineIsAwaitedAndAFailureIsLogged) {
  EngineFixture f;
  std::vector<int> order;
  auto inner = [](std::vector<int>& o) -> Routine {
    o.push_back(1);
    co_await NextFrame{};
    o.push_back(2);
  };
  auto outer = [inner](std::vector<int>& o) -> Routine {
    co_await inner(o);
    o.push_back(3);
    throw std::runtime_error("late failure");
  };
  f.engine->Routines().Start(outer(order));
  // Start runs the outer routine into the inner one, up to the inner one's first wait, so 1 is
  // noted before any frame passes.
  EXPECT_EQ(order, (std::vector<int>{1}));
  f.Step(3);
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
  // The exception ends up in the log and does not leave Step, and the failed routine no longer
  // counts as running.
  EXPECT_TRUE(f.LogSink->Contains(LogLevel::Error, "Routine failed: late failure"));
  EXPECT_EQ(f.engine->Routines().Count(), 0u);
}

namespace {
// Notes when its frame goes, whether its host is still there then.
struct FrameEnd {
  std::vector<std::string>& Log;
  const World& Where;
  ObjectId Host;
  // Looks the host up by id because a pointer could not tell whether the object has been freed.
  ~FrameEnd() { Log.push_back(Where.Lookup(Host) ? "frame gone, host alive" : "frame gone, host freed"); }
};
// A frame that never ran its first step has no FrameEnd to note.

Routine HeldFor(std::vector<std::string>& log, const World& world, ObjectId host) {
  // Made in the first step and destroyed with the suspended frame, as the loop below never ends.
  // The note is therefore written exactly when the scheduler drops the routine.
  const FrameEnd end{log, world, host};
  for (;;) co_await NextFrame{};
}

// A service that, as it goes, stops the routine it runs and tries to start another.
struct StopsOnDestroy : Component {
  std::vector<std::string>* Log = nullptr;
  RoutineHandle Running;
  void OnDestroyed() override {
    auto& routines = GetWorld().Routines();
    // During teardown this handle belongs to a routine that has already been ended; stopping it
    // again must do no harm.
    routines.Stop(Running);
    // A refused start drops the new frame before its first step, so it adds no "frame gone" line
    // to the log.
    const RoutineHandle late = routines.Start(HeldFor(*Log, GetWorld(), GetGameObject().Id()));
    Log->push_back(late ? "started during teardown" : "refused during teardown");
    Log->push_back(routines.Count() == 0 ? "none left" : "some left");
  }
};
}  // namespace

// Teardown ends every routine while the objects still stand, keeps the scheduler until they are
// freed, and from then on starts nothing.
TEST(Routines, TeardownEndsRoutinesBeforeObjectsAndRefusesNewOnes) {
  std::vector<std::string> log;  // outlives the engine
  {
    EngineFixture f;
    auto& service = f.World().Create("Service").Add<StopsOnDestroy>();
    service.Log = &log;
    service.Running = f.engine->Routines().Start(HeldFor(log, f.World(), service.GetGameObject().Id()), &service);
    // This one has no host, so teardown must end it by itself and not through the service's
    // deactivation.
    f.engine->Routines().Start(HeldFor(log, f.World(), service.GetGameObject().Id()));
    f.Step(2);
    EXPECT_TRUE(log.empty());
  }
  // Both frames go first, while the service can still be looked up; only then does its OnDestroyed
  // write the last two lines.
  EXPECT_EQ(log, (std::vector<std::string>{"frame gone, host alive", "frame gone, host alive",
                                           "refused during teardown", "none left"}));
}
