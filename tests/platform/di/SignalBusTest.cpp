#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"
#include "platform/di/SignalBusInstaller.h"
#include "platform/di/SignalError.h"
#include "platform/di/Subscription.h"

namespace {

struct GameStateChangedSignal {
  int NewGameState = 0;
  int OldGameState = 0;
};
struct PathChangedSignal {};
struct StopBonusSignal {
  int BonusType = 0;
};
struct CancelBonusSignal : StopBonusSignal {};

TEST(SignalBus, FiresSynchronouslyInSubscriptionOrderWithTheRecord) {
  DI::SignalBus bus;
  bus.DeclareSignal<GameStateChangedSignal>();
  std::vector<std::string> calls;
  auto a = bus.Subscribe<GameStateChangedSignal>([&](const GameStateChangedSignal& s) {
    calls.push_back("a " + std::to_string(s.NewGameState) + "<-" + std::to_string(s.OldGameState));
  });
  auto b = bus.Subscribe<GameStateChangedSignal>([&] { calls.push_back("b"); });
  bus.Fire(GameStateChangedSignal{3, 1});
  EXPECT_EQ(calls, (std::vector<std::string>{"a 3<-1", "b"}));
  bus.Fire<GameStateChangedSignal>();  // a fresh default record
  EXPECT_EQ(calls.back(), "b");
  EXPECT_EQ(calls[2], "a 0<-0");
}

TEST(SignalBus, StrictFireAndSubscribeNameTheUndeclaredTypeWhileFireIfDeclaredDoesNothing) {
  DI::SignalBus bus;
  try {
    bus.Fire<PathChangedSignal>();
    FAIL();
  } catch (const DI::SignalError& e) {
    EXPECT_NE(std::string(e.what()).find("'(anonymous namespace)::PathChangedSignal'"), std::string::npos);
  }
  EXPECT_THROW((void)bus.Subscribe<PathChangedSignal>([] {}), DI::SignalError);
  EXPECT_FALSE(bus.FireIfDeclared<PathChangedSignal>());
  EXPECT_FALSE(bus.IsDeclared<PathChangedSignal>());

  bus.DeclareSignal<PathChangedSignal>();
  bus.DeclareSignal<PathChangedSignal>();  // twice is harmless
  int calls = 0;
  auto s = bus.Subscribe<PathChangedSignal>([&] { ++calls; });
  EXPECT_TRUE(bus.FireIfDeclared<PathChangedSignal>());
  EXPECT_EQ(calls, 1);
}

TEST(SignalBus, FiringWithNoSubscribersIsHarmless) {
  DI::SignalBus bus;
  bus.DeclareSignal<PathChangedSignal>();
  EXPECT_NO_THROW(bus.Fire<PathChangedSignal>());
}

TEST(SignalBus, SignalsDeclaredAtTheRootReachSubscribersOfEveryChild) {
  DI::SignalBus root;
  DI::SignalBus first(&root);
  DI::SignalBus second(&root);
  root.DeclareSignal<PathChangedSignal>();
  std::vector<std::string> calls;
  auto r = root.Subscribe<PathChangedSignal>([&] { calls.push_back("root"); });
  auto f = first.Subscribe<PathChangedSignal>([&] { calls.push_back("first"); });
  auto s = second.Subscribe<PathChangedSignal>([&] { calls.push_back("second"); });
  EXPECT_TRUE(first.IsDeclared<PathChangedSignal>());

  second.Fire<PathChangedSignal>();
  EXPECT_EQ(calls, (std::vector<std::string>{"root", "first", "second"}));
}

TEST(SignalBus, ChildrenThatDeclareASignalAreIsolatedFromEachOther) {
  DI::SignalBus root;
  DI::SignalBus first(&root);
  DI::SignalBus second(&root);
  first.DeclareSignal<StopBonusSignal>();
  second.DeclareSignal<StopBonusSignal>();
  int firstCalls = 0;
  int secondCalls = 0;
  auto f = first.Subscribe<StopBonusSignal>([&] { ++firstCalls; });
  auto s = second.Subscribe<StopBonusSignal>([&] { ++secondCalls; });

  first.Fire<StopBonusSignal>();
  EXPECT_EQ(firstCalls, 1);
  EXPECT_EQ(secondCalls, 0);
  EXPECT_FALSE(root.IsDeclared<StopBonusSignal>());
  EXPECT_THROW(root.Fire<StopBonusSignal>(), DI::SignalError);  // a parent never looks down
}

TEST(SignalBus, ADeclarationInTheChildShadowsTheRoot) {
  DI::SignalBus root;
  DI::SignalBus child(&root);
  root.DeclareSignal<PathChangedSignal>();
  child.DeclareSignal<PathChangedSignal>();
  int rootCalls = 0;
  int childCalls = 0;
  auto r = root.Subscribe<PathChangedSignal>([&] { ++rootCalls; });
  auto c = child.Subscribe<PathChangedSignal>([&] { ++childCalls; });
  child.Fire<PathChangedSignal>();
  root.Fire<PathChangedSignal>();
  EXPECT_EQ(rootCalls, 1);
  EXPECT_EQ(childCalls, 1);
}

TEST(SignalBus, ADeclarationMadeAfterEarlierFiresTakesEffectAtOnce) {
  DI::SignalBus root;
  DI::SignalBus child(&root);
  EXPECT_FALSE(child.FireIfDeclared<PathChangedSignal>());  // "not declared" seen once
  root.DeclareSignal<PathChangedSignal>();
  int rootCalls = 0;
  auto r = root.Subscribe<PathChangedSignal>([&] { ++rootCalls; });
  child.Fire<PathChangedSignal>();
  EXPECT_EQ(rootCalls, 1);

  child.DeclareSignal<PathChangedSignal>();  // now the child's own
  int childCalls = 0;
  auto c = child.Subscribe<PathChangedSignal>([&] { ++childCalls; });
  child.Fire<PathChangedSignal>();
  EXPECT_EQ(rootCalls, 1);
  EXPECT_EQ(childCalls, 1);
}

TEST(SignalBus, DispatchIsByExactType) {
  DI::SignalBus bus;
  bus.DeclareSignal<StopBonusSignal>();
  bus.DeclareSignal<CancelBonusSignal>();
  std::vector<std::string> calls;
  auto stop = bus.Subscribe<StopBonusSignal>([&] { calls.push_back("stop"); });
  auto cancel = bus.Subscribe<CancelBonusSignal>([&] { calls.push_back("cancel"); });
  bus.Fire(CancelBonusSignal{});
  EXPECT_EQ(calls, (std::vector<std::string>{"cancel"}));
  bus.Fire(StopBonusSignal{});
  EXPECT_EQ(calls, (std::vector<std::string>{"cancel", "stop"}));
}

TEST(SignalBus, DeliveryUsesTheSnapshotTakenWhenTheFireStarts) {
  DI::SignalBus bus;
  bus.DeclareSignal<PathChangedSignal>();
  std::vector<std::string> calls;
  DI::Subscription later;
  std::optional<DI::Subscription> added;
  auto first = bus.Subscribe<PathChangedSignal>([&] {
    calls.push_back("first");
    later.Unsubscribe();  // removed before its turn: skipped
    if (!added) added.emplace(bus.Subscribe<PathChangedSignal>([&] { calls.push_back("added"); }));
  });
  later = bus.Subscribe<PathChangedSignal>([&] { calls.push_back("later"); });
  auto last = bus.Subscribe<PathChangedSignal>([&] { calls.push_back("last"); });

  bus.Fire<PathChangedSignal>();
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "last"}));
  calls.clear();
  bus.Fire<PathChangedSignal>();  // the one added during the fire is called from the next fire on
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "last", "added"}));
}

