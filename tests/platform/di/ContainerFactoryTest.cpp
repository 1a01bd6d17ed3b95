/*
 * Checks two sides of the DI container: factories that take some constructor arguments at run
 * time, and services that need each other. In the factory tests a bound lambda gets a resolver
 * plus the caller's arguments, and Create hands the caller a new object whose Audio comes from the
 * container. In the cycle tests, services that ask for each other directly end in a ResolveError,
 * while DI::Lazy puts one of the two lookups off until its value is used. Each test builds its own
 * container, so no binding carries over.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/di/Container.h"
#include "platform/di/IFactory.h"
#include "platform/di/Lazy.h"
#include "platform/di/ResolveError.h"

namespace {

struct Audio {
  int Plays = 0;
};

struct Command {
  Command(std::string scene, int level, Audio& audio) : Scene(std::move(scene)), Level(level), Sound(audio) {}
  std::string Scene;
  int Level;
  // Held by reference and not owned: a Command must not use it once the container that owns the
  // Audio is gone.
  Audio& Sound;
};

struct StateFactory {
  explicit StateFactory(DI::IFactory<Command, std::string, int>& f) : Factory(f) {}
  DI::IFactory<Command, std::string, int>& Factory;
};

TEST(ContainerFactory, RuntimeArgumentsFirstTheRestResolved) {
  DI::Container c;
  c.Bind<Audio>().AsSingle();
  c.BindFactory<Command, std::string, int>([](DI::Resolver& r, std::string scene, int level) {
    return std::make_unique<Command>(std::move(scene), level, r.Resolve<Audio>());
  });
  auto& factory = c.Resolve<DI::IFactory<Command, std::string, int>>();
  std::unique_ptr<Command> a = factory.Create("level_3", 3);
  std::unique_ptr<Command> b = factory.Create("menu", 0);
  EXPECT_EQ(a->Scene, "level_3");
  EXPECT_EQ(a->Level, 3);
  EXPECT_EQ(b->Scene, "menu");
  EXPECT_NE(a.get(), b.get());
  // The same address shows that the lambda was given the container's single Audio, not one made
  // for this command.
  EXPECT_EQ(&a->Sound, &c.Resolve<Audio>());
}

TEST(ContainerFactory, FactoryBindingCanBeRestrictedAndProductSeesItsOwnOnlyFor) {
  DI::Container c;
  // Audio is visible to Command alone, so the resolve inside the factory lambda works only if it
  // is made on behalf of the product, not of StateFactory.
  c.Bind<Audio>().WhenInjectedInto<Command>();
  c.BindFactory<Command, std::string, int>([](DI::Resolver& r, std::string scene, int level) {
     return std::make_unique<Command>(std::move(scene), level, r.Resolve<Audio>());
   }).WhenInjectedInto<StateFactory>();
  c.Bind<StateFactory>().FromMethod([](DI::Resolver& r) {
    return std::make_unique<StateFactory>(r.Resolve<DI::IFactory<Command, std::string, int>>());
  });

  auto made = c.Resolve<StateFactory>().Factory.Create("map_1", 1);
  EXPECT_EQ(made->Scene, "map_1");
  // Asked for without a consumer, the restricted factory counts as absent. The extra parentheses
  // keep the commas between template arguments from splitting the macro's argument.
  EXPECT_FALSE((c.HasBinding<DI::IFactory<Command, std::string, int>>()));
  EXPECT_THROW((c.Resolve<DI::IFactory<Command, std::string, int>>()), DI::ResolveError);
}

TEST(ContainerFactory, FactoriesWithIdsAreDistinct) {
  DI::Container c;
  c.Bind<Audio>();
  c.BindFactory<Command>([](DI::Resolver& r) { return std::make_unique<Command>("a", 1, r.Resolve<Audio>()); })
      .WithId("A");
  c.BindFactory<Command>([](DI::Resolver& r) { return std::make_unique<Command>("b", 2, r.Resolve<Audio>()); })
      .WithId("B");
  EXPECT_EQ(c.Resolve<DI::IFactory<Command>>("A").Create()->Scene, "a");
  EXPECT_EQ(c.Resolve<DI::IFactory<Command>>("B").Create()->Scene, "b");
}

// Two services that need each other.
struct PackManager;
struct PackLoader {
  explicit PackLoader(PackManager& m) : Manager(m) {}
  PackManager& Manager;
};
struct PackManager {
  explicit PackManager(PackLoader& l) : Loader(l) {}
  PackLoader& Loader;
};

struct LazyPackManager;
struct LazyPackLoader {
  explicit LazyPackLoader(DI::Lazy<LazyPackManager> m) : Manager(std::move(m)) {}
  DI::Lazy<LazyPackManager> Manager;
};
struct LazyPackManager {
  explicit LazyPackManager(LazyPackLoader& l) : Loader(l) {}
  LazyPackLoader& Loader;
};

TEST(ContainerCycle, ACycleIsReportedWithItsPath) {
  DI::Container c;
  c.Bind<PackLoader>().FromMethod([](DI::Resolver& r) { return std::make_unique<PackLoader>(r.Resolve<PackManager>()); });
  c.Bind<PackManager>().FromMethod([](DI::Resolver& r) { return std::make_unique<PackManager>(r.Resolve<PackLoader>()); });
  try {
    c.Resolve<PackManager>();
    FAIL() << "expected a cycle";
  } catch (const DI::ResolveError& e) {
    // The path starts and ends with the type first asked for: PackManager wants PackLoader, which
    // wants PackManager again.
    EXPECT_EQ(std::string(e.what()),
              "Resolution cycle: '(anonymous namespace)::PackManager' -> '(anonymous namespace)::PackLoader' -> "
              "'(anonymous namespace)::PackManager'; break it with DI::Lazy");
  }
  // The failed attempt leaves no marks: the cycle is found again, not mistaken for something else.
  EXPECT_THROW(c.Resolve<PackLoader>(), DI::ResolveError);
}

TEST(ContainerCycle, TransientSelfCycleIsReported) {
  struct Node {
    explicit Node(Node*) {}
  };
  DI::Container c;
  // A transient has no stored instance to hand back, so each request would start another build
  // inside the last; the container has to notice the repeat itself.
  c.Bind<Node>().FromMethod([](DI::Resolver& r) { return std::make_unique<Node>(&r.Resolve<Node>()); }).AsTransient();
  EXPECT_THROW(c.Resolve<Node>(), DI::ResolveError);
}

TEST(ContainerCycle, LazyBreaksTheCycle) {
  DI::Container c;
  // Only the resolver goes into the Lazy here, so building the loader doesn't ask for the manager.
  c.Bind<LazyPackLoader>().FromMethod(
      [](DI::Resolver& r) { return std::make_unique<LazyPackLoader>(DI::Lazy<LazyPackManager>(r)); });
  c.Bind<LazyPackManager>().FromMethod(
      [](DI::Resolver& r) { return std::make_unique<LazyPackManager>(r.Resolve<LazyPackLoader>()); });
  c.Initialize();
  auto& loader = c.Resolve<LazyPackLoader>();
  EXPECT_EQ(&loader.Manager.Get(), &c.Resolve<LazyPackManager>());
  EXPECT_EQ(&loader.Manager->Loader, &loader);
}

TEST(ContainerCycle, LazyKeepsTheConsumerOfItsResolver) {
  struct Secret {
    int Value = 9;
  };
  struct Holder {
    explicit Holder(DI::Lazy<Secret> s) : S(std::move(s)) {}
    DI::Lazy<Secret> S;
  };
  DI::Container c;
  c.Bind<Secret>().WhenInjectedInto<Holder>();
  c.Bind<Holder>().FromMethod([](DI::Resolver& r) { return std::make_unique<Holder>(DI::Lazy<Secret>(r)); });
  // The lookup runs after Holder's lambda has returned, yet must still count as made for Holder,
  // or the restricted Secret would not be found.
  EXPECT_EQ(c.Resolve<Holder>().S->Value, 9);
}

}  // namespace
