/*
 * Checks which callbacks run, in what order and for how long, when their lifetime is tied to a
 * Subscription. The first tests drive a ListenerList directly through Notify; the later ones go
 * through the engine and the world, where a step, a pause notice or the engine's own end does the
 * calling. Adding a listener returns the Subscription that keeps it registered, so the tests store
 * every one of them: a discarded result would end its listener before it was ever called.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "EngineFixture.h"
#include "platform/core/GameObject.h"
#include "platform/core/ListenerList.h"
#include "platform/core/Routine.h"
#include "platform/core/Subscription.h"
#include "platform/core/World.h"

using Engine::FramePhase;
using Engine::ListenerList;
using Engine::Subscription;

TEST(ListenerList, HandlersRunByOrderThenBySubscription) {
  ListenerList<std::vector<std::string>&> list;
  std::vector<Subscription> subscriptions;
  // Lower orders run first and equal ones keep the sequence of subscribing: b and e share -5, a
  // and c share 0, and d has 3, which gives b, e, a, c, d.
  const std::pair<const char*, int> handlers[] = {{"a", 0}, {"b", -5}, {"c", 0}, {"d", 3}, {"e", -5}};
  for (const auto& [name, order] : handlers)
    subscriptions.push_back(list.Add([name = std::string(name)](std::vector<std::string>& out) { out.push_back(name); },
                                     order));
  std::vector<std::string> out;
  list.Notify(out);
  EXPECT_EQ(out, (std::vector<std::string>{"b", "e", "a", "c", "d"}));
}

TEST(ListenerList, ASubscriptionEndsWhenDestroyedUnsubscribedOrMovedOver) {
  ListenerList<> list;
  std::vector<std::string> calls;
  // The optional lets the test destroy this subscription at a chosen moment with reset.
  std::optional<Subscription> scoped = list.Add([&] { calls.push_back("scoped"); });
  Subscription held = list.Add([&] { calls.push_back("held"); });
  Subscription moved = list.Add([&] { calls.push_back("moved"); });

  Subscription taker = std::move(moved);
  EXPECT_FALSE(moved.IsActive());  // NOLINT: the moved-from subscription owns nothing
  EXPECT_TRUE(taker.IsActive());
  list.Notify();
  EXPECT_EQ(calls, (std::vector<std::string>{"scoped", "held", "moved"}));

  calls.clear();
  scoped.reset();
  held.Unsubscribe();
  held.Unsubscribe();  // twice does nothing
  taker = list.Add([&] { calls.push_back("replacement"); });  // moving over ends the old one
  list.Notify();
  EXPECT_EQ(calls, (std::vector<std::string>{"replacement"}));
  EXPECT_FALSE(held.IsActive());
}

TEST(ListenerList, AWalkRunsTheHandlersItStartedWith) {
  ListenerList<> list;
  std::vector<std::string> calls;
  // Declared ahead of the handlers, which capture them by reference and change them during the
  // walk. They start out inactive, and the check on added relies on that.
  Subscription self, later, added;
  Subscription first = list.Add([&] {
    calls.push_back("first");
    later.Unsubscribe();  // not yet run: skipped
    // The check matters in the second walk. Without it, a new subscription would be moved over the
    // active one, ending that listener before its turn, and "added" would not be heard.
    if (!added.IsActive()) added = list.Add([&] { calls.push_back("added"); });  // waits for the next walk
  });
  self = list.Add([&] {
    calls.push_back("self");
    self.Unsubscribe();  // its own handler keeps running to the end
    calls.push_back("self after");
  });
  later = list.Add([&] { calls.push_back("later"); });

  list.Notify();
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "self", "self after"}));
  calls.clear();
  list.Notify();
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "added"}));
}

// Listeners leaving in any order, many of them at once: each walk still runs the others by order, then
// by subscription, and every remaining subscription still ends its own listener only.
TEST(ListenerList, ListenersLeavingInAnyOrderLeaveTheOthersInTheirOrder) {
  const std::vector<std::vector<int>> leavingOrders = {{0}, {7}, {0, 1, 2, 3, 4}, {7, 6, 5, 4, 3}, {1, 3, 5, 7, 0, 2}, {4, 0, 6, 2}};
  // One order for each of listeners 0 to 8; the last is subscribed only after the others have
  // left.
  const int orders[] = {0, -1, 0, 2, -1, 0, 2, 0, -1};
  for (const auto& leaving : leavingOrders) {
    ListenerList<std::vector<int>&> list;
    std::vector<Subscription> subscriptions;
    auto subscribe = [&](int i) {
      subscriptions.push_back(list.Add([i](std::vector<int>& out) { out.push_back(i); }, orders[i]));
    };
    for (int i = 0; i < 8; ++i) subscribe(i);
    for (int i : leaving) subscriptions[i].Unsubscribe();
    // Order -1 puts the newcomer behind 1 and 4, where they remain, and ahead of every listener
    // with order 0 or 2.
    subscribe(8);
    std::vector<int> expected;
    // Works out the expected calls without the list: orders ascending, then index, leaving out
    // ended subscriptions. When only 0 leaves, this gives 1, 4, 8, 2, 5, 7, 3, 6. An order value
    // missing from this loop would drop its listeners from the expectation.
    for (int order : {-1, 0, 2})
      for (int i = 0; i <= 8; ++i)
        if (orders[i] == order && subscriptions[i].IsActive()) expected.push_back(i);
    std::vector<int> out;
    list.Notify(out);
    EXPECT_EQ(out, expected);
    // Ends the remaining listeners one by one from the back of the calling order and notifies
    // after each, so a subscription that removed the wrong listener would show up at once.
    while (!expected.empty()) {
      subscriptions[expected.back()].Unsubscribe();
      expected.pop_back();
      out.clear();
      list.Notify(out);
      EXPECT_EQ(out, expected);
    }
    EXPECT_TRUE(list.Empty());
  }
}

// What a listener captured goes when its subscription ends: at once, or, if that happens during a
// walk, when the walk ends.
TEST(ListenerList, AnEndedListenerIsReleasedAtOnceOrWhenTheWalkEnds) {
  ListenerList<> list;
  auto token = std::make_shared<int>(0);
  Subscription other = list.Add([token] {});
  long heldDuringWalk = 0;
  // Captures by reference, so this handler adds nothing to the token's use count.
  Subscription ender = list.Add([&] {
    other.Unsubscribe();
    heldDuringWalk = token.use_count();
  });
  Subscription last = list.Add([token] {});
  list.Notify();
  // The three holders are token itself, the copy in other and the copy in last. The listener of
  // other has ended, but its capture stays until the walk is over, after which two remain.
  EXPECT_EQ(heldDuringWalk, 3);
  EXPECT_EQ(token.use_count(), 2);
  last.Unsubscribe();
  EXPECT_EQ(token.use_count(), 1);
}

TEST(ListenerList, AHandlerMayDestroyTheListAndOtherSubscribers) {
  auto list = std::make_unique<ListenerList<>>();
  std::vector<std::string> calls;
  // A subscriber that goes with the list, as a component goes with its scene.
  struct Subscriber {
    Subscription Hook;
  };
  auto doomed = std::make_unique<Subscriber>();
  Subscription killer = list->Add([&] {
    calls.push_back("killer");
    // The list goes first, so the subscription inside doomed is destroyed when its list no longer
    // exists.
    list.reset();
    doomed.reset();
  });
  doomed->Hook = list->Add([&] { calls.push_back("doomed"); });
  Subscription survivor = list->Add([&] { calls.push_back("survivor"); });

  list->Notify();
  // Losing the list does not cut the walk short. survivor still runs because nobody ended its
  // subscription, while doomed lost its own before its turn came.
  EXPECT_EQ(calls, (std::vector<std::string>{"killer", "survivor"}));
  EXPECT_FALSE(survivor.IsActive());
  survivor.Unsubscribe();  // outliving the list is safe
}

TEST(EngineSubscriptions, PhaseHooksRunAroundThePhaseByTheirOrder) {
  EngineFixture f;
  std::vector<int64_t> frames;
  auto note = [&] { frames.push_back(f.engine->Time().FrameCount()); };
  // Subscribed first but called second: the default order comes after -1, and the phase's own work
  // falls between the two.
  Subscription after = f.engine->AddPhaseHook(FramePhase::Time, note);
  Subscription before = f.engine->AddPhaseHook(FramePhase::Time, note, -1);
  f.Step();
  ASSERT_EQ(frames.size(), 2u);
  EXPECT_EQ(frames[1], frames[0] + 1);  // the negative order ran before the clock moved
}

TEST(EngineSubscriptions, AHookRemovedDuringItsPhaseDoesNotRunAndOneAddedWaitsForTheNextFrame) {
  EngineFixture f;
  std::vector<std::string> calls;
  Subscription removed, added;
  // This hook changes the hooks of the very phase that is calling it. It runs again in the second
  // frame, where the repeated Unsubscribe does nothing and the IsActive check leaves the added
  // hook in place.
  Subscription first = f.engine->AddPhaseHook(FramePhase::Late, [&] {
    calls.push_back("first");
    removed.Unsubscribe();
    if (!added.IsActive()) added = f.engine->AddPhaseHook(FramePhase::Late, [&] { calls.push_back("added"); });
  });
  removed = f.engine->AddPhaseHook(FramePhase::Late, [&] { calls.push_back("removed"); });
  f.Step();
  EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
  f.Step();
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "first", "added"}));
}

TEST(EngineSubscriptions, ListenersHearNothingOnceTheirSubscriptionEnds) {
  EngineFixture f;
  std::vector<std::string> calls;
  Subscription pause =
      f.engine->AddApplicationPauseListener([&](bool p) { calls.push_back(p ? "paused" : "resumed"); });
  Subscription destroyed =
      f.World().AddDestroyListener([&](Engine::GameObject& o) { calls.push_back("destroyed " + o.Name()); });
  f.engine->NotifyApplicationPause(true);
  f.World().Destroy(f.World().Create("cart"));
  // The destruction was only requested above, so the calls are read after a step has passed.
  f.Step();
  EXPECT_EQ(calls, (std::vector<std::string>{"paused", "destroyed cart"}));

  // Moving an empty subscription over an active one ends it just as Unsubscribe does; the two
  // listeners cover both ways.
  pause = Subscription();
  destroyed.Unsubscribe();
  f.engine->NotifyApplicationPause(false);
  f.World().Destroy(f.World().Create("barrow"));
  f.Step();
  EXPECT_EQ(calls.size(), 2u);
}

TEST(EngineSubscriptions, SubscriptionsMayOutliveTheEngine) {
  // Declared outside the block so that they are still there when the fixture and its engine are
  // gone.
  Subscription hook, quit, destroyed;
  int quits = 0;
  {
    EngineFixture f;
    hook = f.engine->AddPhaseHook(FramePhase::Render, [] {});
    quit = f.engine->AddQuitListener([&] { ++quits; });
    destroyed = f.World().AddDestroyListener([](Engine::GameObject&) {});
  }
  // Nothing in the block asks to quit: the listener is called once as the engine is taken down
  // with the fixture.
  EXPECT_EQ(quits, 1);
  EXPECT_FALSE(hook.IsActive());
  EXPECT_FALSE(quit.IsActive());
  hook.Unsubscribe();  // nothing left to reach: no dangling access
}