TEST(SignalBus, AHandlerMayEndItsOwnSubscription) {
  DI::SignalBus bus;
  bus.DeclareSignal<PathChangedSignal>();
  int calls = 0;
  DI::Subscription self;
  self = bus.Subscribe<PathChangedSignal>([&] {
    ++calls;
    self = DI::Subscription();  // destroys the handler's own subscription while it runs
  });
  bus.Fire<PathChangedSignal>();
  bus.Fire<PathChangedSignal>();
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(self.IsActive());
}

// Subscribers leaving in any order, many of them at once: each fire reaches exactly the others, in
// subscription order, and every remaining subscription still ends its own handler only.
TEST(SignalBus, SubscribersLeavingInAnyOrderLeaveTheOthersInSubscriptionOrder) {
  const std::vector<std::vector<int>> leavingOrders = {{0}, {7}, {0, 1, 2, 3, 4}, {7, 6, 5, 4, 3}, {1, 3, 5, 7, 0, 2}, {4, 0, 6, 2}};
  for (const auto& leaving : leavingOrders) {
    DI::SignalBus bus;
    bus.DeclareSignal<PathChangedSignal>();
    std::vector<int> calls;
    std::vector<DI::Subscription> subscriptions;
    auto subscribe = [&](int i) {
      subscriptions.push_back(bus.Subscribe<PathChangedSignal>([&calls, i] { calls.push_back(i); }));
    };
    for (int i = 0; i < 8; ++i) subscribe(i);
    for (int i : leaving) subscriptions[i].Unsubscribe();
    subscribe(8);  // joins after the leaving, behind everyone
    std::vector<int> expected;
    for (int i = 0; i <= 8; ++i)
      if (subscriptions[i].IsActive()) expected.push_back(i);
    bus.Fire<PathChangedSignal>();
    EXPECT_EQ(calls, expected);
    while (!expected.empty()) {
      subscriptions[expected.front()].Unsubscribe();
      expected.erase(expected.begin());
      calls.clear();
      bus.Fire<PathChangedSignal>();
      EXPECT_EQ(calls, expected);
    }
  }
}

