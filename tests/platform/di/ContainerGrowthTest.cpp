// Scopes that outgrow the room a small scope is given: many bindings, long ids, many consumers,
// many objects. They must behave exactly as a scope of one binding does.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/di/Container.h"
#include "platform/di/IDisposable.h"
#include "platform/di/IInitializable.h"
#include "platform/di/ITickable.h"

namespace {

using Journal = std::vector<std::string>;

struct Counter {
  int Value = 0;
};

// A service that notes its start, its end and its destruction.
struct Tracked final : DI::IInitializable, DI::IDisposable {
  Tracked(Journal& journal, int number) : Log(journal), Number(number) {}
  ~Tracked() override { Log.push_back("delete " + std::to_string(Number)); }
  void Initialize() override { Log.push_back("init " + std::to_string(Number)); }
  void Dispose() override { Log.push_back("dispose " + std::to_string(Number)); }
  Journal& Log;
  int Number;
};

struct Reader {};
template <int N>
struct Consumer {};

std::string IdOf(int i) { return "counter-" + std::to_string(i); }

TEST(ContainerGrowth, ManyBindingsWithIdsResolveFromTheScopeAndItsDescendants) {
  DI::Container root;
  auto level = root.CreateChild();
  auto object = level->CreateChild();
  // The descendants exist before their parent grows: they must still see what it binds later.
  const std::string longId(700, 'x');
  for (int i = 0; i < 40; ++i) root.Bind<Counter>().WithId(IdOf(i)).FromValue(Counter{i});
  root.Bind<Counter>().WithId(longId).FromValue(Counter{700});
  root.Bind<Counter>().FromValue(Counter{-1});

  for (DI::Container* scope : {&root, level.get(), object.get()}) {
    for (int i = 0; i < 40; ++i) EXPECT_EQ(scope->Resolve<Counter>(IdOf(i)).Value, i) << IdOf(i);
    EXPECT_EQ(scope->Resolve<Counter>(longId).Value, 700);
    EXPECT_EQ(scope->Resolve<Counter>().Value, -1);
    EXPECT_EQ(scope->TryResolve<Counter>("counter-40"), nullptr);
  }
  EXPECT_TRUE(root.HasLocalBinding<Counter>(IdOf(39)));
  EXPECT_FALSE(object->HasLocalBinding<Counter>(IdOf(39)));
  const auto bindings = root.Bindings();
  ASSERT_EQ(bindings.size(), 42u);
  EXPECT_EQ(bindings[0].Id, IdOf(0));
  EXPECT_EQ(bindings[40].Id, longId);
  EXPECT_EQ(bindings[41].Id, "");

  // A child's own binding still hides the grown parent's.
  object->Bind<Counter>().WithId(IdOf(7)).FromValue(Counter{77});
  EXPECT_EQ(object->Resolve<Counter>(IdOf(7)).Value, 77);
  EXPECT_EQ(level->Resolve<Counter>(IdOf(7)).Value, 7);
  object->Dispose();
  level->Dispose();
}

TEST(ContainerGrowth, UnbindAndRebindInAGrownScope) {
  DI::Container c;
  for (int i = 0; i < 20; ++i) c.Bind<Counter>().WithId(IdOf(i)).FromValue(Counter{i});
  c.Bind<Counter>().FromValue(Counter{1});
  EXPECT_EQ(c.Resolve<Counter>(IdOf(12)).Value, 12);  // looked up once before the changes

  c.Unbind<Counter>(IdOf(12));
  EXPECT_EQ(c.TryResolve<Counter>(IdOf(12)), nullptr);
  EXPECT_EQ(c.Resolve<Counter>(IdOf(13)).Value, 13);
  c.Rebind<Counter>().FromValue(Counter{2});
  EXPECT_EQ(c.Resolve<Counter>().Value, 2);
  EXPECT_EQ(c.ResolveAll<Counter>().size(), 1u);
  c.Bind<Counter>().WithId(IdOf(12)).FromValue(Counter{120});
  EXPECT_EQ(c.Resolve<Counter>(IdOf(12)).Value, 120);
}

TEST(ContainerGrowth, ABindingForManyConsumersIsSeenByEachOfThemAlone) {
  DI::Container c;
  c.Bind<Counter>()
      .FromValue(Counter{5})
      .WhenInjectedInto<Consumer<0>, Consumer<1>, Consumer<2>, Consumer<3>, Consumer<4>, Consumer<5>, Consumer<6>>();
  EXPECT_EQ((c.ResolveFor<Consumer<0>, Counter>().Value), 5);
  EXPECT_EQ((c.ResolveFor<Consumer<6>, Counter>().Value), 5);
  EXPECT_EQ((c.TryResolveFor<Reader, Counter>()), nullptr);
  EXPECT_EQ(c.TryResolve<Counter>(), nullptr);
}

TEST(ContainerGrowth, ManyObjectsStartInOrderAndEndInReverse) {
  Journal journal;
  {
    DI::Container c;
    constexpr int Count = 30;
    for (int i = 0; i < Count; ++i)
      c.Bind<Tracked>().WithId(IdOf(i)).FromMethod([&journal, i](DI::Resolver&) {
        return std::make_unique<Tracked>(journal, i);
      }).NonLazy();
    c.Initialize();
    c.Dispose();
    Journal expected;
    for (int i = 0; i < Count; ++i) expected.push_back("init " + std::to_string(i));
    for (int i = Count; i-- > 0;) expected.push_back("dispose " + std::to_string(i));
    for (int i = Count; i-- > 0;) expected.push_back("delete " + std::to_string(i));
    EXPECT_EQ(journal, expected);
  }
}

struct Late final : DI::ITickable {
  void Tick() override { ++Ticks; }
  int Ticks = 0;
};

// A ticked service that, on its first tick, brings in another one the scope ticks from then on.
struct Spawner final : DI::ITickable {
  explicit Spawner(DI::Resolver& r) : Scope(r.Scope()) {}
  void Tick() override {
    ++Ticks;
    if (Ticks > 1) return;
    for (int i = 0; i < 5; ++i) Scope.Resolve<Counter>(IdOf(i));
    Scope.Resolve<Late>();
  }
  DI::Container& Scope;
  int Ticks = 0;
};

TEST(ContainerGrowth, ATickListThatGrowsDuringATickTicksTheNewcomerNextFrame) {
  DI::Container c;
  c.BindInterfacesAndSelfTo<Spawner, DI::ITickable>().FromMethod([](DI::Resolver& r) {
    return std::make_unique<Spawner>(r);
  });
  // Lazy and bound under its own type only: not asked for by the tick lists, built when the first
  // tick wants it, and ticked from then on as every ticked object is.
  c.Bind<Late>();
  for (int i = 0; i < 5; ++i) c.Bind<Counter>().WithId(IdOf(i)).FromValue(Counter{i});
  c.Initialize();
  ASSERT_EQ(c.Tickables().size(), 1u);
  c.Tick();
  ASSERT_EQ(c.Tickables().size(), 2u);
  EXPECT_EQ(c.Resolve<Late>().Ticks, 0);
  c.Tick();
  EXPECT_EQ(c.Resolve<Spawner>().Ticks, 2);
  EXPECT_EQ(c.Resolve<Late>().Ticks, 1);
}

TEST(ContainerGrowth, SubScopesThatLeaveInAnyPatternLeaveTheRestToTheirParentNewestFirst) {
  struct Case {
    const char* Name;
    bool (*Leaves)(int index);  // of the first 50, before ten more come
  };
  const Case cases[] = {
      {"oldest half", [](int i) { return i < 25; }},
      {"all", [](int) { return true; }},
      {"newest half", [](int i) { return i >= 25; }},
      {"half of each ten", [](int i) { return i % 10 < 5; }},
      {"all but the ends", [](int i) { return i > 0 && i < 49; }},
      {"every third", [](int i) { return i % 3 == 0; }},
  };
  for (const Case& test : cases) {
    Journal journal;
    DI::Container scene;
    std::vector<std::unique_ptr<DI::Container>> objects;
    auto add = [&](int i) {
      objects.push_back(scene.CreateChild());
      objects.back()->Bind<Tracked>().FromMethod([&journal, i](DI::Resolver&) {
        return std::make_unique<Tracked>(journal, i);
      }).NonLazy();
      objects.back()->Initialize();
    };
    for (int i = 0; i < 50; ++i) add(i);
    // Oldest first, as a level's objects often go.
    for (int i = 0; i < 50; ++i)
      if (test.Leaves(i)) objects[static_cast<std::size_t>(i)]->Dispose();
    for (int i = 50; i < 60; ++i) add(i);
    // One of the newcomers leaves by itself too.
    objects[55]->Dispose();
    journal.clear();
    scene.Dispose();
    Journal expected;
    for (int i = 60; i-- > 0;) {
      if ((i < 50 && test.Leaves(i)) || i == 55) continue;
      expected.push_back("dispose " + std::to_string(i));
      expected.push_back("delete " + std::to_string(i));
    }
    EXPECT_EQ(journal, expected) << test.Name;
    for (auto& object : objects) EXPECT_TRUE(object->IsDisposed()) << test.Name;
  }
}

// Default-built objects, small and large, write to one journal: they take no arguments.
Journal& DefaultJournal() {
  static Journal journal;
  return journal;
}
template <int N, std::size_t Bytes>
struct DefaultBuilt {
  DefaultBuilt() { DefaultJournal().push_back("new " + std::to_string(N)); }
  ~DefaultBuilt() { DefaultJournal().push_back("delete " + std::to_string(N)); }
  char Payload[Bytes] = {};
};
using SmallA = DefaultBuilt<1, 8>;
using Large = DefaultBuilt<2, 4096>;
using SmallB = DefaultBuilt<3, 24>;

TEST(ContainerGrowth, DefaultBuiltObjectsOfEverySizeAreDestroyedOnceInReverseCreationOrder) {
  Journal& journal = DefaultJournal();
  journal.clear();
  {
    Journal own;
    DI::Container c;
    c.Bind<SmallA>();
    c.Bind<Large>();
    c.Bind<SmallB>().AsTransient();
    c.Bind<Tracked>().FromMethod([&own](DI::Resolver&) { return std::make_unique<Tracked>(own, 9); });
    SmallA& a = c.Resolve<SmallA>();
    c.Resolve<Large>();
    SmallB& b1 = c.Resolve<SmallB>();
    SmallB& b2 = c.Resolve<SmallB>();
    EXPECT_NE(&b1, &b2);
    EXPECT_EQ(&a, &c.Resolve<SmallA>());
    c.Resolve<Tracked>();
    a.Payload[7] = 'a';
    b2.Payload[23] = 'b';
    EXPECT_EQ(c.Resolve<SmallA>().Payload[7], 'a');
    c.Dispose();
    EXPECT_EQ(own, (Journal{"dispose 9", "delete 9"}));
  }
  EXPECT_EQ(journal, (Journal{"new 1", "new 2", "new 3", "new 3", "delete 3", "delete 3", "delete 2", "delete 1"}));
}

}  // namespace
