/*
 * Checks the rules of single tweens and delayed calls: when the start is read, how they end, which
 * callbacks run, and how delays, loops, pauses and lost targets behave. The tests make a tween on
 * a dial, attach counters through Count, move the engine with Step and compare value, counters and
 * handle state. A tween's first step reads the start and advances by zero, so a tween of 1 s needs
 * 11 steps of 0.1 s. A tween can end by itself, through its handle or through its target, and the
 * handle stays usable as a harmless no-op afterwards.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "TweenFixture.h"

using Tween::Ease;
using Tween::LoopType;
using Tween::TweenHandle;

namespace {

// Tells a completion from a kill; a tween that runs out by itself adds one to both.
struct Counts {
  int Completes = 0;
  int Kills = 0;
};

// The callbacks refer to counts, so it must outlive the tween or the tween must have ended before
// counts goes out of scope.
void Count(const TweenHandle& tween, Counts& counts) {
  tween.OnComplete([&counts] { ++counts.Completes; }).OnKill([&counts] { ++counts.Kills; });
}

class TweenRules : public ::testing::Test, public TweenFixture {};

TEST_F(TweenRules, StartIsReadAtTheFirstStepWhichAdvancesByZero) {
  Probe probe;
  auto& dial = MakeDial(0, &probe);
  Counts counts;
  auto tween = Linear(dial, 1, 1);
  Count(tween, counts);
  dial.Value = 0.5f;  // after creation, before the first step: this is the start

  Step();
  EXPECT_FLOAT_EQ(dial.Value, 0.5f);
  // The zero advance still writes: the start value goes through the setter once.
  EXPECT_EQ(probe.Writes, 1);
  Step();
  // A tenth of the way from 0.5 to 1 is 0.55. Had the start been read at creation, this would be
  // 0.1.
  EXPECT_NEAR(dial.Value, 0.55f, 1e-5);

  Step(8);  // 0.9 s after the first step
  EXPECT_NEAR(dial.Value, 0.95f, 1e-5);
  EXPECT_TRUE(tween.IsActive());
  EXPECT_EQ(counts.Completes, 0);

  Step();
  EXPECT_EQ(dial.Value, 1.0f);
  EXPECT_FALSE(tween.IsActive());
  EXPECT_EQ(counts.Completes, 1);
  EXPECT_EQ(counts.Kills, 1);
  // Further frames must not complete an ended tween a second time.
  Step(3);
  EXPECT_EQ(counts.Completes, 1);
}

TEST_F(TweenRules, ATweenMadeDuringTheTweenPhaseStartsInTheNextFrame) {
  auto& first = MakeDial(0);
  auto& second = MakeDial(0);
  Probe probe;
  auto& made = MakeDial(0.25f, &probe);
  Counts firstCounts;
  Counts secondCounts;
  TweenHandle started;
  auto a = Linear(first, 1, 0.2f);
  auto b = Linear(second, 1, 1);
  Count(b, secondCounts);
  a.OnComplete([&] {
    ++firstCounts.Completes;
    // b was made after a, so a's completion comes before b's turn in the same frame.
    b.Kill();     // later in this frame's walk: it must not move any more
    a.Kill();     // already ended: nothing
    // Made in the middle of the walk, the tween must wait for the next frame; the write count of 0
    // below proves that it was not stepped yet.
    started = Linear(made, 1, 0.5f);
  });
  a.OnKill([&] { ++firstCounts.Kills; });

  Step(2);
  float secondBefore = second.Value;
  Step();  // a completes here
  EXPECT_EQ(firstCounts.Completes, 1);
  EXPECT_EQ(firstCounts.Kills, 1);
  EXPECT_EQ(second.Value, secondBefore);
  EXPECT_FALSE(b.IsActive());
  EXPECT_EQ(secondCounts.Kills, 1);
  EXPECT_EQ(secondCounts.Completes, 0);
  EXPECT_TRUE(started.IsActive());
  EXPECT_EQ(probe.Writes, 0);

  Step();  // the new tween's first step: start read, no advance
  EXPECT_EQ(probe.Writes, 1);
  EXPECT_FLOAT_EQ(made.Value, 0.25f);
  // 0.1 s of 0.5 s is a fifth of the way from 0.25 to 1, which gives 0.4.
  Step();
  EXPECT_NEAR(made.Value, 0.25f + 0.75f * 0.2f, 1e-5);
}

// One way to end a running tween and what it must leave behind. AtEnd means the dial jumps to its
// end value instead of staying where it was.
struct EndCase {
  std::string Name;
  std::function<void(TweenFixture&, Dial&, const TweenHandle&)> End;
  bool AtEnd;
  int Completes;
  int Kills;
};

TEST_F(TweenRules, KillDoesNotCompleteUnlessAsked) {
  // The per-target calls must match the calls on the handle and also return how many tweens they
  // ended. Complete without callbacks suppresses OnKill as well as OnComplete, hence its two
  // zeros.
  const std::vector<EndCase> cases = {
      {"Kill", [](TweenFixture&, Dial&, const TweenHandle& t) { t.Kill(); }, false, 0, 1},
      {"Kill(complete)", [](TweenFixture&, Dial&, const TweenHandle& t) { t.Kill(true); }, true, 1, 1},
      {"Complete(with callbacks)", [](TweenFixture&, Dial&, const TweenHandle& t) { t.Complete(true); }, true, 1, 1},
      {"Complete(without callbacks)", [](TweenFixture&, Dial&, const TweenHandle& t) { t.Complete(false); }, true, 0,
       0},
      {"Kill(target)", [](TweenFixture& f, Dial& d, const TweenHandle&) { EXPECT_EQ(f.Tweens.Kill(d), 1); }, false, 0,
       1},
      {"Kill(target, complete)",
       [](TweenFixture& f, Dial& d, const TweenHandle&) { EXPECT_EQ(f.Tweens.Kill(d, true), 1); }, true, 1, 1},
      {"Complete(target, with callbacks)",
       [](TweenFixture& f, Dial& d, const TweenHandle&) { EXPECT_EQ(f.Tweens.Complete(d, true), 1); }, true, 1, 1},
      {"Complete(target, without callbacks)",
       [](TweenFixture& f, Dial& d, const TweenHandle&) { EXPECT_EQ(f.Tweens.Complete(d, false), 1); }, true, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    auto& dial = MakeDial(0);
    Counts counts;
    auto tween = Linear(dial, 1, 1);
    Count(tween, counts);
    Step(5);  // 0.4 s in
    c.End(*this, dial, tween);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_FALSE(Tweens.IsTweening(dial));
    if (c.AtEnd)
      EXPECT_EQ(dial.Value, 1.0f);
    else
      EXPECT_NEAR(dial.Value, 0.4f, 1e-5);
    EXPECT_EQ(counts.Completes, c.Completes);
    EXPECT_EQ(counts.Kills, c.Kills);
    // 7 lies outside the tween's range, so a late write by the ended tween would be seen. The
    // calls on the dead handle must not add to the counters either.
    dial.Value = 7;
    Step(3);
    tween.Kill();
    tween.Complete(true);
    EXPECT_EQ(dial.Value, 7.0f);
    EXPECT_EQ(counts.Completes, c.Completes);
    EXPECT_EQ(counts.Kills, c.Kills);
  }
}

TEST_F(TweenRules, PerTargetCallsTouchOnlyThatTargetsTweens) {
  auto& a = MakeDial(0);
  auto& b = MakeDial(0);
  Counts countsA;
  Counts countsB;
  // The handle is dropped at once; the tween system keeps the tween running without it.
  Count(Linear(a, 1, 1), countsA);
  Count(Tween::ToFloat(Tweens, a, &Dial::GetValue, &Dial::SetValue, 5, 2), countsA);
  auto onB = Linear(b, 1, 1);
  Count(onB, countsB);
  Step(3);
  EXPECT_TRUE(Tweens.IsTweening(a));
  EXPECT_TRUE(Tweens.IsTweening(b));

  float aBefore = a.Value;
  // Two tweens share this target and one call ends both. The return value counts tweens, not
  // targets.
  EXPECT_EQ(Tweens.Kill(a), 2);
  EXPECT_FALSE(Tweens.IsTweening(a));
  EXPECT_EQ(countsA.Kills, 2);
  EXPECT_EQ(countsA.Completes, 0);
  Step();
  EXPECT_EQ(a.Value, aBefore);
  EXPECT_NEAR(b.Value, 0.3f, 1e-5);
  EXPECT_TRUE(onB.IsPlaying());

  EXPECT_EQ(Tweens.Complete(b, true), 1);
  EXPECT_EQ(b.Value, 1.0f);
  EXPECT_EQ(countsB.Completes, 1);
  // Completing b has already ended its tween, so nothing is left to kill.
  EXPECT_EQ(Tweens.Kill(b), 0);
  EXPECT_EQ(Tweens.ActiveCount(), 0u);
}

TEST_F(TweenRules, ADestroyedTargetKillsItsTweenSilently) {
  Probe probe;
  auto& dial = MakeDial(0, &probe);
  Counts counts;
  auto running = Linear(dial, 1, 1);
  Count(running, counts);
  auto paused = Linear(dial, 1, 1);
  Count(paused, counts);
  // Paused before its first step, so the writes counted below come from the running tween alone.
  paused.Pause();
  auto call = Tweens.DelayedCall(0.5f, [&counts] { ++counts.Completes; });
  // Binds the call to the dial, so it dies with it. Otherwise it would fire at 0.5 s, within the
  // steps below, and raise Completes.
  call.SetTarget(&dial);
  Step(3);
  int writes = probe.Writes;

  World().Destroy(dial.GetGameObject());
  Step();  // the object lives until the end of this frame, and its tween still moves it
  EXPECT_EQ(probe.Writes, writes + 1);
  EXPECT_TRUE(running.IsActive());

  // Freed now: any call into it would be a use after free, which the sanitizer build would report.
  paused.Complete(true);
  EXPECT_FALSE(paused.IsActive());
  Step(10);
  EXPECT_FALSE(running.IsActive());
  EXPECT_FALSE(call.IsActive());
  EXPECT_EQ(probe.Writes, writes + 1);
  EXPECT_EQ(counts.Completes, 0);
  EXPECT_EQ(counts.Kills, 0);
}

TEST_F(TweenRules, ZeroDurationAppliesItsEndOnItsFirstStepOrAfterItsDelay) {
  auto& now = MakeDial(0);
  auto& later = MakeDial(0);
  Counts counts;
  Count(Tween::ToFloat(Tweens, now, &Dial::GetValue, &Dial::SetValue, 3, 0), counts);
  // Without a duration the delay alone decides: 0.2 s have passed at the third step, and until
  // then the target is left untouched.
  Tween::ToFloat(Tweens, later, &Dial::GetValue, &Dial::SetValue, 3, 0).SetDelay(0.2f);
  Step();
  EXPECT_EQ(now.Value, 3.0f);
  EXPECT_EQ(counts.Completes, 1);
  EXPECT_EQ(later.Value, 0.0f);
  Step();
  EXPECT_EQ(later.Value, 0.0f);
  Step();
  EXPECT_EQ(later.Value, 3.0f);
  EXPECT_EQ(Tweens.ActiveCount(), 0u);
}

TEST_F(TweenRules, ADelayHoldsTheTweenBeforeItMoves) {
  Probe probe;
  auto& dial = MakeDial(0, &probe);
  Counts counts;
  auto tween = Linear(dial, 1, 1);
  tween.SetDelay(0.3f);
  Count(tween, counts);
  Step(3);  // 0.2 s of the delay
  // The setter is not called at all during the delay, not even with the start value.
  EXPECT_EQ(probe.Writes, 0);
  Step();  // delay over: at the start
  EXPECT_EQ(dial.Value, 0.0f);
  Step();
  EXPECT_NEAR(dial.Value, 0.1f, 1e-5);
  Step(8);
  EXPECT_EQ(counts.Completes, 0);
  Step();  // 1.3 s
  EXPECT_EQ(counts.Completes, 1);
  EXPECT_EQ(dial.Value, 1.0f);
}

struct LoopCase {
  int Loops;
  LoopType Type;
  int Steps;  // after the first
  float Expected;
};

// One cycle is ten steps. Yoyo after 12 steps is 0.2 into the way back, so 0.8. Two yoyo cycles
// end at 0, three end at 1. The endless yoyo at 35 steps is half way through its fourth cycle,
// which runs backwards.
TEST_F(TweenRules, LoopsRestartOrYoyo) {
  const std::vector<LoopCase> cases = {
      {2, LoopType::Yoyo, 5, 0.5f},    {2, LoopType::Yoyo, 12, 0.8f},   {2, LoopType::Yoyo, 15, 0.5f},
      {2, LoopType::Yoyo, 20, 0.0f},   {3, LoopType::Yoyo, 30, 1.0f},   {3, LoopType::Restart, 25, 0.5f},
      {3, LoopType::Restart, 30, 1.0f}, {-1, LoopType::Yoyo, 35, 0.5f}, {-1, LoopType::Restart, 1005, 0.5f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.Loops << (c.Type == LoopType::Yoyo ? " yoyo" : " restart") << " after "
                                      << c.Steps);
    auto& dial = MakeDial(0);
    Counts counts;
    auto tween = Linear(dial, 1, 1);
    tween.SetLoops(c.Loops, c.Type);
    Count(tween, counts);
    Step(1 + c.Steps);
    EXPECT_NEAR(dial.Value, c.Expected, 1e-4);
    // The check for positive Loops keeps endless tweens out; with -1 the product is -10 and any
    // step count would pass for finished.
    bool finished = c.Loops > 0 && c.Steps >= 10 * c.Loops;
    EXPECT_EQ(tween.IsActive(), !finished);
    EXPECT_EQ(counts.Completes, finished ? 1 : 0);
    // Ends the tweens still running while counts is alive, as their callbacks refer to it. On a
    // finished tween it does nothing.
    tween.Kill();
  }
}

TEST_F(TweenRules, AnEndlessLoopNeverCompletesByItselfButCompleteEndsItsCycle) {
  auto& dial = MakeDial(0);
  Counts counts;
  auto tween = Linear(dial, 1, 1);
  tween.SetLoops(-1, LoopType::Yoyo);
  Count(tween, counts);
  // 20 s are 20 full cycles, an even number, so the next cycle runs forward and ends at 1.
  Step(1 + 200);
  EXPECT_EQ(counts.Completes, 0);
  EXPECT_TRUE(tween.IsPlaying());
  Step(5);  // half way through a forward cycle
  tween.Complete(true);
  EXPECT_EQ(dial.Value, 1.0f);
  EXPECT_EQ(counts.Completes, 1);
  EXPECT_EQ(counts.Kills, 1);
}

TEST_F(TweenRules, CompletingAYoyoEndsWhereItsLastCycleEnds) {
  auto& even = MakeDial(0);
  auto& odd = MakeDial(0);
  Linear(even, 1, 1).SetLoops(2, LoopType::Yoyo);
  Linear(odd, 1, 1).SetLoops(3, LoopType::Yoyo);
  // Both are still in their first cycle, at 0.3. Complete goes to the end of the last cycle rather
  // than the current one: back at 0 after two, up at 1 after three.
  Step(4);
  EXPECT_EQ(Tweens.Complete(even, false), 1);
  EXPECT_EQ(Tweens.Complete(odd, false), 1);
  EXPECT_EQ(even.Value, 0.0f);
  EXPECT_EQ(odd.Value, 1.0f);
}

TEST_F(TweenRules, OnlyAnExplicitPauseStopsATween) {
  auto& dial = MakeDial(0);
  auto tween = Linear(dial, 1, 1);
  Step(4);
  tween.Pause();
  EXPECT_TRUE(tween.IsActive());
  EXPECT_FALSE(tween.IsPlaying());
  // The paused second does not count: 0.3 s before the pause and 0.7 s after it make up the full
  // duration.
  Step(10);
  EXPECT_NEAR(dial.Value, 0.3f, 1e-5);
  tween.Play();
  Step(6);
  EXPECT_TRUE(tween.IsActive());
  Step();
  EXPECT_FALSE(tween.IsActive());
  EXPECT_EQ(dial.Value, 1.0f);

  // Paused before its first step, it reads its start when it first runs.
  auto held = Linear(dial, 2, 1);
  held.Pause();
  Step(3);
  dial.Value = 1.5f;
  held.Play();
  // Half way from 1.5 to 2. Had the start been read at creation or during the pause, it would be 1
  // and the result 1.5.
  Step(6);
  EXPECT_NEAR(dial.Value, 1.75f, 1e-5);
}

TEST_F(TweenRules, AStaleHandleDoesNothingEvenWhenItsSlotIsReused) {
  auto& dial = MakeDial(0);
  // With zero duration it ends on its first step, which leaves a stale handle while the dial
  // stands at 1.
  auto old = Linear(dial, 1, 0);
  Step();
  EXPECT_FALSE(old.IsActive());

  Counts counts;
  auto fresh = Linear(dial, 0, 1);
  Count(fresh, counts);
  bool oldCalled = false;
  old.Kill();
  old.Complete(true);
  old.Pause();
  // If one of these settings reached the fresh tween, it could not complete within the 11 steps
  // below.
  old.SetDelay(5).SetLoops(-1).OnComplete([&] { oldCalled = true; });
  EXPECT_FALSE(old.IsActive());
  EXPECT_FALSE(old == fresh);
  EXPECT_TRUE(fresh.IsPlaying());

  // A handle that was never given a tween accepts the same calls and does nothing.
  TweenHandle none;
  none.Kill();
  none.Complete(false);
  none.Pause();
  EXPECT_FALSE(none.IsActive());

  Step(11);
  EXPECT_EQ(counts.Completes, 1);
  EXPECT_FALSE(oldCalled);
  EXPECT_EQ(dial.Value, 0.0f);
}

TEST_F(TweenRules, ARealTimeDelayedCallIgnoresScaledTime) {
  Clock->SetFrameDelta(1.0);  // frame time is clamped to 1/3 s, real time moves a full second a frame
  int realFiredAt = 0;
  int scaledFiredAt = 0;
  // The callbacks read this loop counter by reference, so it is declared outside the loop. A
  // result of 0 would mean that the call did not fire.
  int frame = 0;
  Tweens.DelayedCall(2, [&] { realFiredAt = frame; }, true);
  Tweens.DelayedCall(2, [&] { scaledFiredAt = frame; });
  auto dropped = Tweens.DelayedCall(0.5f, [&] { FAIL() << "a killed delayed call must not call"; }, true);
  dropped.Kill();
  for (frame = 1; frame <= 8; ++frame) Step();
  // The first step counts as zero. Real time then gains 1 s a frame and reaches 2 s in frame 3;
  // scaled time gains 1/3 s a frame and needs six more frames, so frame 7.
  EXPECT_EQ(realFiredAt, 3);
  EXPECT_EQ(scaledFiredAt, 7);
}

TEST_F(TweenRules, DefaultEaseIsOutQuadAndSettable) {
  auto& outQuad = MakeDial(0);
  auto& linear = MakeDial(0);
  EXPECT_EQ(Tweens.DefaultEase(), Ease::OutQuad);
  Tween::ToFloat(Tweens, outQuad, &Dial::GetValue, &Dial::SetValue, 1, 1);
  // Changing the default leaves the tween made above alone, although it has not been stepped yet.
  Tweens.SetDefaultEase(Ease::Linear);
  Tween::ToFloat(Tweens, linear, &Dial::GetValue, &Dial::SetValue, 1, 1);
  Step(6);
  // At half time OutQuad gives 1 - 0.5 * 0.5 = 0.75.
  EXPECT_NEAR(outQuad.Value, 0.75f, 1e-5);
  EXPECT_NEAR(linear.Value, 0.5f, 1e-5);
}

// Its getter returns by value and its setter takes a const reference, so the shortcut has to
// accept that mix of signatures.
struct Tint : Engine::Component {
  Engine::Color Colour() const { return Value; }
  void SetColour(const Engine::Color& c) { Value = c; }
  Engine::Color Value;
};

TEST_F(TweenRules, VectorsAndColoursGoThroughTheTargetsAccessors) {
  auto& object = World().Create("mover");
  auto& tint = object.Add<Tint>();
  Tween::ToVec3(Tweens, object, &Engine::GameObject::LocalPosition, &Engine::GameObject::SetLocalPosition,
                Engine::Vec3{2, 4, 0}, 1)
      .SetEase(Ease::Linear);
  Tween::ToColor(Tweens, tint, &Tint::Colour, &Tint::SetColour, Engine::Color{0, 0.5f, 1, 0}, 1)
      .SetEase(Ease::Linear);
  EXPECT_TRUE(Tweens.IsTweening(object));
  EXPECT_TRUE(Tweens.IsTweening(tint));
  Step(6);
  EXPECT_NEAR(object.LocalPosition().x, 1, 1e-5);
  EXPECT_NEAR(object.LocalPosition().y, 2, 1e-5);
  // Red going from 1 to 0 is at 0.5 half way, and green going from 1 to 0.5 is at 0.75.
  EXPECT_NEAR(tint.Colour().r, 0.5f, 1e-5);
  EXPECT_NEAR(tint.Colour().g, 0.75f, 1e-5);
  EXPECT_NEAR(tint.Colour().a, 0.5f, 1e-5);
  Step(5);
  EXPECT_EQ(object.LocalPosition(), (Engine::Vec3{2, 4, 0}));
  EXPECT_EQ(tint.Colour(), (Engine::Color{0, 0.5f, 1, 0}));
}

TEST_F(TweenRules, AThrowingCallbackIsLoggedAndTheOthersRunOn) {
  auto& a = MakeDial(0);
  auto& b = MakeDial(0);
  Linear(a, 1, 0.1f).OnComplete([] { throw std::runtime_error("boom"); });
  auto other = Linear(b, 1, 0.3f);
  // The throw comes at 0.1 s, in the second step. b must not lose that frame: 0.2 / 0.3 is two
  // thirds, while a skipped step would leave it at one third.
  Step(3);
  EXPECT_TRUE(LogSink->Contains(Engine::LogLevel::Error, "Tween step failed: boom"));
  EXPECT_NEAR(b.Value, 2.0f / 3.0f, 1e-5);
  Step();
  EXPECT_FALSE(other.IsActive());
  EXPECT_EQ(b.Value, 1.0f);
  // The tween whose callback threw is gone too, rather than left active and failing again.
  EXPECT_EQ(Tweens.ActiveCount(), 0u);
}

}  // namespace
