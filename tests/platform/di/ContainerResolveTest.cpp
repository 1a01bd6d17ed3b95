/*
 * Checks which binding a container picks for a request, by type, id, scope and consumer, and what
 * object it hands back. The tests compare addresses to tell shared objects from new ones, and
 * distinct numbers to tell which binding answered. Inside a factory, requests go through the
 * Resolver passed in, which asks on behalf of the type being built; requests made directly on a
 * container have no consumer unless ResolveFor names one. Some tests compare message text that
 * contains '(anonymous namespace)::', so moving these types to another namespace breaks them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/di/Container.h"
#include "platform/di/ResolveError.h"

namespace {

struct Clock {
  int Ticks = 0;
};

struct IScore {
  virtual ~IScore() = default;
  virtual int Value() const = 0;
};
struct IReset {
  virtual ~IReset() = default;
  virtual void Reset() = 0;
};
// Has two polymorphic bases, so its IScore and IReset parts lie at different addresses and
// pointers must be cast to the same type before they are compared. Points starts above zero to
// make a Reset visible.
struct Score final : IScore, IReset {
  int Points = 7;
  int Value() const override { return Points; }
  void Reset() override { Points = 0; }
};

struct Settings {
  int MaxLevel = 64;
};
// Manager, Window and Stranger have the same shape on purpose: as separate types they differ
// solely in who is asking. Each copies MaxLevel when built, which records the Settings its factory
// was given.
struct Manager {
  explicit Manager(const Settings& s) : MaxLevel(s.MaxLevel) {}
  int MaxLevel;
};
struct Window {
  explicit Window(const Settings& s) : MaxLevel(s.MaxLevel) {}
  int MaxLevel;
};
struct Stranger {
  explicit Stranger(const Settings& s) : MaxLevel(s.MaxLevel) {}
  int MaxLevel;
};

struct Volume {
  float Value = 0;
};

// Runs f and returns the message of the ResolveError it throws. Other exception types pass through
// and fail the test.
template <typename F>
std::string ErrorOf(F f) {
  try {
    f();
  } catch (const DI::ResolveError& e) {
    return e.what();
  }
  return "";
}

TEST(ContainerResolve, SingleIsSharedAndTransientIsNew) {
  DI::Container c;
  c.Bind<Clock>().AsSingle();
  c.Bind<Volume>().AsTransient();
  EXPECT_EQ(&c.Resolve<Clock>(), &c.Resolve<Clock>());
  // The container keeps both transients alive until it is disposed, so different addresses do mean
  // different objects.
  EXPECT_NE(&c.Resolve<Volume>(), &c.Resolve<Volume>());
}

TEST(ContainerResolve, ChildSeesParentAndHidesItWithItsOwnBinding) {
  DI::Container root;
  root.Bind<Clock>().AsSingle();
  root.Bind<Volume>().FromValue(Volume{1});
  auto child = root.CreateChild();
  child->Bind<Volume>().FromValue(Volume{2});
  auto grandChild = child->CreateChild();

  EXPECT_EQ(&grandChild->Resolve<Clock>(), &root.Resolve<Clock>());
  // The nearest scope wins: the grandchild has no Volume of its own and finds the child's 2 before
  // it reaches root's 1.
  EXPECT_EQ(grandChild->Resolve<Volume>().Value, 2);
  EXPECT_EQ(root.Resolve<Volume>().Value, 1);
  EXPECT_EQ(child->Parent(), &root);
  // A parent never looks down.
  auto sibling = root.CreateChild();
  // Bound in the sibling alone, so neither the parent nor the other child may see it.
  sibling->Bind<Settings>().FromValue(Settings{});
  EXPECT_FALSE(root.HasBinding<Settings>());
  EXPECT_FALSE(child->HasBinding<Settings>());
  EXPECT_TRUE(child->HasLocalBinding<Volume>());
  // HasLocalBinding looks at one scope without its parents; the same grandchild did resolve a
  // Volume above.
  EXPECT_FALSE(grandChild->HasLocalBinding<Volume>());
}

TEST(ContainerResolve, IdsSelectBindingsExactly) {
  DI::Container c;
  c.Bind<Volume>().FromValue(Volume{0.5f}).WithId("SoundMixer");
  c.Bind<Volume>().FromValue(Volume{0.8f}).WithId("MusicMixer");
  // Exact float comparison is fine, as the value is stored and read back without arithmetic.
  EXPECT_EQ(c.Resolve<Volume>("SoundMixer").Value, 0.5f);
  EXPECT_EQ(c.Resolve<Volume>("MusicMixer").Value, 0.8f);
  EXPECT_EQ(c.TryResolve<Volume>(), nullptr);  // no binding without id
  // Ids are matched case by case, so a different capitalisation is a different id.
  EXPECT_EQ(c.TryResolve<Volume>("soundmixer"), nullptr);
}

TEST(ContainerResolve, InterfacesAndSelfShareOneInstance) {
  DI::Container c;
  c.BindInterfacesAndSelfTo<Score, IScore, IReset>().AsSingle();
  Score& self = c.Resolve<Score>();
  // The cast yields the address of the IScore part of the object, which is what the interface
  // reference points to.
  EXPECT_EQ(&c.Resolve<IScore>(), static_cast<IScore*>(&self));
  EXPECT_EQ(&c.Resolve<IReset>(), static_cast<IReset*>(&self));
  // Changes Points from 7 to 0 through one interface; the next line reads the change through the
  // other.
  c.Resolve<IReset>().Reset();
  EXPECT_EQ(c.Resolve<IScore>().Value(), 0);
}

TEST(ContainerResolve, InterfacesOnlyHideTheConcreteType) {
  DI::Container c;
  c.BindInterfacesTo<Score, IScore, IReset>().AsSingle();
  EXPECT_FALSE(c.HasBinding<Score>());
  // Score itself is not bound, so the IReset part is cast down to Score to reach the whole object.
  // IScore is the first base, which common ABIs place at the start of the object, so equal
  // addresses mean one shared instance.
  EXPECT_EQ(static_cast<const void*>(&c.Resolve<IScore>()),
            static_cast<const void*>(static_cast<Score*>(&dynamic_cast<Score&>(c.Resolve<IReset>()))));
}

TEST(ContainerResolve, OnlyForIsVisibleToTheNamedConsumersAlone) {
  DI::Container root;
  root.Bind<Settings>().FromValue(Settings{78}).WhenInjectedInto<Manager, Window>();
  // The resolver asks as Manager, the type being built, so the restricted Settings is visible
  // here, while the same request made directly on root finds nothing.
  root.Bind<Manager>().FromMethod([](DI::Resolver& r) { return std::make_unique<Manager>(r.Resolve<Settings>()); });
  root.Bind<Window>().FromMethod([](DI::Resolver& r) { return std::make_unique<Window>(r.Resolve<Settings>()); });
  // Binding this is accepted; it fails when a Stranger is built and asks for Settings.
  root.Bind<Stranger>().FromMethod([](DI::Resolver& r) { return std::make_unique<Stranger>(r.Resolve<Settings>()); });
  auto child = root.CreateChild();

  // The restriction follows the consumer's type and not the scope: Manager is requested through
  // the child but still gets root's Settings.
  EXPECT_EQ(child->Resolve<Manager>().MaxLevel, 78);
  EXPECT_EQ(root.Resolve<Window>().MaxLevel, 78);
  // The extra parentheses keep the comma between the template arguments from splitting the macro's
  // arguments.
  EXPECT_EQ((root.ResolveFor<Window, Settings>().MaxLevel), 78);  // an installer or component built elsewhere

  EXPECT_FALSE(root.HasBinding<Settings>());
  EXPECT_EQ(root.TryResolve<Settings>(), nullptr);
  EXPECT_EQ((root.TryResolveFor<Stranger, Settings>()), nullptr);
  // The failure happens inside the factory, so the message can name the type asked for, the
  // consumer, and the consumers that would have been allowed.
  const std::string error = ErrorOf([&] { root.Resolve<Stranger>(); });
  EXPECT_NE(error.find("Settings"), std::string::npos) << error;
  EXPECT_NE(error.find("for '(anonymous namespace)::Stranger'"), std::string::npos) << error;
  EXPECT_NE(error.find("injection into '(anonymous namespace)::Manager', '(anonymous namespace)::Window' only"),
            std::string::npos)
      << error;
}

TEST(ContainerResolve, OnlyForInChildFallsBackToParentForOthers) {
  DI::Container root;
  root.Bind<Settings>().FromValue(Settings{1});
  auto child = root.CreateChild();
  child->Bind<Settings>().FromValue(Settings{2}).WhenInjectedInto<Window>();
  EXPECT_EQ((child->ResolveFor<Window, Settings>().MaxLevel), 2);
  // The child's restricted binding does not hide the parent's from other consumers: Manager, and a
  // request without a consumer, both get 1.
  EXPECT_EQ((child->ResolveFor<Manager, Settings>().MaxLevel), 1);
  EXPECT_EQ(child->Resolve<Settings>().MaxLevel, 1);
}

TEST(ContainerResolve, MissingBindingNamesTypeIdAndConsumer) {
  DI::Container c;
  c.Bind<Manager>().FromMethod([](DI::Resolver& r) { return std::make_unique<Manager>(r.Resolve<Settings>("Dalvo")); });
  // Requested directly on the container, so the message has no "for" part; the nested request
  // below names Manager there.
  EXPECT_EQ(ErrorOf([&] { c.Resolve<Volume>("SoundMixer"); }),
            "Unable to resolve '(anonymous namespace)::Volume' with id 'SoundMixer': no binding in this scope or its "
            "parents");
  EXPECT_EQ(ErrorOf([&] { c.Resolve<Manager>(); }),
            "Unable to resolve '(anonymous namespace)::Settings' with id 'Dalvo' for '(anonymous namespace)::Manager': "
            "no binding in this scope or its parents");
  EXPECT_NE(ErrorOf([&] { c.Resolve<Clock>(); }).find("'(anonymous namespace)::Clock' with no id"),
            std::string::npos);
  // A failed build leaves nothing half-made behind: it fails the same way again.
  EXPECT_THROW(c.Resolve<Manager>(), DI::ResolveError);
}

TEST(ContainerResolve, TwoBindingsInOneScopeAreAmbiguousButResolveAllTakesThemInOrder) {
  struct IAnalytics {
    virtual ~IAnalytics() = default;
    virtual int Id() const = 0;
  };
  struct Backend : IAnalytics {
    explicit Backend(int id) : _id(id) {}
    int Id() const override { return _id; }
    // Matches the order of binding, so the collected numbers show which bindings answered and in
    // what order.
    int _id;
  };
  DI::Container root;
  root.Bind<IAnalytics>().FromMethod([](DI::Resolver&) { return std::make_unique<Backend>(0); });
  root.Bind<IAnalytics>().FromMethod([](DI::Resolver&) { return std::make_unique<Backend>(1); });
  auto child = root.CreateChild();
  child->Bind<IAnalytics>().FromMethod([](DI::Resolver&) { return std::make_unique<Backend>(2); });
  child->Bind<IAnalytics>().FromMethod([](DI::Resolver&) { return std::make_unique<Backend>(3); });
  // Switched off by When(false), so 4 is missing from the expected list.
  child->Bind<IAnalytics>().FromMethod([](DI::Resolver&) { return std::make_unique<Backend>(4); }).When(false);

  // Resolve needs exactly one match in a scope and throws instead of picking the first.
  EXPECT_NE(ErrorOf([&] { root.Resolve<IAnalytics>(); }).find("Found 2 bindings"), std::string::npos);
  std::vector<int> ids;
  for (IAnalytics* a : child->ResolveAll<IAnalytics>()) ids.push_back(a->Id());
  EXPECT_EQ(ids, (std::vector<int>{2, 3, 0, 1}));  // own scope first, then the parent's
  // Having no binding gives an empty list here, where Resolve would throw.
  EXPECT_TRUE(root.ResolveAll<Clock>().empty());
}

TEST(ContainerResolve, ConditionalBindingExistsOnlyWhenTrue) {
  for (bool isYurn : {false, true}) {
    DI::Container c;
    c.Bind<Volume>().FromValue(Volume{1}).When(isYurn);
    // With false the binding is gone altogether: neither HasBinding nor Bindings reports it.
    EXPECT_EQ(c.HasBinding<Volume>(), isYurn);
    EXPECT_EQ(c.Bindings().size(), isYurn ? 1u : 0u);
  }
}

TEST(ContainerResolve, FromMethodConsumerIsTheConcreteTypeBuilt) {
  DI::Container c;
  c.Bind<Settings>().FromValue(Settings{5}).WhenInjectedInto<Score>();
  int seen = 0;
  // Bound as IScore but returning a unique_ptr to Score. The factory needs its consumer before any
  // object exists, so the type comes from the lambda's return type; Settings is visible to Score
  // alone.
  c.Bind<IScore>().FromMethod([&](DI::Resolver& r) {
    seen = r.Resolve<Settings>().MaxLevel;
    return std::make_unique<Score>();
  });
  c.Resolve<IScore>();
  EXPECT_EQ(seen, 5);
}

TEST(ContainerResolve, InstancesValuesAndRecordsFromMethods) {
  Clock external;
  DI::Container c;
  // Bound by reference: the container hands out this very object, which must outlive it.
  c.Bind<Clock>().FromInstance(external);
  c.Bind<Settings>().FromValue(Settings{30});
  // A factory may also return a plain value. The explicit float conversion is needed because
  // braces reject narrowing from int.
  c.Bind<Volume>().FromMethod([](DI::Resolver& r) { return Volume{float(r.Resolve<Settings>().MaxLevel)}; });
  // Passing a unique_ptr hands the object over to the container.
  c.Bind<IScore>().FromInstance(std::make_unique<Score>());
  EXPECT_EQ(&c.Resolve<Clock>(), &external);
  EXPECT_EQ(c.Resolve<Volume>().Value, 30.0f);
  EXPECT_EQ(c.Resolve<IScore>().Value(), 7);
  // const is not part of the key: both requests reach the same object.
  EXPECT_EQ(&c.Resolve<const Settings>(), &c.Resolve<Settings>());
}

TEST(ContainerResolve, BindingWithoutAWayToBuildFailsAtInitialize) {
  DI::Container c;
  // IScore is abstract and no source is given. Bind accepts that, and the mistake surfaces at
  // Initialize even though nobody resolves it.
  c.Bind<IScore>();
  EXPECT_THROW(c.Initialize(), DI::ResolveError);
}

TEST(ContainerResolve, RebindReplacesAServiceForTests) {
  DI::Container c;
  c.Bind<Settings>().FromValue(Settings{1});
  // A second Bind would leave two bindings in one scope and make Resolve ambiguous; Rebind removes
  // the old one first.
  c.Rebind<Settings>().FromValue(Settings{2});
  EXPECT_EQ(c.Resolve<Settings>().MaxLevel, 2);
  c.Unbind<Settings>();
  // Unbinding the replacement does not bring the original back.
  EXPECT_FALSE(c.HasBinding<Settings>());
}

TEST(ContainerResolve, BindingsListsTypesAndIdsInBindOrder) {
  DI::Container c;
  c.Bind<Clock>();
  c.BindInterfacesAndSelfTo<Score, IScore>();
  c.Bind<Volume>().WithId("Speed");
  const auto bindings = c.Bindings();
  ASSERT_EQ(bindings.size(), 3u);
  EXPECT_EQ(bindings[0].Types, (std::vector<std::type_index>{typeid(Clock)}));
  // The concrete type comes first, then the interfaces as listed. IReset is absent because it was
  // not named in the binding, although Score implements it.
  EXPECT_EQ(bindings[1].Types, (std::vector<std::type_index>{typeid(Score), typeid(IScore)}));
  EXPECT_EQ(bindings[2].Id, "Speed");
}

}  // namespace