// What a handler captured goes when its subscription ends: at once, or, if that happens during a
// fire, when the fire ends.
TEST(SignalBus, AnEndedHandlerIsReleasedAtOnceOrWhenTheFireEnds) {
  DI::SignalBus bus;
  bus.DeclareSignal<PathChangedSignal>();
  auto token = std::make_shared<int>(0);
  std::vector<int> calls;
  std::vector<DI::Subscription> subscriptions(6);
  long heldDuringFire = 0;
  subscriptions[0] = bus.Subscribe<PathChangedSignal>([&] {
    calls.push_back(0);
    for (int i = 1; i <= 4; ++i) subscriptions[i].Unsubscribe();
    heldDuringFire = token.use_count();
  });
  for (int i = 1; i <= 5; ++i)
    subscriptions[i] = bus.Subscribe<PathChangedSignal>([&calls, i, token] { calls.push_back(i); });
  bus.Fire<PathChangedSignal>();
  EXPECT_EQ(calls, (std::vector<int>{0, 5}));
  EXPECT_EQ(heldDuringFire, 6);  // the ended handlers are not destroyed under the running fire
  EXPECT_EQ(token.use_count(), 2);
  subscriptions[5].Unsubscribe();
  EXPECT_EQ(token.use_count(), 1);
  calls.clear();
  bus.Fire<PathChangedSignal>();
  EXPECT_EQ(calls, (std::vector<int>{0}));
}

