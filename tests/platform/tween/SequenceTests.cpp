/*
 * Checks how a sequence places tweens, intervals and callbacks on one timeline and plays them as
 * one tween. The tests build a sequence over dials, call Step to move the headless engine on by
 * 0.1 s frames, then compare dial values, counters and the shared Events log. The first step of a
 * sequence advances it by zero, so n steps put it at (n - 1) * 0.1 s; the step counts in the tests
 * rest on this. A timeline has to be built before that first step, since what is appended later is
 * ignored.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TweenFixture.h"

using Tween::LoopType;
using Tween::Sequence;
using Tween::TweenHandle;

namespace {

// GoogleTest makes a new fixture object for each test, so frame count, tween system and Events
// start afresh every time.
class Sequences : public ::testing::Test, public TweenFixture {
 protected:
  // "name@frame" for every callback, frames counted from 1.
  std::function<void()> Mark(std::string name) {
    // The name is copied into the callback, while the frame number is read when it fires, not when
    // it is made.
    return [this, name] { Events.push_back(name + "@" + std::to_string(engine->Time().FrameCount())); };
  }
  std::vector<std::string> Events;
};

TEST_F(Sequences, CallbacksFireWhenTheTimePassesThemAndTheOneAtZeroOnTheFirstStep) {
  auto& dial = MakeDial(0);
  auto& marker = World().Create("marker");
  auto seq = Tweens.CreateSequence();
  seq.InsertCallback(0, Mark("attach"));
  // An instant move at 0 lands in the first step, between the callbacks around it.
  seq.Append(Tween::ToVec3(Tweens, marker, &Engine::GameObject::LocalPosition,
                           &Engine::GameObject::SetLocalPosition, Engine::Vec3{0, 15, 0}, 0)
                 .OnComplete([&] { Events.push_back(marker.LocalPosition().y == 15 ? "moved" : "not moved"); }));
  seq.AppendCallback(Mark("show"));
  seq.Append(Linear(dial, 1, 0.5f));
  // Inserting inside the timeline leaves its end alone, so the callback appended next still lands
  // at 0.5 s, which is the sixth frame.
  seq.InsertCallback(0.25f, Mark("quarter"));
  seq.AppendCallback(Mark("end"));
  seq.OnComplete(Mark("complete"));

  Step();
  EXPECT_EQ(Events, (std::vector<std::string>{"attach@1", "moved", "show@1"}));
  Step(2);
  EXPECT_EQ(Events.size(), 3u);
  Step();  // 0.3 s
  EXPECT_EQ(Events.back(), "quarter@4");
  EXPECT_NEAR(dial.Value, 0.6f, 1e-5);
  Step(2);
  EXPECT_EQ(Events, (std::vector<std::string>{"attach@1", "moved", "show@1", "quarter@4", "end@6", "complete@6"}));
  EXPECT_EQ(dial.Value, 1.0f);
  EXPECT_FALSE(seq.IsActive());
}

TEST_F(Sequences, AppendJoinInsertAndIntervalsPlaceTweensOnOneTimeline) {
  auto& a = MakeDial(0);
  auto& b = MakeDial(0);
  auto& d = MakeDial(0);
  auto seq = Tweens.CreateSequence();
  seq.Append(Linear(a, 1, 0.4f))           // a: 0 .. 0.4
      .Join(Linear(b, 1, 0.2f))            // b: 0 .. 0.2
      .AppendInterval(0.2f)                // nothing: 0.4 .. 0.6
      .Append(Linear(a, 0, 0.2f))          // a again, from where it stands then: 0.6 .. 0.8
      .Insert(0.1f, Linear(d, 1, 0.1f).SetDelay(0.1f));  // its delay moves it: 0.2 .. 0.3
  int completes = 0;
  seq.OnComplete([&] { ++completes; });

  Step(3);  // 0.2 s
  EXPECT_NEAR(a.Value, 0.5f, 1e-5);
  EXPECT_EQ(b.Value, 1.0f);
  // The insert point 0.1 plus the delay 0.1 makes d start at 0.2, so at this moment it still has
  // its start value.
  EXPECT_EQ(d.Value, 0.0f);
  Step(4);  // 0.6 s: the second tween of a starts from where the first one left it
  EXPECT_NEAR(a.Value, 1.0f, 1e-5);
  EXPECT_EQ(d.Value, 1.0f);
  Step();
  EXPECT_NEAR(a.Value, 0.5f, 1e-5);
  EXPECT_EQ(completes, 0);
  Step();
  EXPECT_EQ(a.Value, 0.0f);
  EXPECT_EQ(completes, 1);
}

TEST_F(Sequences, RestartLoopsRunTheirCallbacksEveryCycle) {
  auto& dial = MakeDial(0);
  int atZero = 0;
  int atEnd = 0;
  int completes = 0;
  auto seq = Tweens.CreateSequence();
  // Cycles of 0.25 s against 0.1 s frames: the wraps fall between frames.
  seq.InsertCallback(0, [&] { ++atZero; }).Append(Linear(dial, 1, 0.25f)).AppendCallback([&] { ++atEnd; });
  seq.SetLoops(3).OnComplete([&] { ++completes; });
  // The first wrap lies at 0.25 s, so this step fires the end callback of cycle one and the zero
  // callback of cycle two. The dial is at 0.05 / 0.25 = 0.2.
  Step(1 + 3);  // 0.3 s: 0.05 into the second cycle, back from the start
  EXPECT_EQ(atZero, 2);
  EXPECT_EQ(atEnd, 1);
  EXPECT_NEAR(dial.Value, 0.2f, 1e-5);
  Step(4);  // 0.7 s
  EXPECT_EQ(completes, 0);
  // Three cycles end at 0.75 s, between two frames; the dial must still land exactly on its end
  // value.
  Step();  // 0.8 s: past the end
  EXPECT_EQ(atZero, 3);
  EXPECT_EQ(atEnd, 3);
  EXPECT_EQ(completes, 1);
  EXPECT_EQ(dial.Value, 1.0f);
}

TEST_F(Sequences, AYoyoSequenceGoesBackThroughItsCallbacks) {
  auto& dial = MakeDial(0);
  int atZero = 0;
  int atEnd = 0;
  auto seq = Tweens.CreateSequence();
  seq.InsertCallback(0, [&] { ++atZero; }).Append(Linear(dial, 1, 0.3f)).AppendCallback([&] { ++atEnd; });
  seq.SetLoops(2, LoopType::Yoyo);
  // The end callback sits on the turning point and counts once there, not once up and once down.
  // The zero callback fires again when the way back reaches 0.
  Step(1 + 4);  // 0.4 s: back at 0.2
  EXPECT_NEAR(dial.Value, 2.0f / 3.0f, 1e-5);
  EXPECT_EQ(atZero, 1);
  EXPECT_EQ(atEnd, 1);
  Step(2);
  EXPECT_EQ(dial.Value, 0.0f);
  EXPECT_EQ(atZero, 2);
  EXPECT_EQ(atEnd, 1);
  EXPECT_FALSE(seq.IsActive());
}

TEST_F(Sequences, AnEndlessSequenceRunsUntilCompletedAtTheEndOfItsCycle) {
  auto& dial = MakeDial(0);
  int atZero = 0;
  int atEnd = 0;
  int completes = 0;
  auto seq = Tweens.CreateSequence();
  // The flash of a highlight: up, then down, for ever.
  seq.Append(Linear(dial, 0.35f, 0.5f)).Append(Linear(dial, 0, 0.5f));
  seq.InsertCallback(0, [&] { ++atZero; }).AppendCallback([&] { ++atEnd; });
  seq.SetLoops(-1).OnComplete([&] { ++completes; });
  // Ten full cycles of 1 s and 0.2 s of the eleventh: the zero callback has run 11 times, the end
  // callback 10. The dial is 0.2 / 0.5 = 0.4 of the way up.
  Step(1 + 102);  // 10.2 s
  EXPECT_EQ(completes, 0);
  EXPECT_EQ(atZero, 11);
  EXPECT_EQ(atEnd, 10);
  EXPECT_NEAR(dial.Value, 0.35f * 0.4f, 1e-5);
  // An endless sequence has no last cycle, so completing it plays out the current one: down to 0,
  // through the end callback, then OnComplete.
  seq.Complete(true);
  EXPECT_EQ(dial.Value, 0.0f);
  EXPECT_EQ(atEnd, 11);
  EXPECT_EQ(completes, 1);
}

TEST_F(Sequences, ACallbackMayKillOrCompleteItsOwnSequence) {
  struct Case {
    std::string Name;
    std::function<void(const Sequence&)> Act;
    float Value;
    std::vector<std::string> Events;
  };
  // Kill leaves the dial at 0.2 / 0.5 = 0.4 and drops the callback due at the same time.
  // Complete(false) jumps to the end without further callbacks, not even OnKill. Complete(true)
  // runs the remaining ones in timeline order first.
  const std::vector<Case> cases = {
      {"kill", [](const Sequence& s) { s.Kill(); }, 0.4f, {"act", "kill"}},
      {"complete without callbacks", [](const Sequence& s) { s.Complete(false); }, 1.0f, {"act"}},
      {"complete with callbacks", [](const Sequence& s) { s.Complete(true); }, 1.0f,
       {"act", "same time", "end", "complete", "kill"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    Events.clear();
    auto& dial = MakeDial(0);
    auto seq = Tweens.CreateSequence();
    seq.Append(Linear(dial, 1, 0.5f));
    // The callback holds its own copy of the handle, so it can act on the sequence that is running
    // it.
    seq.InsertCallback(0.2f, [this, seq, act = c.Act] {
      Events.push_back("act");
      act(seq);
    });
    seq.InsertCallback(0.2f, [this] { Events.push_back("same time"); });
    seq.AppendCallback([this] { Events.push_back("end"); });
    seq.OnComplete([this] { Events.push_back("complete"); }).OnKill([this] { Events.push_back("kill"); });
    Step(3);
    EXPECT_FALSE(seq.IsActive());
    EXPECT_NEAR(dial.Value, c.Value, 1e-5);
    // Goes past the 0.5 s end, so a callback that was merely postponed would show up in Events.
    Step(5);
    EXPECT_EQ(Events, c.Events);
  }
}

TEST_F(Sequences, ACompleteAskedDuringACompletionChangesNothing) {
  auto& a = MakeDial(0);
  auto& b = MakeDial(0);
  auto seq = Tweens.CreateSequence();
  seq.Append(Linear(a, 1, 0.5f));
  seq.AppendCallback([this, seq] {
    Events.push_back("middle");
    // This runs inside the Complete(true) below. If it took effect, the outer completion would
    // lose its OnComplete call.
    seq.Complete(false);
  });
  seq.Append(Linear(b, 1, 0.5f));
  seq.OnComplete([this] { Events.push_back("complete"); });
  Step(2);
  seq.Complete(true);
  EXPECT_EQ(a.Value, 1.0f);
  EXPECT_EQ(b.Value, 1.0f);
  EXPECT_EQ(Events, (std::vector<std::string>{"middle", "complete"}));
}

TEST_F(Sequences, ADestroyedNestedTargetKillsTheSequenceSilently) {
  Probe probe;
  auto& dial = MakeDial(0, &probe);
  auto seq = Tweens.CreateSequence();
  seq.Append(Linear(dial, 1, 0.5f)).AppendCallback(Mark("end"));
  seq.OnComplete(Mark("complete")).OnKill(Mark("kill"));
  Step(2);
  World().Destroy(dial.GetGameObject());
  Step();
  // The object was freed at the end of the previous frame, so from here on the count must stand
  // still.
  int writes = probe.Writes;
  Step(6);
  EXPECT_FALSE(seq.IsActive());
  EXPECT_EQ(probe.Writes, writes);
  EXPECT_TRUE(Events.empty());
}

TEST_F(Sequences, NestedTweensBelongToTheSequence) {
  auto& dial = MakeDial(0);
  auto& loose = MakeDial(0);
  auto stepped = Linear(loose, 1, 0.3f);
  Step();  // stepped once: it can no longer join a sequence

  auto nested = Linear(dial, 1, 0.3f);
  auto seq = Tweens.CreateSequence();
  // The second append is refused, so stepped goes on as a tween of its own.
  seq.Append(nested).Append(stepped);
  EXPECT_EQ(Tweens.ActiveCount(), 2u);  // the sequence and the loose tween
  // A nested tween is driven by its sequence; its own handle can neither kill nor pause it.
  nested.Kill();
  nested.Pause();
  EXPECT_TRUE(nested.IsActive());
  Step();
  // If this were accepted, the sequence would still be active at the checks below, which come 0.3
  // s after its first step.
  seq.AppendInterval(5);  // after its first step: ignored
  Step(3);
  EXPECT_EQ(dial.Value, 1.0f);
  EXPECT_EQ(loose.Value, 1.0f);
  EXPECT_FALSE(stepped.IsActive());
  EXPECT_FALSE(seq.IsActive());
  EXPECT_FALSE(nested.IsActive());
  EXPECT_FALSE(Tweens.IsTweening(dial));
}

}  // namespace
