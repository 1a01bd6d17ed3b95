/*
 * Checks the order in which a container builds, initialises, ticks, disposes and destroys what is
 * bound in it. The test services append a line to a shared Journal from their lifecycle calls, so
 * a run can be compared as one list of strings. BindNamed binds a distinct type per index, which
 * lets several look-alike services live in one container. A typical test binds, calls Initialize,
 * runs some tick phases and then Dispose, clearing the journal between steps to keep just the
 * phase under test. A journal has to be declared before the container that writes to it, because
 * service destructors still append lines.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/di/Container.h"
#include "platform/di/IDisposable.h"
#include "platform/di/IInitializable.h"
#include "platform/di/IInputTickable.h"
#include "platform/di/ILateTickable.h"
#include "platform/di/ITickable.h"
#include "platform/di/Installer.h"

namespace {

using Journal = std::vector<std::string>;

// A service that writes every lifecycle call into a shared journal.
class Service : public DI::IInitializable,
                public DI::IInputTickable,
                public DI::ITickable,
                public DI::ILateTickable,
                public DI::IDisposable {
 public:
  Service(Journal& journal, std::string name) : _journal(journal), _name(std::move(name)) {
    // Reads _name, because the parameter name has already been moved from.
    _journal.push_back("new " + _name);
  }
  ~Service() override { _journal.push_back("delete " + _name); }
  void Initialize() override { _journal.push_back("init " + _name); }
  void InputTick() override { _journal.push_back("input " + _name); }
  void Tick() override { _journal.push_back("tick " + _name); }
  void LateTick() override { _journal.push_back("late " + _name); }
  void Dispose() override { _journal.push_back("dispose " + _name); }

 private:
  // Held by reference so that the lines of several services interleave in one list, in call order.
  Journal& _journal;
  std::string _name;
};

// The index does nothing but create separate types, and so separate binding keys, with the same
// behaviour. The name seen in the journal comes from the constructor argument.
template <int N>
struct Named : Service {
  using Service::Service;
};

// Only disposable: checks lists are per interface.
struct Saver : DI::IDisposable {
  explicit Saver(Journal& j) : Log(j) {}
  // The only line a Saver writes: it logs neither its creation nor its destruction, so expected
  // lists have no "new saver" or "delete saver".
  void Dispose() override { Log.push_back("dispose saver"); }
  Journal& Log;
};

template <int N>
void BindNamed(DI::Container& c, Journal& j, const std::string& name, bool eager) {
  // The factory runs later, at Initialize or on the first resolve. The name is therefore copied
  // into it, since the caller's temporary string is gone by then, while the journal is captured by
  // reference and must still be alive.
  auto b = c.Bind<Named<N>>().FromMethod([&j, name](DI::Resolver&) { return std::make_unique<Named<N>>(j, name); });
  if (eager) b.NonLazy();
}

// Expects two passes: both eager services are built before the first Initialize call. The service
// named "lazy" sits between them in binding order but leaves no line, as it is bound under its own
// type alone and nobody resolves it.
TEST(ContainerLifecycle, EagerInstancesAreBuiltInBindingOrderBeforeAnyInitialize) {
  Journal j;
  DI::Container c;
  BindNamed<1>(c, j, "a", true);
  BindNamed<2>(c, j, "lazy", false);
  BindNamed<3>(c, j, "b", true);
  EXPECT_TRUE(j.empty());  // nothing is built while binding
  c.Initialize();
  EXPECT_EQ(j, (Journal{"new a", "new b", "init a", "init b"}));
}

TEST(ContainerLifecycle, TicksFollowRegistrationAndDisposeRunsInReverseThenDestroysInReverse) {
  Journal j;
  {
    DI::Container c;
    // Bound first, so it is the last to be disposed.
    c.Bind<Saver>().FromMethod([&](DI::Resolver&) { return std::make_unique<Saver>(j); }).NonLazy();
    BindNamed<1>(c, j, "a", true);
    BindNamed<2>(c, j, "b", true);
    c.Initialize();
    c.InputTick();
    c.Tick();
    c.LateTick();
    // Drops the build, init and tick lines, leaving what Dispose writes.
    j.clear();
    c.Dispose();
    // The dispose lines all come before the first delete line, so an object being disposed can
    // still reach the others of its scope.
    EXPECT_EQ(j, (Journal{"dispose b", "dispose a", "dispose saver", "delete b", "delete a"}));
    j.clear();
    c.Dispose();  // idempotent
    c.Tick();     // a disposed scope ticks nothing
    EXPECT_TRUE(j.empty());
  }
  EXPECT_TRUE(j.empty());  // the destructor does not dispose twice
}

TEST(ContainerLifecycle, PhasesTickInTheirOwnLists) {
  Journal j;
  DI::Container c;
  BindNamed<1>(c, j, "a", true);
  BindNamed<2>(c, j, "b", true);
  c.Tick();  // before Initialize nothing ticks
  c.Initialize();
  j.clear();
  c.InputTick();
  c.Tick();
  c.LateTick();
  // Calls are grouped by phase, not by service: both inputs come before the first tick. Within a
  // phase the binding order holds.
  EXPECT_EQ(j, (Journal{"input a", "input b", "tick a", "tick b", "late a", "late b"}));
}

TEST(ContainerLifecycle, CollaboratorBuiltOnDemandRegistersFirst) {
  // b is bound after a but a's build needs it: b is created, initialised and ticked before a, and
  // disposed after a.
  Journal j;
  DI::Container c;
  c.Bind<Named<1>>()
      .FromMethod([&](DI::Resolver& r) {
        // The result is dropped on purpose; the call matters for its side effect. It completes b
        // while a's factory is still running, which puts "new b" before "new a" and registers b
        // first.
        r.Resolve<Named<2>>();
        return std::make_unique<Named<1>>(j, "a");
      })
      .NonLazy();
  // Not eager, so b is built because a asks for it and not because of its own binding.
  BindNamed<2>(c, j, "b", false);
  c.Initialize();
  c.Tick();
  c.Dispose();
  EXPECT_EQ(j, (Journal{"new b", "new a", "init b", "init a", "tick b", "tick a", "dispose a", "dispose b",
                        "delete a", "delete b"}));
}

TEST(ContainerLifecycle, LazySingleResolvedAfterInitializeIsInitialisedAtOnce) {
  Journal j;
  DI::Container c;
  BindNamed<1>(c, j, "late", false);
  // Builds nothing here: the service is lazy and bound under its own type, so the first line
  // appears with the Resolve below.
  c.Initialize();
  c.Resolve<Named<1>>();
  EXPECT_EQ(j, (Journal{"new late", "init late"}));
}

// The tick lists gather their members at Initialize: a lazy single they can see is made then, in
// binding order with the eager ones, and ticks from the first frame. What they cannot see (an id, a
// binding for one consumer only, a transient, or a tick interface the binding does not list) stays
// unmade until someone asks for it.
TEST(ContainerLifecycle, TheTickListsAskForTheLazySinglesTheySee) {
  struct Case {
    const char* Name;
    // A plain function pointer, so the lambdas below cannot capture and receive the container and
    // journal as arguments.
    void (*Bind)(DI::Container&, Journal&);
    // Whether Initialize is expected to build the service named "lazy".
    bool Made;
  };
  const Case cases[] = {
      {"under ITickable",
       [](DI::Container& c, Journal& j) {
         // There is no NonLazy here; being listed under a tick interface is what gets it built.
         c.BindInterfacesAndSelfTo<Named<2>, DI::ITickable>().FromMethod(
             [&j](DI::Resolver&) { return std::make_unique<Named<2>>(j, "lazy"); });
       },
       true},
      {"under ILateTickable only",
       [](DI::Container& c, Journal& j) {
         // Listed under ILateTickable alone, yet "init lazy" and "tick lazy" are expected: once
         // made, the object also takes part in phases it was not bound under.
         c.BindInterfacesTo<Named<2>, DI::ILateTickable>().FromMethod(
             [&j](DI::Resolver&) { return std::make_unique<Named<2>>(j, "lazy"); });
       },
       true},
      {"under IInputTickable with an id",
       [](DI::Container& c, Journal& j) {
         c.BindInterfacesTo<Named<2>, DI::IInputTickable>()
             .FromMethod([&j](DI::Resolver&) { return std::make_unique<Named<2>>(j, "lazy"); })
             .WithId("Input");
       },
       false},
      {"under ITickable for one consumer",
       [](DI::Container& c, Journal& j) {
         // Named<3> is bound below as "last", but its factory resolves nothing, so this binding is
         // never asked for.
         c.BindInterfacesTo<Named<2>, DI::ITickable>()
             .FromMethod([&j](DI::Resolver&) { return std::make_unique<Named<2>>(j, "lazy"); })
             .WhenInjectedInto<Named<3>>();
       },
       false},
      {"transient under ITickable",
       [](DI::Container& c, Journal& j) {
         c.BindInterfacesTo<Named<2>, DI::ITickable>()
             .FromMethod([&j](DI::Resolver&) { return std::make_unique<Named<2>>(j, "lazy"); })
             .AsTransient();
       },
       false},
      {"under IInitializable and itself",
       [](DI::Container& c, Journal& j) {
         // IInitializable is not a tick interface, so this binding does not cause a build at
         // Initialize.
         c.BindInterfacesAndSelfTo<Named<2>, DI::IInitializable>().FromMethod(
             [&j](DI::Resolver&) { return std::make_unique<Named<2>>(j, "lazy"); });
       },
       false},
  };
  for (const Case& test : cases) {
    // Adds the case name to any failure reported in this iteration.
    SCOPED_TRACE(test.Name);
    Journal j;
    DI::Container c;
    BindNamed<1>(c, j, "first", true);
    // Bound between two eager services, so the place of "new lazy" in the journal shows that
    // binding order is kept.
    test.Bind(c, j);
    BindNamed<3>(c, j, "last", true);
    c.Initialize();
    c.Tick();
    if (test.Made)
      EXPECT_EQ(j, (Journal{"new first", "new lazy", "new last", "init first", "init lazy", "init last", "tick first",
                            "tick lazy", "tick last"}));
    else
      EXPECT_EQ(j, (Journal{"new first", "new last", "init first", "init last", "tick first", "tick last"}));
  }
}

TEST(ContainerLifecycle, InstancesAndInterfaceBindingsRegisterOnce) {
  Journal j;
  // Owned by the test and declared before the container, so it outlives it. That is why the
  // expected list has "delete owned" but no "delete ext".
  Named<1> external(j, "ext");
  DI::Container c;
  c.Bind<Named<1>>().FromInstance(external);
  c.Bind<DI::ITickable>().FromInstance(external);  // the same object under a second binding
  c.BindInterfacesTo<Named<2>, DI::ITickable>()
      .FromMethod([&](DI::Resolver&) { return std::make_unique<Named<2>>(j, "owned"); })
      .NonLazy();
  c.Initialize();
  // Also drops the "new ext" line, written before the container existed.
  j.clear();
  c.Tick();
  c.Dispose();
  EXPECT_EQ(j, (Journal{"tick ext", "tick owned", "dispose owned", "dispose ext", "delete owned"}));
}

// However many objects a scope registers, one bound again (first, middle or last) is ticked and
// disposed once, in the order it was first registered.
TEST(ContainerLifecycle, AnObjectBoundAgainAmongManyRegistersOnce) {
  for (int count : {1, 2, 15, 16, 17, 40}) {
    Journal j;
    std::vector<std::unique_ptr<Named<1>>> objects;
    for (int i = 0; i < count; ++i) objects.push_back(std::make_unique<Named<1>>(j, "s" + std::to_string(i)));
    DI::Container c;
    // Bound as ITickable alone, yet a dispose line is expected from each object, whether or not it
    // is bound again below.
    for (auto& o : objects) c.Bind<DI::ITickable>().FromInstance(*o);
    // Picks first, middle and last: 0, 20 and 39 for a count of 40. Small counts repeat an index,
    // such as 0, 1, 1 for 2 and 0, 0, 0 for 1, so the same object is then bound more than twice.
    for (int again : {0, count / 2, count - 1}) c.Bind<DI::IDisposable>().FromInstance(*objects[again]);
    c.Initialize();
    j.clear();
    c.Tick();
    c.Dispose();
    Journal expected;
    for (int i = 0; i < count; ++i) expected.push_back("tick s" + std::to_string(i));
    // Compares before decrementing, so the body sees count - 1 down to 0: for a count of 2 it adds
    // "dispose s1", then "dispose s0".
    for (int i = count; i-- > 0;) expected.push_back("dispose s" + std::to_string(i));
    EXPECT_EQ(j, expected) << count << " objects";
  }
}

TEST(ContainerLifecycle, TransientObjectsAreOwnedButNotInTheLists) {
  Journal j;
  DI::Container c;
  c.Bind<Named<1>>().FromMethod([&](DI::Resolver&) { return std::make_unique<Named<1>>(j, "t"); }).AsTransient();
  c.Initialize();
  c.Resolve<Named<1>>();
  c.Resolve<Named<1>>();
  c.Tick();
  c.Dispose();
  // Two resolves give two objects. The container deletes both when it is disposed but never calls
  // Initialize, Tick or Dispose on them, so a transient that needs such a call must get it from
  // whoever resolved it.
  EXPECT_EQ(j, (Journal{"new t", "new t", "delete t", "delete t"}));
}

TEST(ContainerLifecycle, ChildScopeInitialisesAfterAndDisposesBeforeItsParent) {
  Journal j;
  DI::Container root;
  BindNamed<1>(root, j, "app", true);
  auto scene = root.CreateChild();
  BindNamed<2>(*scene, j, "level", true);
  // Each scope gets its own Initialize call, parent first.
  root.Initialize();
  scene->Initialize();
  EXPECT_EQ(j, (Journal{"new app", "init app", "new level", "init level"}));

  // The parent scope forgot to dispose its child first: it does it for it, and detaches it.
  j.clear();
  root.Dispose();
  EXPECT_EQ(j, (Journal{"dispose level", "delete level", "dispose app", "delete app"}));
  // The test still holds the child object after the parent has disposed it, so its state can be
  // queried. Its parent pointer is cleared so that it cannot dangle once the parent is gone.
  EXPECT_TRUE(scene->IsDisposed());
  EXPECT_EQ(scene->Parent(), nullptr);
}

TEST(ContainerLifecycle, DisposedChildLeavesItsParent) {
  Journal j;
  DI::Container root;
  BindNamed<1>(root, j, "app", true);
  {
    auto object = root.CreateChild();
    BindNamed<2>(*object, j, "obj", true);
    // The child can be initialised before its parent. Building "obj" needs nothing from root, so
    // "app" is not built yet; "new app" shows up after the clear below.
    object->Initialize();
  }
  j.clear();
  root.Initialize();
  root.Dispose();
  // No line mentions "obj": the child left its parent when it was destroyed at the end of the
  // block, so root does not touch it again.
  EXPECT_EQ(j, (Journal{"new app", "init app", "dispose app", "delete app"}));
}

// Sub-scopes destroyed in any order, most of them at once: the parent still disposes the rest, newest first.
TEST(ContainerLifecycle, SubScopesLeavingInAnyOrderLeaveTheRestToTheirParentNewestFirst) {
  // Each inner list names the children to destroy, in that order, before the parent is disposed.
  // For example {5, 4, 3, 2} leaves 0 and 1, so the parent is expected to dispose and delete c1,
  // then c0.
  const std::vector<std::vector<int>> leavingOrders = {
      {}, {0}, {5}, {0, 1, 2, 3}, {5, 4, 3, 2}, {0, 1, 2, 3, 5}, {0, 1, 2, 3, 4}, {1, 3, 5, 0}, {2, 0, 4, 1, 5}};
  for (const auto& leaving : leavingOrders) {
    Journal j;
    DI::Container root;
    std::vector<std::unique_ptr<DI::Container>> children;
    for (int i = 0; i < 6; ++i) {
      children.push_back(root.CreateChild());
      BindNamed<2>(*children.back(), j, "c" + std::to_string(i), true);
      children.back()->Initialize();
    }
    // The slot becomes null but stays in the vector, so indices keep matching the names and a null
    // slot marks a child that left.
    for (int i : leaving) children[i].reset();
    j.clear();
    root.Dispose();
    Journal expected;
    for (int i = 5; i >= 0; --i) {
      // A child is finished completely, dispose then delete, before the next older one starts.
      if (children[i]) expected.insert(expected.end(), {"dispose c" + std::to_string(i), "delete c" + std::to_string(i)});
    }
    EXPECT_EQ(j, expected) << "after " << leaving.size() << " left";
    for (const auto& child : children) {
      if (child) {
        EXPECT_EQ(child->Parent(), nullptr);
      }
    }
  }
}

TEST(ContainerLifecycle, OneFailingDisposeDoesNotStopTheOthers) {
  struct Failing : DI::IDisposable {
    void Dispose() override { throw std::runtime_error("save failed"); }
  };
  Journal j;
  DI::Container c;
  c.Bind<Saver>().FromMethod([&](DI::Resolver&) { return std::make_unique<Saver>(j); }).NonLazy();
  // Bound after the saver, so it is disposed before it. The exception is thrown while the saver is
  // still waiting, and the saver must get its turn before the exception reaches the caller.
  c.Bind<Failing>().NonLazy();
  c.Initialize();
  EXPECT_THROW(c.Dispose(), std::runtime_error);
  EXPECT_EQ(j, (Journal{"dispose saver"}));
  EXPECT_TRUE(c.IsDisposed());
}

TEST(ContainerLifecycle, InstallersNestAndBindInOrder) {
  struct Inner : DI::Installer {
    void InstallBindings(DI::Container& c) override { c.Bind<int>().FromValue(2); }
  };
  struct Outer : DI::Installer {
    void InstallBindings(DI::Container& c) override {
      c.Bind<float>().FromValue(1.0f);
      Inner inner;
      // Runs the nested bindings on the spot, which puts int between float and double. The inner
      // installer is a local that dies when this method returns, so its bindings must not refer to
      // it.
      c.Install(inner);
      c.Bind<double>().FromValue(3.0);
    }
  };
  DI::Container c;
  Outer outer;
  c.Install(outer);
  const auto bindings = c.Bindings();
  // Stops the test on a wrong size, because the lines below index into the list.
  ASSERT_EQ(bindings.size(), 3u);
  EXPECT_EQ(bindings[0].Types[0], std::type_index(typeid(float)));
  EXPECT_EQ(bindings[1].Types[0], std::type_index(typeid(int)));
  EXPECT_EQ(bindings[2].Types[0], std::type_index(typeid(double)));
  EXPECT_EQ(c.Resolve<int>(), 2);
}

TEST(ContainerLifecycle, NothingIsBuiltOrBoundOnceDisposed) {
  DI::Container c;
  c.Bind<int>().FromValue(1);
  c.Dispose();
  EXPECT_THROW(c.Bind<float>(), std::logic_error);
  // The int binding existed before Dispose, so the null result comes from the disposal. Binding
  // throws on a disposed scope, while TryResolve just returns null.
  EXPECT_EQ(c.TryResolve<int>(), nullptr);
}

}  // namespace
