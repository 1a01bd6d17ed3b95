#include <gtest/gtest.h>

#include <memory>

#include "platform/core/AsyncOperation.h"
#include "platform/core/LifetimeGuard.h"

using Engine::AsyncQueue;
using Engine::LifetimeGuard;
using Engine::LifetimeToken;

TEST(LifetimeGuard, TokensReadDeadOnceTheirLifeEnds) {
  EXPECT_FALSE(LifetimeToken().IsAlive());  // a token of nobody

  auto guard = std::make_unique<LifetimeGuard>();
  LifetimeToken first = guard->Token();
  EXPECT_TRUE(first.IsAlive());

  guard->Renew();  // a pack unloaded and loaded again: old answers are dropped, new ones kept
  LifetimeToken second = guard->Token();
  EXPECT_FALSE(first.IsAlive());
  EXPECT_TRUE(second.IsAlive());
  EXPECT_TRUE(guard->IsAlive());

  guard.reset();
  EXPECT_FALSE(second.IsAlive());

  LifetimeGuard disposed;
  LifetimeToken before = disposed.Token();
  disposed.Expire();
  EXPECT_FALSE(disposed.IsAlive());
  EXPECT_FALSE(before.IsAlive());
  EXPECT_FALSE(disposed.Token().IsAlive());  // also the tokens taken after it expired
}

TEST(AsyncQueue, AJobOfAnOwnerThatWentIsDroppedWithoutARun) {
  AsyncQueue queue;
  auto owner = std::make_unique<LifetimeGuard>();
  int ownedPolls = 0, lateRuns = 0, freePolls = 0;
  queue.Add(owner->Token(), [&] {  // never finishes by itself: polled until its owner goes
    ++ownedPolls;
    return false;
  });
  queue.Add([&] { return ++freePolls == 3; });  // a job of nobody runs to its end

  queue.Poll();
  queue.Poll();
  EXPECT_EQ(ownedPolls, 2);

  queue.Add(owner->Token(), [&] {
    ++lateRuns;
    return true;
  });
  owner.reset();
  queue.Poll();
  EXPECT_EQ(ownedPolls, 2);
  EXPECT_EQ(lateRuns, 0);  // queued, but its owner went before its first poll
  EXPECT_EQ(freePolls, 3);
  EXPECT_TRUE(queue.Empty());
}