TEST(SignalBus, HandlersMayFireReentrantly) {
  DI::SignalBus bus;
  bus.DeclareSignal<GameStateChangedSignal>();
  bus.DeclareSignal<PathChangedSignal>();
  std::vector<std::string> calls;
  // A state change from inside a state-change handler: the nested fire completes inside the outer one.
  auto a = bus.Subscribe<GameStateChangedSignal>([&](const GameStateChangedSignal& s) {
    calls.push_back("a" + std::to_string(s.NewGameState));
    if (s.NewGameState == 1) bus.Fire(GameStateChangedSignal{2, 1});
    bus.Fire<PathChangedSignal>();
  });
  auto b = bus.Subscribe<GameStateChangedSignal>(
      [&](const GameStateChangedSignal& s) { calls.push_back("b" + std::to_string(s.NewGameState)); });
  auto p = bus.Subscribe<PathChangedSignal>([&] { calls.push_back("path"); });
  bus.Fire(GameStateChangedSignal{1, 0});
  EXPECT_EQ(calls, (std::vector<std::string>{"a1", "a2", "path", "b2", "path", "b1"}));
}

TEST(SignalBus, AHandlersExceptionReachesTheFirerAndTheBusStaysUsable) {
  DI::SignalBus bus;
  bus.DeclareSignal<PathChangedSignal>();
  int after = 0;
  bool fail = true;
  DI::Subscription removed;
  auto thrower = bus.Subscribe<PathChangedSignal>([&] {
    removed.Unsubscribe();
    if (fail) throw std::runtime_error("boom");
  });
  removed = bus.Subscribe<PathChangedSignal>([&] { ++after; });
  auto counter = bus.Subscribe<PathChangedSignal>([&] { ++after; });
  EXPECT_THROW(bus.Fire<PathChangedSignal>(), std::runtime_error);
  EXPECT_EQ(after, 0);
  fail = false;
  bus.Fire<PathChangedSignal>();
  EXPECT_EQ(after, 1);  // the subscription removed during the failed fire is really gone
}

TEST(SignalBus, SubscriptionsAreRaiiMoveOnlyAndOutliveTheirBusSafely) {
  int calls = 0;
  DI::Subscription kept;
  {
    DI::SignalBus bus;
    bus.DeclareSignal<PathChangedSignal>();
    {
      auto scoped = bus.Subscribe<PathChangedSignal>([&] { ++calls; });
      bus.Fire<PathChangedSignal>();
    }
    bus.Fire<PathChangedSignal>();
    EXPECT_EQ(calls, 1);

    auto moved = bus.Subscribe<PathChangedSignal>([&] { ++calls; });
    kept = std::move(moved);
    EXPECT_FALSE(moved.IsActive());
    EXPECT_TRUE(kept.IsActive());
    bus.Fire<PathChangedSignal>();
    EXPECT_EQ(calls, 2);
  }
  EXPECT_FALSE(kept.IsActive());
  kept.Unsubscribe();  // the bus is gone: nothing happens
  kept.Unsubscribe();
}

TEST(SignalBus, AHandlerMayDestroyTheBusItRunsOn) {
  auto bus = std::make_unique<DI::SignalBus>();
  bus->DeclareSignal<PathChangedSignal>();
  int calls = 0;
  auto s1 = bus->Subscribe<PathChangedSignal>([&] {
    ++calls;
    bus.reset();  // a scene unload inside a handler
  });
  auto s2 = bus->Subscribe<PathChangedSignal>([&] { ++calls; });
  bus->Fire<PathChangedSignal>();
  EXPECT_EQ(calls, 2);  // the fire finishes its snapshot
}

TEST(SignalBus, InstallerGivesEachScopeABusChainedToItsParentScope) {
  DI::Container app;
  DI::SignalBusInstaller::Install(app);
  DI::SignalBusInstaller::Install(app);  // once per scope
  auto level = app.CreateChild();
  DI::SignalBusInstaller installer;
  level->Install(installer);
  auto object = level->CreateChild();  // installs no bus: uses the level's

  auto& appBus = app.Resolve<DI::SignalBus>();
  auto& levelBus = level->Resolve<DI::SignalBus>();
  EXPECT_NE(&appBus, &levelBus);
  EXPECT_EQ(levelBus.Parent(), &appBus);
  EXPECT_EQ(&object->Resolve<DI::SignalBus>(), &levelBus);

  appBus.DeclareSignal<GameStateChangedSignal>();
  int calls = 0;
  auto s = object->Resolve<DI::SignalBus>().Subscribe<GameStateChangedSignal>([&] { ++calls; });
  appBus.Fire<GameStateChangedSignal>();
  EXPECT_EQ(calls, 1);
  object.reset();
  level.reset();  // the level's subscribers on the app bus go with their owners
}

