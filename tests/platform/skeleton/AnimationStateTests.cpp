/*
 * Steps one animation track, mostly in frames of 0.1 s, and checks what is current, how far its
 * time has run and when completion handlers fire. Play replaces whatever the track holds, Queue
 * adds an entry that takes over after the current one completes, and both return an Entry handle
 * that goes empty once its entry leaves the track. Track time runs on without wrapping, while the
 * animation time wraps in a loop or stops at the end. The expected numbers rest on the sample
 * skeleton's lengths: idle lasts 1 s and hit 0.5 s.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/skeleton/AnimationState.h"
#include "tests/platform/skeleton/SkeletonSamples.h"

using Skeleton::AnimationState;
using Skeleton::Entry;

namespace {

struct Track {
  Track() {
    State.SetSkeleton(SampleSkeleton());
    // The handler holds a pointer to this Track, so the object must stay where it was built; the
    // tests keep it as a local.
    State.SetUnknownAnimationHandler([this](const std::string& name) { Unknown.push_back(name); });
  }
  void Frames(int count, float seconds = 0.1f) {
    for (int i = 0; i < count; ++i) State.Update(seconds);
  }
  AnimationState State;
  std::vector<std::string> Unknown;
};

}  // namespace

TEST(AnimationState, ALoopCompletesAtEveryLoopEndAndAOneOffOnceAtItsEnd) {
  struct Case {
    const char* Animation;
    bool Loop;
    int Completions;  // after 2.5 s
    float ShownTime;  // the time in the animation then
  };
  // In 2.5 s a looping idle ends at 1 and 2 and shows 0.5. A looping hit is exactly at its fifth
  // end, which must already count and show 0, not 0.5.
  const Case cases[] = {{"idle", true, 2, 0.5f}, {"hit", false, 1, 0.5f}, {"idle", false, 1, 1}, {"hit", true, 5, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.Animation) + (c.Loop ? " looping" : " once"));
    Track t;
    int completions = 0;
    Entry entry = t.State.Play(c.Animation, c.Loop);
    entry.AddComplete([&](Entry completed) {
      EXPECT_EQ(completed, entry);
      ++completions;
    });
    t.Frames(25);
    EXPECT_EQ(completions, c.Completions);
    EXPECT_NEAR(entry.TrackTime(), 2.5f, 1e-4f);
    EXPECT_NEAR(t.State.CurrentAnimationTime(), c.ShownTime, 1e-4f);
    EXPECT_EQ(t.State.Current(), entry);
  }
}

TEST(AnimationState, AQueuedEntryStartsWhenTheOneBeforeCompletesAndItsDelayRanOut) {
  struct Case {
    bool CurrentLoops;
    float Delay;
    float StartsAt;  // seconds after the hit was played
  };
  // A 0.5 s hit; a looping hit completes at 0.5 s too and plays on while the delay runs.
  const Case cases[] = {{false, 0, 0.5f}, {false, 0.3f, 0.8f}, {true, 0, 0.5f}, {true, 0.7f, 1.2f}};
  // The delay counts from the first completion, and a loop does not make it wait for another end:
  // 0.5 + 0.7 = 1.2 s, between the looping hit's ends at 1.0 and 1.5.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Delay);
    Track t;
    Entry hit = t.State.Play("hit", c.CurrentLoops);
    Entry idle = t.State.Queue("idle", true, c.Delay);
    EXPECT_EQ(t.State.Current(), hit);
    // The last whole frame before the start: 0.8 s gives int(8.5) - 1 = 7, where adding 0.5 guards
    // against a float product just under 8. Two more frames then end 0.1 s past the start.
    const int framesBefore = static_cast<int>(c.StartsAt * 10 + 0.5f) - 1;
    t.Frames(framesBefore);
    EXPECT_EQ(t.State.Current(), hit);
    EXPECT_TRUE(idle.IsValid());
    EXPECT_EQ(idle.TrackTime(), 0);
    t.Frames(2);
    // The time past the start goes to the new entry; the one before leaves the track.
    EXPECT_EQ(t.State.Current(), idle);
    EXPECT_NEAR(idle.TrackTime(), 0.1f, 1e-4f);
    EXPECT_FALSE(hit.IsValid());
  }
}

TEST(AnimationState, AnEntryQueuedBehindALoopWaitsForItsNextEndAndBehindAnEndedOneOffForNothing) {
  Track t;
  t.State.Play("idle", true);
  t.Frames(15);
  t.State.Queue("hit", false, 0);
  // 1.5 s have passed, so the loop's next end is at 2.0: after four frames, at 1.9, idle still
  // plays, and the fifth hands over.
  t.Frames(4);
  EXPECT_EQ(t.State.Current().AnimationName(), "idle");
  t.Frames(1);
  EXPECT_EQ(t.State.Current().AnimationName(), "hit");
  t.Frames(10);
  // The hit ended 0.5 s ago, but that wait is not credited: the new entry starts with the next
  // frame and has run just 0.1 s.
  t.State.Queue("interact", true, 0);
  t.Frames(1);
  EXPECT_EQ(t.State.Current().AnimationName(), "interact");
  EXPECT_NEAR(t.State.Current().TrackTime(), 0.1f, 1e-4f);
}

TEST(AnimationState, AReplacedEntryNeverCallsBackAndItsHandleReadsEmpty) {
  Track t;
  int hitCompletions = 0;
  Entry hit = t.State.Play("hit", false);
  hit.AddComplete([&](Entry) { ++hitCompletions; });
  Entry queued = t.State.Queue("interact", true, 0);
  queued.AddComplete([&](Entry) { ++hitCompletions; });
  t.Frames(3);
  Entry idle = t.State.Play("idle", true);
  // Three seconds, long enough for the replaced hit to have completed had it stayed.
  t.Frames(30);
  EXPECT_EQ(hitCompletions, 0);
  EXPECT_FALSE(hit.IsValid());
  EXPECT_FALSE(queued.IsValid());
  // Every call on a stale handle does nothing.
  hit.SetTimeScale(5);
  hit.SetTrackTime(0.2f);
  EXPECT_EQ(hit.AddComplete([&](Entry) { ++hitCompletions; }), 0u);
  EXPECT_EQ(hit.TrackTime(), 0);
  EXPECT_EQ(hit.AnimationName(), "");
  EXPECT_EQ(t.State.Current(), idle);
  // The stale handle's scale of 5 must not reach the entry that took its place.
  EXPECT_EQ(idle.TimeScale(), 1);
}

TEST(AnimationState, HandlersAreAddedRemovedOrOneShotAndMayPlayFromInside) {
  Track t;
  std::vector<std::string> calls;
  Entry interact = t.State.Play("interact", true);
  interact.AddCompleteOnce([&](Entry) { calls.push_back("once"); });
  auto removed = interact.AddComplete([&](Entry) { calls.push_back("removed"); });
  interact.AddComplete([&](Entry e) {
    calls.push_back("every");
    // The third loop end hands over to a one-off hit, then idle after it.
    if (e.TrackTime() > 1.1f) {
      // Replaces the entry whose handler is running, so e is stale from here on and must not be
      // relied on.
      t.State.Play("hit", false);
      t.State.Queue("idle", true, 0);
    }
  });
  interact.RemoveComplete(removed);
  t.Frames(12);
  EXPECT_EQ(calls, (std::vector<std::string>{"once", "every", "every", "every"}));
  EXPECT_EQ(t.State.Current().AnimationName(), "hit");
  t.Frames(5);
  EXPECT_EQ(t.State.Current().AnimationName(), "idle");
}

TEST(AnimationState, TimeScalesTrackTimesAndLoopPartsActAtOnce) {
  Track t;
  int completions = 0;
  Entry idle = t.State.Play("idle", true);
  idle.AddComplete([&](Entry) { ++completions; });
  idle.SetTimeScale(2);
  // Five frames at double speed are 5 × 0.1 × 2 = 1 s, one full loop.
  t.Frames(5);
  EXPECT_EQ(completions, 1);
  // Scale 0 freezes; a set track time shows at once.
  idle.SetTimeScale(0);
  idle.SetTrackTime(0.001f);
  EXPECT_NEAR(t.State.CurrentAnimationTime(), 0.001f, 1e-6f);
  t.Frames(20);
  EXPECT_EQ(completions, 1);
  EXPECT_NEAR(idle.TrackTime(), 0.001f, 1e-6f);
  // A loop part of 0.2 s to 0.6 s: a completion every 0.4 s, the time shown inside the part.
  idle.SetTimeScale(1);
  idle.SetTrackTime(0);
  idle.SetAnimationStart(0.2f);
  idle.SetAnimationEnd(0.6f);
  EXPECT_FLOAT_EQ(idle.Duration(), 1);
  // One second over a 0.4 s part is 2.5 loops: two completions on top of the earlier one, and 0.2
  // + 0.5 × 0.4 = 0.4 shown. Duration still gives the whole animation's 1 s.
  t.Frames(10);
  EXPECT_EQ(completions, 3);
  EXPECT_NEAR(t.State.CurrentAnimationTime(), 0.4f, 1e-4f);
}

TEST(AnimationState, TheCurrentEntryWaitsItsDelayBeforeItsTimeMoves) {
  Track t;
  Entry idle = t.State.Play("idle", true);
  idle.SetDelay(0.3f);
  t.Frames(3);
  EXPECT_EQ(idle.TrackTime(), 0);
  EXPECT_EQ(idle.Delay(), 0);
  t.Frames(2);
  EXPECT_NEAR(idle.TrackTime(), 0.2f, 1e-4f);
  // Queued on an empty track, an entry is current at once and waits its delay there.
  t.State.SetSkeleton(SampleSkeleton());
  Entry hit = t.State.Queue("hit", false, 0.2f);
  EXPECT_EQ(t.State.Current(), hit);
  // Of these 0.3 s the delay takes 0.2, and the remaining 0.1 moves the track time.
  t.Frames(3);
  EXPECT_NEAR(hit.TrackTime(), 0.1f, 1e-4f);
}

TEST(AnimationState, AnUnknownNameKeepsTheTrackAsItWasAndGivesAnEmptyEntry) {
  Track t;
  Entry idle = t.State.Play("idle", true);
  Entry run = t.State.Play("run", true);
  Entry jump = t.State.Queue("jump", false, 0);
  EXPECT_FALSE(run.IsValid());
  EXPECT_FALSE(jump.IsValid());
  EXPECT_EQ(t.State.Current(), idle);
  // Play and Queue both report the unknown name through the handler, in call order.
  EXPECT_EQ(t.Unknown, (std::vector<std::string>{"run", "jump"}));
}
