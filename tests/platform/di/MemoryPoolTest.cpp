/*
 * Checks how a memory pool warms up, grows, reuses its items, calls hooks and invalidates
 * references. Spawn takes an item off the shelf, or grows the pool when the shelf is empty, runs
 * the hooks and returns a raw pointer; Despawn ends the item's active life, runs the hooks and
 * shelves it again. The pool owns its items throughout, so callers never delete them. Item hooks
 * are optional: Bubble takes the spawn arguments in Reinitialize, Marker has OnSpawned, and Plain
 * has none.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/di/Container.h"
#include "platform/di/MemoryPool.h"
#include "platform/di/PoolError.h"
#include "platform/di/PooledRef.h"

namespace {

struct Bubble {
  int Spawns = 0;
  int Despawns = 0;
  std::string Text;
  // Receives the arguments of Spawn in the same order. The int is unused but must be there to
  // match the pool's type list.
  void Reinitialize(const std::string& text, int) {
    ++Spawns;
    Text = text;
  }
  void OnDespawned() { ++Despawns; }
};

struct Plain {
  int Value = 0;
};

using BubblePool = DI::MemoryPool<Bubble, std::string, int>;

// Builds a Bubble pool; created, if given, counts the items made. The pool keeps that pointer and
// uses it again whenever it grows, so the counter must outlive the pool's last spawn.
std::unique_ptr<BubblePool> MakePool(int initial, DI::PoolExpandMethod expand, int* created = nullptr) {
  return std::make_unique<BubblePool>(DI::MemoryPoolSettings{initial, expand}, [created] {
    if (created) ++*created;
    return std::make_unique<Bubble>();
  });
}

TEST(MemoryPool, WarmsToItsInitialSize) {
  int created = 0;
  auto pool = MakePool(2, DI::PoolExpandMethod::OneAtATime, &created);
  EXPECT_EQ(created, 2);
  EXPECT_EQ(pool->NumTotal(), 2);
  EXPECT_EQ(pool->NumInactive(), 2);
  EXPECT_EQ(pool->NumActive(), 0);
}

TEST(MemoryPool, GrowsByTheSettingsAndIsNeverCapped) {
  struct Case {
    int Initial;
    DI::PoolExpandMethod Expand;
    // NumTotal expected after the first spawn, the second and so on, with nothing returned in
    // between.
    std::vector<int> TotalsAfterEachSpawn;
  };
  // Growth happens when a spawn finds the shelf empty. With Double from 2, spawns one and two use
  // the warm items, the third doubles to 4, the fourth uses the spare and the fifth doubles to 8.
  // From 0, the first spawn makes 1, since doubling nothing would add nothing.
  const Case cases[] = {
      {2, DI::PoolExpandMethod::OneAtATime, {2, 2, 3, 4, 5}},
      {0, DI::PoolExpandMethod::OneAtATime, {1, 2, 3}},
      {2, DI::PoolExpandMethod::Double, {2, 2, 4, 4, 8}},
      {0, DI::PoolExpandMethod::Double, {1, 2, 4, 4, 8}},
  };
  for (const Case& c : cases) {
    auto pool = MakePool(c.Initial, c.Expand);
    for (std::size_t i = 0; i < c.TotalsAfterEachSpawn.size(); ++i) {
      pool->Spawn("x", 0);
      EXPECT_EQ(pool->NumTotal(), c.TotalsAfterEachSpawn[i]) << "initial " << c.Initial << " spawn " << i;
      EXPECT_EQ(pool->NumActive(), int(i + 1));
      // An item is either handed out or on the shelf, so the two counts must add up to the total.
      EXPECT_EQ(pool->NumActive() + pool->NumInactive(), pool->NumTotal());
    }
  }
}

TEST(MemoryPool, SpawnAndDespawnCallTheItemHooksAndReuseTheLastReturned) {
  auto pool = MakePool(2, DI::PoolExpandMethod::OneAtATime);
  Bubble* a = pool->Spawn("hint", 1);
  Bubble* b = pool->Spawn("tip", 2);
  EXPECT_EQ(a->Text, "hint");
  EXPECT_EQ(a->Spawns, 1);
  pool->Despawn(b);
  EXPECT_EQ(b->Despawns, 1);
  // Both items were out, so b is alone on the shelf and must be handed out again instead of a new
  // one.
  EXPECT_EQ(pool->Spawn("again", 3), b);
  EXPECT_EQ(b->Text, "again");
  EXPECT_EQ(b->Spawns, 2);
}

TEST(MemoryPool, PooledRefReadsNullOnceItsItemWentBackOrWasReused) {
  // A single item forces the second spawn to reuse the same object, so its address cannot tell an
  // old reference from a new one.
  auto pool = MakePool(1, DI::PoolExpandMethod::OneAtATime);
  Bubble* item = pool->Spawn("a", 0);
  DI::PooledRef<Bubble> first = pool->MakeRef(item);
  EXPECT_EQ(first.Get(), item);
  EXPECT_TRUE(first);

  pool->Despawn(item);
  EXPECT_EQ(first.Get(), nullptr);

  EXPECT_EQ(pool->Spawn("b", 0), item);  // the same object, a new spawn
  DI::PooledRef<Bubble> second = pool->MakeRef(item);
  // The item is active again, but the reference belongs to its earlier spawn and stays null. The
  // generation number tells the two apart.
  EXPECT_EQ(first.Get(), nullptr);
  EXPECT_EQ(second.Get(), item);
  EXPECT_EQ(second.Generation(), first.Generation() + 1);

  pool.reset();
  EXPECT_EQ(second.Get(), nullptr);  // outliving the pool is safe
  EXPECT_FALSE(DI::PooledRef<Bubble>());
}

TEST(MemoryPool, DespawningTwiceOrAForeignItemThrows) {
  auto pool = MakePool(1, DI::PoolExpandMethod::OneAtATime);
  Bubble* item = pool->Spawn("a", 0);
  pool->Despawn(item);
  EXPECT_THROW(pool->Despawn(item), DI::PoolError);
  // The second Despawn is rejected before the item's hook runs, so the count stays at 1.
  EXPECT_EQ(item->Despawns, 1);
  EXPECT_EQ(pool->NumInactive(), 1);  // the failed despawn did not shelve it twice

  Bubble stranger;
  EXPECT_THROW(pool->Despawn(&stranger), DI::PoolError);
  // Null is an error here as well and is not silently ignored.
  EXPECT_THROW(pool->Despawn(nullptr), DI::PoolError);
}

TEST(MemoryPool, OwnerHooksWrapTheItemHooks) {
  std::vector<std::string> order;
  struct Marker {
    std::vector<std::string>* Order = nullptr;
    void OnSpawned() { Order->push_back("item spawned"); }
    void OnDespawned() { Order->push_back("item despawned"); }
  };
  DI::MemoryPool<Marker> pool(
      {1, DI::PoolExpandMethod::OneAtATime},
      [&] {
        auto m = std::make_unique<Marker>();
        // Set in the factory, before the pool can call a hook that uses the pointer.
        m->Order = &order;
        return m;
      },
      {[&](Marker&) { order.push_back("activate"); }, [&](Marker&) { order.push_back("deactivate"); }});
  pool.Despawn(pool.Spawn());
  // The owner's hooks are the outer pair: activate runs before the item's spawn hook, and
  // deactivate after its despawn hook.
  EXPECT_EQ(order, (std::vector<std::string>{"activate", "item spawned", "item despawned", "deactivate"}));
}

TEST(MemoryPool, ADespawnHookSeesItsItemAlreadyGoneAndCannotRespawnIt) {
  struct Effect {
    // Empty until the test sets it; returning an item before that would throw
    // std::bad_function_call.
    std::function<void(Effect&)> OnGone;
    void OnDespawned() { OnGone(*this); }
  };
  // Two items, so the spawn made inside the hook can be served from the shelf without growing.
  DI::MemoryPool<Effect> pool({2, DI::PoolExpandMethod::OneAtATime}, [] { return std::make_unique<Effect>(); });
  Effect* first = pool.Spawn();
  DI::PooledRef<Effect> ref = pool.MakeRef(first);
  Effect* replacement = nullptr;
  // Both flags start as true, so a false afterwards proves that the hook ran and set them.
  bool activeDuringHook = true;
  bool refDuringHook = true;
  first->OnGone = [&](Effect& gone) {
    activeDuringHook = pool.IsActive(&gone);
    refDuringHook = static_cast<bool>(ref);
    replacement = pool.Spawn();  // a chained effect started from the hook
  };
  pool.Despawn(first);
  EXPECT_FALSE(activeDuringHook);
  EXPECT_FALSE(refDuringHook);
  ASSERT_NE(replacement, nullptr);
  EXPECT_NE(replacement, first);  // not handed out again while it was still being returned
  // The replacement is out and first is back on the shelf: the two warm items, with no growth.
  EXPECT_EQ(pool.NumActive(), 1);
  EXPECT_EQ(pool.NumInactive(), 1);
  EXPECT_EQ(pool.Spawn(), first);  // back on the shelf once the hook returned
}

TEST(MemoryPool, ItemsWithoutHooksArePooledToo) {
  DI::MemoryPool<Plain> pool({0, DI::PoolExpandMethod::OneAtATime}, [] { return std::make_unique<Plain>(); });
  Plain* p = pool.Spawn();
  p->Value = 4;
  pool.Despawn(p);
  EXPECT_EQ(pool.Spawn()->Value, 4);  // the pool resets nothing itself
}

TEST(MemoryPool, BoundPoolIsSingleWarmAndBuildsItemsThroughTheScope) {
  struct Style {
    int Size = 3;
  };
  struct Label {
    explicit Label(const Style& s) : Size(s.Size) {}
    int Size;
  };
  DI::Container c;
  // Visible to Label alone, so the item factory's request succeeds because it asks as Label and
  // not as the pool.
  c.Bind<Style>().WhenInjectedInto<Label>();
  int created = 0;
  c.BindMemoryPool<Label>({2, DI::PoolExpandMethod::OneAtATime},
                          [&](DI::Resolver& r) {
                            ++created;
                            return std::make_unique<Label>(r.Resolve<Style>());
                          })
      .NonLazy();
  c.Initialize();
  // The pool is eager, so it was built and warmed with 2 items during Initialize, before anyone
  // resolved it.
  EXPECT_EQ(created, 2);
  auto& pool = c.Resolve<DI::MemoryPool<Label>>();
  EXPECT_EQ(&pool, &c.Resolve<DI::MemoryPool<Label>>());
  EXPECT_EQ(pool.Spawn()->Size, 3);
}

}  // namespace