// A queued fire waits for the outermost delivery on the chain, so it reaches everyone after every
// subscriber of the signal being handled, before the firer's Fire returns; with none running, at once.
TEST(SignalBus, AQueuedFireRunsWhenTheOutermostDeliveryReturnsOrAtOnce) {
  DI::SignalBus app;
  DI::SignalBus level(&app);
  app.DeclareSignal<GameStateChangedSignal>();
  level.DeclareSignal<StopBonusSignal>();
  level.DeclareSignal<PathChangedSignal>();
  std::vector<std::string> calls;
  auto stop = level.Subscribe<StopBonusSignal>([&](const StopBonusSignal& s) {
    calls.push_back("stop " + std::to_string(s.BonusType));
  });
  auto first = level.Subscribe<GameStateChangedSignal>([&] {
    calls.push_back("first");
    level.FireQueued(StopBonusSignal{1});
    level.Fire(PathChangedSignal{});  // a nested delivery does not release it
    level.FireQueued(StopBonusSignal{2});
  });
  auto path = level.Subscribe<PathChangedSignal>([&] { calls.push_back("path"); });
  auto second = app.Subscribe<GameStateChangedSignal>([&] { calls.push_back("second"); });
  app.Fire(GameStateChangedSignal{});
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "path", "second", "stop 1", "stop 2"}));
  calls.clear();
  level.FireQueued(StopBonusSignal{3});
  EXPECT_EQ(calls, std::vector<std::string>{"stop 3"});
  struct Undeclared {};
  EXPECT_THROW(level.FireQueued(Undeclared{}), DI::SignalError);
}

// A bus remembers where each signal goes; a bus made where a destroyed one stood must not inherit that.
TEST(SignalBus, ABusMadeWhereADestroyedOneStoodFindsItsOwnChannels) {
  DI::SignalBus root;
  root.DeclareSignal<PathChangedSignal>();
  std::vector<std::string> calls;
  auto r = root.Subscribe<PathChangedSignal>([&] { calls.push_back("root"); });
  DI::SignalBus other;  // a root of its own, which never declares the signal
  std::optional<DI::SignalBus> child;

  child.emplace(&root);
  const DI::SignalBus* firstAddress = &*child;
  child->DeclareSignal<PathChangedSignal>();
  auto c = child->Subscribe<PathChangedSignal>([&] { calls.push_back("first child"); });
  child->Fire<PathChangedSignal>();
  c.Unsubscribe();
  child.reset();

  child.emplace(&root);  // declares nothing: its fires climb to the root
  ASSERT_EQ(&*child, firstAddress);
  child->Fire<PathChangedSignal>();
  EXPECT_EQ(calls, (std::vector<std::string>{"first child", "root"}));

  child.reset();
  child.emplace(&other);
  ASSERT_EQ(&*child, firstAddress);
  EXPECT_THROW(child->Fire<PathChangedSignal>(), DI::SignalError);
  EXPECT_FALSE(child->FireIfDeclared<PathChangedSignal>());
}

// The one subscriber of a signal, or the first or last of three, ends its own subscription or another's
// while it runs, in a fire or in a fire of the same signal nested in it: the rest of every fire in
// progress skips the ended one, the handler lives until the outermost fire ends, and the next fire
// reaches exactly the others.
TEST(SignalBus, UnsubscribingDuringNestedFiresOfOneSignal) {
  struct Case {
    int Subscribers;
    int Unsubscriber;  // the handler that ends a subscription, in the nested fire
    int Ended;
    std::vector<int> Calls;  // the outer fire's calls, the nested fire's inside
    std::vector<int> NextFire;
  };
  const std::vector<Case> cases = {
      {1, 0, 0, {0, 0}, {}},
      {3, 0, 0, {0, 0, 1, 2, 1, 2}, {1, 2}},
      {3, 0, 2, {0, 0, 1, 1}, {0, 1}},
      {3, 2, 0, {0, 0, 1, 2, 1, 2}, {1, 2}},
      {3, 1, 1, {0, 0, 1, 2, 2}, {0, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Subscribers << " subscribers, " << c.Unsubscriber << " ends " << c.Ended);
    DI::SignalBus bus;
    bus.DeclareSignal<GameStateChangedSignal>();
    auto token = std::make_shared<int>(0);
    std::vector<int> calls;
    std::vector<DI::Subscription> subscriptions(c.Subscribers);
    long endedHeldAtNestedEnd = 0;
    for (int i = 0; i < c.Subscribers; ++i) {
      subscriptions[i] = bus.Subscribe<GameStateChangedSignal>([&, i, token](const GameStateChangedSignal& s) {
        calls.push_back(i);
        if (s.NewGameState == 0 && i == 0) {
          bus.Fire(GameStateChangedSignal{1, 0});
          endedHeldAtNestedEnd = token.use_count();
        }
        if (s.NewGameState == 1 && i == c.Unsubscriber) subscriptions[c.Ended].Unsubscribe();
      });
    }
    bus.Fire(GameStateChangedSignal{0, 0});
    EXPECT_EQ(calls, c.Calls);
    EXPECT_EQ(endedHeldAtNestedEnd, 1 + c.Subscribers);  // nothing destroyed under the outer fire
    EXPECT_EQ(token.use_count(), c.Subscribers);         // the ended one goes when it ends
    EXPECT_FALSE(subscriptions[c.Ended].IsActive());
    calls.clear();
    bus.Fire(GameStateChangedSignal{2, 0});
    EXPECT_EQ(calls, c.NextFire);
  }
}

// A handler that ends a subscription of a signal not being fired ends it at once, as outside any fire.
TEST(SignalBus, UnsubscribingFromAnotherSignalDuringAFireReleasesAtOnce) {
  DI::SignalBus bus;
  bus.DeclareSignal<PathChangedSignal>();
  bus.DeclareSignal<StopBonusSignal>();
  auto token = std::make_shared<int>(0);
  DI::Subscription other = bus.Subscribe<StopBonusSignal>([token] {});
  long heldAfterUnsubscribing = 0;
  auto path = bus.Subscribe<PathChangedSignal>([&] {
    other.Unsubscribe();
    heldAfterUnsubscribing = token.use_count();
  });
  bus.Fire<PathChangedSignal>();
  EXPECT_EQ(heldAfterUnsubscribing, 1);
}

// A handler of a signal fired from a grandchild scope unloads the whole chain, the application bus
// included, while fires of other buses of the chain are in progress around it; a fire was queued. Every
// fire in progress finishes its subscribers, the queued one is dropped, and a handler ended during
// it all is still released.
TEST(SignalBus, AHandlerMayDestroyEveryBusOfTheChainUnderNestedFires) {
  auto app = std::make_unique<DI::SignalBus>();
  auto level = std::make_unique<DI::SignalBus>(app.get());
  auto object = std::make_unique<DI::SignalBus>(level.get());
  app->DeclareSignal<GameStateChangedSignal>();
  level->DeclareSignal<PathChangedSignal>();
  level->DeclareSignal<StopBonusSignal>();
  std::vector<std::string> calls;
  auto token = std::make_shared<int>(0);
  std::vector<DI::Subscription> subscriptions;
  subscriptions.push_back(app->Subscribe<GameStateChangedSignal>([&] {
    calls.push_back("state");
    object->Fire<PathChangedSignal>();
    calls.push_back("state after path");
  }));
  subscriptions.push_back(object->Subscribe<PathChangedSignal>([&] {
    calls.push_back("path");
    level->FireQueued<StopBonusSignal>();
    subscriptions[3].Unsubscribe();
    object.reset();
    level.reset();
    app.reset();
  }));
  subscriptions.push_back(level->Subscribe<PathChangedSignal>([&] { calls.push_back("path second"); }));
  subscriptions.push_back(level->Subscribe<PathChangedSignal>([&calls, token] { calls.push_back("ended"); }));
  subscriptions.push_back(level->Subscribe<StopBonusSignal>([&] { calls.push_back("queued"); }));
  subscriptions.push_back(app->Subscribe<GameStateChangedSignal>([&] { calls.push_back("state second"); }));

  app->Fire<GameStateChangedSignal>();
  EXPECT_EQ(calls,
            (std::vector<std::string>{"state", "path", "path second", "state after path", "state second"}));
  EXPECT_EQ(token.use_count(), 1);
  for (const auto& s : subscriptions) EXPECT_FALSE(s.IsActive());
}

// What a handler captured may end the bus when it goes, at the end of the fire it was ended in.
TEST(SignalBus, AHandlerReleasedAfterTheFireMayDestroyTheBus) {
  auto bus = std::make_unique<DI::SignalBus>();
  bus->DeclareSignal<PathChangedSignal>();
  struct DestroysBus {
    std::unique_ptr<DI::SignalBus>* Bus = nullptr;
    ~DestroysBus() {
      if (Bus) Bus->reset();
    }
  };
  auto destroyer = std::make_shared<DestroysBus>();
  destroyer->Bus = &bus;
  int calls = 0;
  DI::Subscription self;
  self = bus->Subscribe<PathChangedSignal>([&calls, &self, destroyer] {
    ++calls;
    self.Unsubscribe();
  });
  auto second = bus->Subscribe<PathChangedSignal>([&] { ++calls; });
  destroyer.reset();  // the handler holds the last one
  bus->Fire<PathChangedSignal>();
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(bus, nullptr);
  EXPECT_FALSE(second.IsActive());
}

// An exception out of a nested fire unwinds every fire in progress; afterwards the bus knows no fire
// runs (a queued fire is delivered at once), and a fire queued before the exception reaches its
// subscribers when the next delivery returns.
TEST(SignalBus, AnExceptionOutOfNestedFiresLeavesNoFireInProgress) {
  DI::SignalBus app;
  DI::SignalBus level(&app);
  app.DeclareSignal<GameStateChangedSignal>();
  level.DeclareSignal<PathChangedSignal>();
  level.DeclareSignal<StopBonusSignal>();
  std::vector<std::string> calls;
  bool fail = true;
  auto state = app.Subscribe<GameStateChangedSignal>([&] {
    calls.push_back("state");
    level.Fire<PathChangedSignal>();
  });
  auto path = level.Subscribe<PathChangedSignal>([&] {
    calls.push_back("path");
    if (!fail) return;
    level.FireQueued(StopBonusSignal{1});
    throw std::runtime_error("boom");
  });
  auto stop = level.Subscribe<StopBonusSignal>([&](const StopBonusSignal& s) {
    calls.push_back("stop " + std::to_string(s.BonusType));
  });
  EXPECT_THROW(app.Fire<GameStateChangedSignal>(), std::runtime_error);
  EXPECT_EQ(calls, (std::vector<std::string>{"state", "path"}));

  calls.clear();
  fail = false;
  level.FireQueued(StopBonusSignal{2});  // no fire is in progress: delivered now, then the one left queued
  EXPECT_EQ(calls, (std::vector<std::string>{"stop 2", "stop 1"}));
  calls.clear();
  app.Fire<GameStateChangedSignal>();
  EXPECT_EQ(calls, (std::vector<std::string>{"state", "path"}));
}

}  // namespace
