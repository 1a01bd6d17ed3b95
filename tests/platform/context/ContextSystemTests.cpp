/*
 * Runs the context system inside an engine with in-memory scenes and a fake clock, and checks when
 * scopes are built, started, ticked and disposed. Installers named in the scene JSON bind services
 * and components that report to one shared journal; a test steps the engine frame by frame and
 * compares the journal with the expected order. Fixture owns the engine, the installers and the
 * journal, so it must exist before anything is noted and outlive whatever notes. The later tests
 * destroy, nest or add objects and services between and during ticks, to check that the remaining
 * scopes keep their order and their bindings.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/context/ContextSystem.h"
#include "platform/context/IInjectable.h"
#include "platform/context/NewComponentBinding.h"
#include "platform/core/Assets.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/ObjectBuilder.h"
#include "platform/core/PackagedData.h"
#include "platform/core/SceneSystem.h"
#include "platform/core/World.h"
#include "platform/di/Container.h"
#include "platform/di/IDisposable.h"
#include "platform/di/IInitializable.h"
#include "platform/di/ITickable.h"
#include "platform/di/Installer.h"

using namespace Engine;

namespace {

std::vector<std::string>* g_events = nullptr;  // the test's journal, set per test
// Dereferences the journal without a check, so it may be called only while a Fixture lives. That
// includes Dispose calls made during teardown.
void Note(const std::string& e) { g_events->push_back(e); }

// Base of the journalled services. Each life-cycle call leaves one entry with Name in front, so
// the journal shows both the order of the calls and the scope they belong to.
struct Service : DI::IInitializable, DI::ITickable, DI::IDisposable {
  std::string Name;
  explicit Service(std::string name) : Name(std::move(name)) {}
  void Initialize() override { Note(Name + ".Initialize"); }
  void Tick() override { Note(Name + ".Tick"); }
  void Dispose() override { Note(Name + ".Dispose"); }
};
// The default constructor is what lets the container make this service without a factory; the name
// is fixed because there is one application scope.
struct AppService : Service {
  AppService() : Service("app") {}
};
struct SceneService : Service {
  SceneService() : Service("scene") {}
};

// Made from code by AppInstaller rather than from scene JSON, so it isn't in the component
// registry. The journal must show Construct before OnCreated: a component has its dependencies by
// the time it wakes.
struct Manager : Component, Context::IInjectable {
  AppService* App = nullptr;
  void Construct(DI::Resolver& r) override {
    App = &r.Resolve<AppService>();
    Note("Manager.Construct");
  }
  void OnCreated() override { Note("Manager.OnCreated"); }
  void OnStart() override { Note("Manager.OnStart"); }
};

// Made from the scene JSON by its registered name. It needs SceneService, which is bound in the
// scene's scope alone, so a successful Construct shows that it was injected from there.
struct User : Component, Context::IInjectable {
  SceneService* Scene = nullptr;
  void Construct(DI::Resolver& r) override {
    Scene = &r.Resolve<SceneService>();
    Note("User.Construct");
  }
  void OnCreated() override { Note("User.OnCreated"); }
};

// A service that makes an object from a template when it is first resolved: a build inside a build.
struct Spawner {
  // The two notes bracket the nested build. If that build started a scope which isn't ready yet,
  // the early entries would show up between them.
  explicit Spawner(Engine::Engine& engine) {
    Note("Spawner.Build");
    engine.Builder().Instantiate(*engine.GetAssets().LoadPrefab("prefabs/Thing.json"), nullptr, std::nullopt, false);
    Note("Spawner.Built");
  }
};
struct SpawnerUser : Component, Context::IInjectable {
  void Construct(DI::Resolver& r) override {
    // The result is dropped on purpose: resolving is what makes the Spawner, and so places the
    // nested build in the middle of this component's injection.
    r.Resolve<Spawner>();
    Note("SpawnerUser.Construct");
  }
};
struct SpawnerInstaller : DI::Installer {
  Engine::Engine& E;
  explicit SpawnerInstaller(Engine::Engine& e) : E(e) {}
  void InstallBindings(DI::Container& c) override {
    c.BindInterfacesAndSelfTo<AppService, DI::IInitializable, DI::ITickable, DI::IDisposable>().AsSingle().NonLazy();
    Engine::Engine* engine = &E;
    // Without NonLazy the Spawner waits for SpawnerUser to ask for it, while the scene's objects
    // are being built. The lambda holds the engine pointer and not the installer, so it doesn't
    // matter whether the installer still exists when the factory runs.
    c.Bind<Spawner>().FromMethod([engine](DI::Resolver&) { return std::make_unique<Spawner>(*engine); }).AsSingle();
  }
};

struct AppInstaller : DI::Installer {
  Context::InstallContext& Ctx;
  explicit AppInstaller(Context::InstallContext& c) : Ctx(c) {}
  void InstallBindings(DI::Container& c) override {
    Note("AppInstaller");
    c.BindInterfacesAndSelfTo<AppService, DI::IInitializable, DI::ITickable, DI::IDisposable>().AsSingle().NonLazy();
    // Manager's Construct resolves AppService, so that binding has to be in the container by the
    // time Manager is injected; keep it ahead of this call.
    auto& m = Ctx.Contexts.NewComponentOnNewObject<Manager>(Ctx, "Manager");
    // The component already exists on its object, so the container is given the instance and makes
    // nothing itself.
    c.Bind<Manager>().FromInstance(m);
  }
};
struct SceneInstaller : DI::Installer {
  void InstallBindings(DI::Container& c) override {
    Note("SceneInstaller");
    c.BindInterfacesAndSelfTo<SceneService, DI::IInitializable, DI::ITickable, DI::IDisposable>().AsSingle().NonLazy();
  }
};

// An object's own service, named after its object. It may remove other objects outright while the
// scopes tick.
struct ObjectService : Service {
  // Kills holds object names, not pointers, so a victim that is already gone is simply not found.
  // The World must outlive the service.
  Engine::World& World;
  std::vector<std::string> Kills;
  ObjectService(std::string name, Engine::World& world, std::vector<std::string> kills)
      : Service(std::move(name)), World(world), Kills(std::move(kills)) {}
  void Tick() override {
    // The service's own tick is noted before it removes anything, so in the journal a killer's
    // Tick comes ahead of its victims' Dispose.
    Service::Tick();
    // DestroyImmediate ends the victim's scope within this very tick, while the scopes are still
    // being walked; Destroy would wait for the end of the frame. On later frames the names are no
    // longer found and nothing happens.
    for (const auto& name : Kills)
      if (auto* victim = World.FindByName(name)) World.DestroyImmediate(*victim);
  }
};
struct ObjectInstaller : DI::Installer {
  std::string Name;
  Engine::World& World;
  std::vector<std::string> Kills;
  ObjectInstaller(std::string name, Engine::World& world, std::vector<std::string> kills)
      : Name(std::move(name)), World(world), Kills(std::move(kills)) {}
  void InstallBindings(DI::Container& c) override {
    // The factory captures copies of the name and the kill list and the address of the world, so
    // it doesn't refer back to this installer.
    c.BindInterfacesAndSelfTo<ObjectService, DI::IInitializable, DI::ITickable, DI::IDisposable>()
        .FromMethod([name = Name, world = &World, kills = Kills](DI::Resolver&) {
          return std::make_unique<ObjectService>(name, *world, kills);
        })
        .AsSingle()
        .NonLazy();
  }
};

// The members are declared in dependency order: the journal first, then the installers, the engine
// and the contexts built on both. A test may add installers and scene texts after construction, as
// they are looked up when a scene loads.
struct Fixture {
  std::vector<std::string> events;
  Context::InstallerRegistry installers;
  std::unique_ptr<Engine::Engine> engine;
  std::unique_ptr<Context::ContextSystem> contexts;
  MemoryPackagedData* data = nullptr;
  Fixture() {
    // Set before the engine is built, so that whatever runs from here on can already note.
    g_events = &events;
    EngineConfig config;
    config.Clock = std::make_unique<FakeClock>(0.1);
    auto d = std::make_unique<MemoryPackagedData>();
    // The engine takes ownership of the data below; this raw pointer stays behind so that tests
    // can add scenes later, and it is valid only while the engine lives.
    data = d.get();
    config.PackagedData = std::move(d);
    engine = std::make_unique<Engine::Engine>(std::move(config));
    // These names are what the "type" entries of a scene's components refer to. A component made
    // from code, such as Manager, needs no entry.
    engine->Registry().Register<User>("User");
    engine->Registry().Register<SpawnerUser>("SpawnerUser");
    installers.Register("SpawnerInstaller", [this](const nlohmann::json&, Context::InstallContext&) {
      return std::make_unique<SpawnerInstaller>(*engine);
    });
    installers.Register("AppInstaller", [](const nlohmann::json&, Context::InstallContext& c) {
      return std::make_unique<AppInstaller>(c);
    });
    installers.Register("SceneInstaller", [](const nlohmann::json&, Context::InstallContext&) {
      return std::make_unique<SceneInstaller>();
    });
    // Owner is the object that carries the context. Its name becomes the service's name, which is
    // how the tests tell one object scope from another. Without a "kills" setting the list is
    // empty and the service only ticks.
    installers.Register("ObjectInstaller", [this](const nlohmann::json& settings, Context::InstallContext& c) {
      return std::make_unique<ObjectInstaller>(c.Owner->Name(), engine->GetWorld(),
                                               settings.value("kills", std::vector<std::string>{}));
    });
    contexts = std::make_unique<Context::ContextSystem>(*engine, installers);
    // An installer may be given as a bare string, as here, or as an object with a "type" and
    // optional settings, as in the next scene; the two scenes cover both forms.
    data->AddText("scenes/empty.json", R"({"format": 1, "context": {"scope": "application", "installers": ["AppInstaller"]}})");
    data->AddText("scenes/level.json", R"({"format": 1, "context": {"scope": "scene", "installers": [{"type": "SceneInstaller"}]},
      "objects": [{"name": "U", "components": [{"type": "User"}]}]})");
  }
  ~Fixture() {
    // The contexts refer to the engine and go first. The journal pointer is cleared last, because
    // disposing the scopes still notes, and Note would dereference null.
    contexts.reset();
    engine.reset();
    g_events = nullptr;
  }
};

}  // namespace

TEST(ContextSystem, ScopesBuildInOrderTickByScopeAndDisposeOnUnload) {
  Fixture f;
  // The call only queues the load; the scene is built, initialised and ticked for the first time
  // inside the StepFrame that follows.
  f.engine->Scenes().LoadSceneAsync("empty", LoadSceneMode::Single);
  f.engine->StepFrame();
  EXPECT_EQ(f.events, (std::vector<std::string>{"AppInstaller", "Manager.Construct", "Manager.OnCreated",
                                                "app.Initialize", "app.Tick"}));
  f.events.clear();
  f.engine->Scenes().LoadSceneAsync("level", LoadSceneMode::Single);  // replaces "empty"; the app stays
  f.engine->StepFrame();
  // Manager was made during the previous frame's load, so its OnStart falls in this frame, ahead
  // of the next load. AppInstaller does not run again, the scene's service is initialised only
  // after its objects have been built, and the outer scope ticks before the inner one.
  EXPECT_EQ(f.events, (std::vector<std::string>{"Manager.OnStart", "SceneInstaller", "User.Construct",
                                                "User.OnCreated", "scene.Initialize", "app.Tick", "scene.Tick"}));
  auto* user = f.engine->GetWorld().FindByName("U")->Get<User>();
  ASSERT_NE(user, nullptr);
  EXPECT_NE(user->Scene, nullptr);
  EXPECT_NE(f.engine->GetWorld().FindByName("Manager"), nullptr);  // application objects survive
  f.events.clear();
  f.engine->Scenes().UnloadSceneAsync("level");
  f.engine->StepFrame();
  EXPECT_EQ(f.events, (std::vector<std::string>{"scene.Dispose", "app.Tick"}));  // unloads in the async step
  f.events.clear();
  // Unloading scenes leaves the application scope alone, so its services are disposed only by this
  // explicit call or by the contexts' destruction.
  f.contexts->DisposeAll();
  EXPECT_EQ(f.events, (std::vector<std::string>{"app.Dispose"}));
}

TEST(ContextSystem, AnUnknownInstallerFailsTheLoadWithItsName) {
  Fixture f;
  f.data->AddText("scenes/bad.json", R"({"format": 1, "context": {"scope": "scene", "installers": ["Nope"]}})");
  // The failure is reported through the operation's Error. StepFrame must not throw, since a bad
  // scene shouldn't stop the frame.
  auto op = f.engine->Scenes().LoadSceneAsync("bad", LoadSceneMode::Additive);
  f.engine->StepFrame();
  EXPECT_NE(op->Error().find("Unknown installer \"Nope\""), std::string::npos) << op->Error();
}

TEST(ContextSystem, ABuildInsideTheApplicationScenesBuildLeavesTheScopeUninitialisedUntilTheSceneIsDone) {
  Fixture f;
  f.data->AddText("prefabs/Thing.json", R"({"format": 1, "root": {"name": "Thing"}})");
  // SpawnerUser resolves the Spawner while this scene is being built, and the Spawner instantiates
  // the prefab: one object build runs inside another.
  f.data->AddText("scenes/spawning.json", R"({"format": 1, "context": {"scope": "application", "installers": ["SpawnerInstaller"]},
    "objects": [{"name": "S", "components": [{"type": "SpawnerUser"}]}]})");
  auto op = f.engine->Scenes().LoadSceneAsync("spawning", LoadSceneMode::Single);
  f.engine->StepFrame();
  EXPECT_TRUE(op->Error().empty()) << op->Error();
  // The nested build ends at "Spawner.Built", but the scope must wait for the outer one:
  // app.Initialize comes after SpawnerUser.Construct. If the end of the nested build started the
  // scope, app.Initialize would stand between the two Spawner entries.
  EXPECT_EQ(f.events, (std::vector<std::string>{"Spawner.Build", "Spawner.Built", "SpawnerUser.Construct",
                                                "app.Initialize", "app.Tick"}));
  // Confirms that the nested build really made its object; an instance carries the prefab's name
  // with "(Clone)" added.
  EXPECT_NE(f.engine->GetWorld().FindByName("Thing(Clone)"), nullptr);
}

// The application's start-up makes an object from a template (as the cameras are made): the scene's
// object scopes still start after the application's services, so these hear what the objects say
// when they start.
TEST(ContextSystem, ABuildDuringTheApplicationsStartUpLeavesTheObjectScopesToStartAfterIt) {
  Fixture f;
  f.data->AddText("prefabs/Thing.json", R"({"format": 1, "root": {"name": "Thing"}})");
  Engine::Engine* engine = f.engine.get();
  f.installers.Register("EagerSpawnerInstaller", [engine](const nlohmann::json&, Context::InstallContext&) {
    struct EagerSpawnerInstaller : DI::Installer {
      Engine::Engine& E;
      explicit EagerSpawnerInstaller(Engine::Engine& e) : E(e) {}
      void InstallBindings(DI::Container& c) override {
        c.BindInterfacesAndSelfTo<AppService, DI::IInitializable, DI::ITickable, DI::IDisposable>().AsSingle().NonLazy();
        Engine::Engine* e = &E;
        // NonLazy makes the Spawner part of the application scope's own start-up, so the nested
        // build happens when the scene's objects exist but their scopes have not started.
        c.Bind<Spawner>().FromMethod([e](DI::Resolver&) { return std::make_unique<Spawner>(*e); }).AsSingle().NonLazy();
      }
    };
    return std::make_unique<EagerSpawnerInstaller>(*engine);
  });
  f.data->AddText("scenes/demo.json", R"({"format": 1, "context": {"scope": "application", "installers": ["EagerSpawnerInstaller"]},
    "objects": [{"name": "o0", "context": {"installers": ["ObjectInstaller"]}}]})");
  auto op = f.engine->Scenes().LoadSceneAsync("demo", LoadSceneMode::Single);
  f.engine->StepFrame();
  EXPECT_TRUE(op->Error().empty()) << op->Error();
  // The end of the nested build falls between the Spawner entries, while o0's scope is waiting to
  // start. Starting the waiting scopes there would put o0.Initialize ahead of app.Initialize, and
  // the application's service would miss what o0 does at start-up.
  EXPECT_EQ(f.events, (std::vector<std::string>{"Spawner.Build", "Spawner.Built", "app.Initialize", "o0.Initialize",
                                                "app.Tick", "o0.Tick"}));
}

namespace {
// A scene of objects o0, o1, ... each with its own scope, the service of o<killer> removing `kills`.
std::string ScopedObjectsScene(int count, int killer = 0, const std::string& kills = "[]") {
  // Kills is JSON text pasted in unchanged, so it has to be a valid array such as ["o0", "o4"].
  // With the defaults o0 gets an empty list, which makes it behave like the others.
  std::string text = R"({"format": 1, "context": {"scope": "scene", "installers": []}, "objects": [)";
  for (int i = 0; i < count; ++i) {
    const std::string settings = i == killer ? R"(, "settings": {"kills": )" + kills + "}" : "";
    text += (i ? "," : "") + std::string(R"({"name": "o)") + std::to_string(i) +
            R"(", "context": {"installers": [{"type": "ObjectInstaller")" + settings + "}]}}";
  }
  return text + "]}";
}

// The order given is the order expected: {3, 5} becomes o3.Tick, o5.Tick. Passing the survivors in
// ascending order therefore also checks the creation order.
std::vector<std::string> Ticks(const std::vector<int>& objects) {
  std::vector<std::string> ticks;
  for (int i : objects) ticks.push_back("o" + std::to_string(i) + ".Tick");
  return ticks;
}
}  // namespace

// Object scopes ending in any order, most of them at once: the others go on ticking in creation
// order, and destroying any of them disposes exactly its own scope.
TEST(ContextSystem, ObjectScopesEndingInAnyOrderLeaveTheOthersTickingInCreationOrder) {
  // The sets cover nobody leaving, the first or last object alone, a block from the front, a block
  // from the back, and mixed orders that leave two objects or just one.
  const std::vector<std::vector<int>> leavingOrders = {{}, {0}, {5}, {0, 1, 2, 3}, {5, 4, 3, 2}, {1, 3, 5, 0}, {2, 0, 4, 1, 5}};
  for (const auto& leaving : leavingOrders) {
    Fixture f;
    f.data->AddText("scenes/objects.json", ScopedObjectsScene(6));
    f.engine->Scenes().LoadSceneAsync("objects", LoadSceneMode::Single);
    f.engine->StepFrame();
    std::vector<int> alive = {0, 1, 2, 3, 4, 5};
    // Keeps alive in step with the world. The index must still be in alive: for a missing one,
    // find returns end(), which erase may not be given, and the name lookup would yield null.
    auto destroy = [&](int i) {
      f.engine->GetWorld().Destroy(*f.engine->GetWorld().FindByName("o" + std::to_string(i)));
      alive.erase(std::find(alive.begin(), alive.end(), i));
    };
    for (int i : leaving) destroy(i);
    f.events.clear();
    // Destroy only marks the objects, so those leaving still tick in this frame. That is why just
    // the Dispose entries are picked from it and the ticks are checked in the next one.
    f.engine->StepFrame();  // freed at the end of the frame
    std::vector<std::string> disposed, expectedDisposed;
    for (const auto& e : f.events)
      if (e.ends_with(".Dispose")) disposed.push_back(e);
    for (int i : leaving) expectedDisposed.push_back("o" + std::to_string(i) + ".Dispose");
    // Several objects are freed in one frame and the order among them isn't part of the rule, so
    // both lists are sorted. Duplicates are kept, so a scope disposed twice would still fail.
    std::sort(disposed.begin(), disposed.end());
    std::sort(expectedDisposed.begin(), expectedDisposed.end());
    EXPECT_EQ(disposed, expectedDisposed);
    f.events.clear();
    f.engine->StepFrame();
    EXPECT_EQ(f.events, Ticks(alive)) << leaving.size() << " left";
    while (!alive.empty()) {
      // Taking the middle one removes from inside the list rather than from an end. With all six
      // left the order is o3, o2, o4, o1, o5, o0, and the survivors are checked after each step.
      const int next = alive[alive.size() / 2];
      destroy(next);
      f.events.clear();
      f.engine->StepFrame();  // its last tick, then its scope's dispose as it is freed
      // Freeing comes after the ticks, so the Dispose must be the frame's last entry; the object's
      // own final Tick stands before it.
      EXPECT_EQ(f.events.back(), "o" + std::to_string(next) + ".Dispose");
      f.events.clear();
      f.engine->StepFrame();
      EXPECT_EQ(f.events, Ticks(alive));
    }
  }
}

// Objects made where scoped objects were just freed take their places in the world (the same slots,
// often the same memory): a plain one is served by its scene, a scoped one by its own scope, and the
// scopes left keep their own bindings.
TEST(ContextSystem, ObjectsTakingTheSlotsOfFreedScopedObjectsAreServedByTheirOwnScopes) {
  // As many new objects are made as have left, so that the freed places get used again. The sets
  // take the first, a middle and the last object, alternate ones, and all but the first.
  const std::vector<std::vector<int>> leavingSets = {{0}, {3}, {5}, {0, 2, 4}, {1, 2, 3, 4, 5}};
  for (const auto& leaving : leavingSets) {
    Fixture f;
    auto& world = f.engine->GetWorld();
    f.data->AddText("scenes/objects.json", ScopedObjectsScene(6));
    std::string more = R"({"format": 1, "objects": [)";
    for (std::size_t i = 0; i < leaving.size(); ++i)
      more += (i ? "," : "") + std::string(R"({"name": "p)") + std::to_string(i) +
              R"(", "context": {"installers": [{"type": "ObjectInstaller"}]}})";
    f.data->AddText("scenes/more.json", more + "]}");
    f.engine->Scenes().LoadSceneAsync("objects", LoadSceneMode::Single);
    f.engine->StepFrame();
    // The id is taken once here. The scene's container must stay the same throughout, as the
    // checks below compare against this pointer.
    const SceneId scene = world.FindScene("objects")->Id;
    DI::Container* sceneScope = f.contexts->SceneContainer(scene);
    ASSERT_NE(sceneScope, nullptr);
    for (int i : leaving) world.Destroy(*world.FindByName("o" + std::to_string(i)));
    // The objects have to be freed before new ones are created; until this step they still occupy
    // their slots.
    f.engine->StepFrame();
    std::vector<GameObject*> plain;
    for (std::size_t i = 0; i < leaving.size(); ++i) plain.push_back(&world.Create("plain" + std::to_string(i)));
    // A plain object has no scope of its own and falls back to its scene's. If a record of the
    // freed object's scope were still attached to the slot, this would return that one instead.
    for (GameObject* o : plain) EXPECT_EQ(f.contexts->ContainerFor(*o), sceneScope) << o->Name();
    // Freed again, and scoped objects made in their places.
    for (GameObject* o : plain) world.Destroy(*o);
    f.engine->StepFrame();
    f.engine->Scenes().LoadSceneAsync("more", LoadSceneMode::Additive);
    f.engine->StepFrame();
    // Survivors keep their o names and the newcomers are called p0, p1 and so on. With {0, 2, 4}
    // leaving, the owners are o1, o3, o5, p0, p1, p2.
    std::vector<std::string> owners;
    for (int i = 0; i < 6; ++i)
      if (std::find(leaving.begin(), leaving.end(), i) == leaving.end()) owners.push_back("o" + std::to_string(i));
    for (std::size_t i = 0; i < leaving.size(); ++i) owners.push_back("p" + std::to_string(i));
    for (const auto& name : owners) {
      GameObject* owner = world.FindByName(name);
      ASSERT_NE(owner, nullptr) << name;
      DI::Container* scope = f.contexts->ContainerFor(*owner);
      ASSERT_NE(scope, nullptr) << name;
      EXPECT_NE(scope, sceneScope) << name;
      // The service took its owner's name when it was made, so a matching name proves that this
      // scope was built for this object and not for a former holder of the slot.
      EXPECT_EQ(scope->Resolve<ObjectService>().Name, name);
    }
  }
}

// A scoped object whose child has a scope of its own: destroying either (or both in one frame)
// disposes exactly their scopes, once, and the scoped objects beside them go on ticking in order.
TEST(ContextSystem, NestedObjectScopesEndWithTheirObjectsAndLeaveTheOthersTicking) {
  // The pair o1 and c1 appears in both orders, because a child may be destroyed before its parent
  // or along with it; the outcome has to be the same.
  const std::vector<std::vector<std::string>> doomedSets = {{"o1"}, {"c1"}, {"c1", "o1"}, {"o1", "c1"}, {"o0", "o2"}};
  for (const auto& doomed : doomedSets) {
    Fixture f;
    auto& world = f.engine->GetWorld();
    std::string text = R"({"format": 1, "context": {"scope": "scene", "installers": []}, "objects": [)";
    for (int i = 0; i < 3; ++i)
      text += (i ? "," : "") + std::string(R"({"name": "o)") + std::to_string(i) +
              R"(", "context": {"installers": ["ObjectInstaller"]}, "children": [{"name": "c)" + std::to_string(i) +
              R"(", "context": {"installers": ["ObjectInstaller"]}}]})";
    f.data->AddText("scenes/nested.json", text + "]}");
    f.engine->Scenes().LoadSceneAsync("nested", LoadSceneMode::Single);
    f.engine->StepFrame();
    f.events.clear();
    f.engine->StepFrame();
    // Creation order goes object by object, a parent directly before its child, and not level by
    // level.
    ASSERT_EQ(f.events, (std::vector<std::string>{"o0.Tick", "c0.Tick", "o1.Tick", "c1.Tick", "o2.Tick", "c2.Tick"}));
    std::vector<std::string> gone;
    for (const auto& name : doomed) {
      GameObject* o = world.FindByName(name);
      // An earlier entry may have taken this object with it. Whether or not it is still found, the
      // expected set comes out the same.
      if (!o) continue;
      world.Destroy(*o);
      gone.push_back(name);
      if (name[0] == 'o') gone.push_back("c" + name.substr(1));  // its child goes with it
    }
    f.events.clear();
    f.engine->StepFrame();
    std::vector<std::string> disposed, expected;
    // Cuts the 8 characters of ".Dispose" off, so that bare names can be compared.
    for (const auto& e : f.events)
      if (e.ends_with(".Dispose")) disposed.push_back(e.substr(0, e.size() - 8));
    std::sort(disposed.begin(), disposed.end());
    expected = gone;
    std::sort(expected.begin(), expected.end());
    // For {"c1", "o1"} the list is c1, o1, c1, as the child is counted by itself and with its
    // parent. Only the expected names are reduced to one each; the disposed ones are not, so a
    // scope disposed twice fails the comparison.
    expected.erase(std::unique(expected.begin(), expected.end()), expected.end());
    EXPECT_EQ(disposed, expected);
    f.events.clear();
    f.engine->StepFrame();
    std::vector<std::string> ticks;
    for (const std::string name : {"o0", "c0", "o1", "c1", "o2", "c2"})
      if (std::find(expected.begin(), expected.end(), name) == expected.end()) ticks.push_back(name + ".Tick");
    EXPECT_EQ(f.events, ticks);
  }
}

// A tick that removes other objects outright, before and after its own: their scopes are disposed at
// once and skipped, the others tick as before.
TEST(ContextSystem, ScopesRemovedWhileTheScopesTickAreSkipped) {
  Fixture f;
  // The killer o3 stands in the middle: o0, o1 and o2 have already ticked in this frame, while o4
  // is still due.
  f.data->AddText("scenes/objects.json", ScopedObjectsScene(7, 3, R"(["o0", "o1", "o2", "o4"])"));
  f.engine->Scenes().LoadSceneAsync("objects", LoadSceneMode::Single);
  f.engine->StepFrame();  // loads, initialises, then ticks the new scopes
  // Start-up is covered elsewhere; dropping these entries leaves the first frame's ticks and
  // disposals.
  std::erase_if(f.events, [](const std::string& e) { return e.ends_with(".Initialize"); });
  // There is no o4.Tick: its scope ended before its turn. Removing three scopes in front of the
  // current one must not shift the walk either, or o5 would be skipped or o3 would tick twice.
  EXPECT_EQ(f.events, (std::vector<std::string>{"o0.Tick", "o1.Tick", "o2.Tick", "o3.Tick", "o0.Dispose", "o1.Dispose",
                                                "o2.Dispose", "o4.Dispose", "o5.Tick", "o6.Tick"}));
  f.events.clear();
  f.engine->StepFrame();
  EXPECT_EQ(f.events, Ticks({3, 5, 6}));
}

namespace {
// A component an object scope adds to its own object through a binding. Its Construct reads a
// record bound in that scope for it alone, so only an injection from that scope succeeds.
struct Handler : Component, Context::IInjectable {
  std::string Seen;
  // Seen keeps the injected text, so a test can check which scope served the component even after
  // the journal has been cleared.
  void Construct(DI::Resolver& r) override {
    Seen = r.Resolve<std::string>();
    Note("Handler.Construct " + Seen);
  }
  void OnCreated() override { Note("Handler.OnCreated"); }
};
struct TickingHandler : Handler, DI::ITickable {
  void Tick() override { Note("Handler.Tick"); }
};

// Three ways for the binding to come to life: nothing asks for it, it is marked NonLazy, or it is
// bound as ITickable as well and is made when the tick list is gathered.
enum class HandlerMode { Lazy, NonLazy, TickList };

struct HandlerInstaller : DI::Installer {
  Context::InstallContext& Ctx;
  HandlerMode Mode;
  HandlerInstaller(Context::InstallContext& ctx, HandlerMode mode) : Ctx(ctx), Mode(mode) {}
  void InstallBindings(DI::Container& c) override {
    // The name is copied here because the factory below uses it when the service is made, and
    // capturing it by value frees the lambda from the context object.
    const std::string owner = Ctx.Owner->Name();
    c.BindInterfacesAndSelfTo<ObjectService, DI::IInitializable, DI::ITickable, DI::IDisposable>()
        .FromMethod([owner, &world = Ctx.Engine.GetWorld()](DI::Resolver&) {
          return std::make_unique<ObjectService>(owner, world, std::vector<std::string>{});
        })
        .NonLazy();
    // Both component types are listed since either may be the one made, depending on the mode. The
    // condition keeps the text from any other type that asks for a string.
    c.Bind<std::string>().FromValue("for " + owner).WhenInjectedInto<Handler, TickingHandler>();
    if (Mode == HandlerMode::TickList)
      Context::BindNewComponentOn<TickingHandler, DI::ITickable>(Ctx.Contexts, c, *Ctx.Owner);
    else if (Mode == HandlerMode::NonLazy)
      Context::BindNewComponentOn<Handler>(Ctx.Contexts, c, *Ctx.Owner).NonLazy();
    else
      Context::BindNewComponentOn<Handler>(Ctx.Contexts, c, *Ctx.Owner);
  }
};

// To be called before the scene "handled" is loaded. The mode is captured by value, so each
// fixture of the test gets its own variant of the same scene.
void RegisterHandlerInstaller(Fixture& f, HandlerMode mode) {
  f.installers.Register("HandlerInstaller", [mode](const nlohmann::json&, Context::InstallContext& c) {
    return std::make_unique<HandlerInstaller>(c, mode);
  });
  f.data->AddText("scenes/handled.json", R"({"format": 1, "context": {"scope": "scene", "installers": []},
    "objects": [{"name": "h", "context": {"installers": ["HandlerInstaller"]}}]})");
}
}  // namespace

// A binding to a new component on the installer's own object: made at once, when the tick lists
// gather their members, or when first asked for; injected from the object's scope before it wakes,
// and before any of the scope's Initialize when the scope makes it.
TEST(ContextSystem, ANewComponentOnTheInstallersObjectIsInjectedFromItsScopeWhenItIsMade) {
  // Where the scope makes the component, its two entries stand before h.Initialize, so services
  // can count on it when they start. In the lazy case there is no Handler entry at all, because
  // nothing has asked for one yet.
  const std::pair<HandlerMode, std::vector<std::string>> cases[] = {
      {HandlerMode::NonLazy, {"Handler.Construct for h", "Handler.OnCreated", "h.Initialize", "h.Tick"}},
      {HandlerMode::TickList, {"Handler.Construct for h", "Handler.OnCreated", "h.Initialize", "h.Tick", "Handler.Tick"}},
      {HandlerMode::Lazy, {"h.Initialize", "h.Tick"}},
  };
  for (const auto& [mode, expected] : cases) {
    SCOPED_TRACE(static_cast<int>(mode));
    Fixture f;
    RegisterHandlerInstaller(f, mode);
    auto op = f.engine->Scenes().LoadSceneAsync("handled", LoadSceneMode::Single);
    f.engine->StepFrame();
    ASSERT_TRUE(op->Error().empty()) << op->Error();
    EXPECT_EQ(f.events, expected);
    GameObject* owner = f.engine->GetWorld().FindByName("h");
    ASSERT_NE(owner, nullptr);
    DI::Container* scope = f.contexts->ContainerFor(*owner);
    ASSERT_NE(scope, nullptr);
    // The handler must be on the object itself and not just in the container; in the lazy case it
    // must be absent until the first resolve.
    EXPECT_EQ(owner->Get<Handler>() != nullptr, mode != HandlerMode::Lazy);

    // Asked for while the scopes run (a frame later): one component, the object's, made now if not yet.
    f.events.clear();
    // With TickList the binding is made under TickingHandler, so the container is asked for that
    // type; the result is returned as its base so the checks below serve the three modes.
    auto resolve = [&]() -> Handler& {
      if (mode == HandlerMode::TickList) return scope->Resolve<TickingHandler>();
      return scope->Resolve<Handler>();
    };
    Handler& handler = resolve();
    EXPECT_EQ(&handler, owner->Get<Handler>());
    EXPECT_EQ(&resolve(), &handler);
    EXPECT_EQ(handler.Seen, "for h");
    // Only the lazy case has anything left to do: its first resolve makes and injects the
    // component. In the other modes resolving must hand back the existing one without constructing
    // it again.
    EXPECT_EQ(f.events, mode == HandlerMode::Lazy
                            ? std::vector<std::string>({"Handler.Construct for h", "Handler.OnCreated"})
                            : std::vector<std::string>{});
    EXPECT_EQ(owner->GetAll<Handler>().size(), 1u);

    // The object goes with its component; the scope never frees what the object owns.
    f.engine->GetWorld().Destroy(*owner);
    f.events.clear();
    f.engine->StepFrame();
    // The scope ends after the last ticks, as the object is freed at the end of the frame. Here
    // the object owns the component, so the container must not delete it a second time.
    EXPECT_EQ(f.events.back(), "h.Dispose");
    f.events.clear();
    f.engine->StepFrame();
    // A frame later nothing may be noted. In the TickList case this also shows that the scope's
    // tick list no longer reaches the freed component.
    EXPECT_TRUE(f.events.empty());
  }
}

namespace {
// A service whose first tick asks scope `from` for its lazily bound Late, which joins that scope's
// tick list as it is made.
struct Late : DI::ITickable {
  std::string Name;
  explicit Late(std::string name) : Name(std::move(name)) {}
  // The extra ".Late" sets these entries apart from the Asker's own, which start with the same
  // object name.
  void Tick() override { Note(Name + ".Late.Tick"); }
};
struct Asker : DI::ITickable {
  std::string Name;
  Context::ContextSystem& Contexts;
  Engine::World& World;
  std::vector<std::string> AskScopesOf;
  // Limits the asking to the first tick, so the second frame shows the settled order with no
  // newcomers.
  bool Asked = false;
  Asker(std::string name, Context::ContextSystem& contexts, Engine::World& world, std::vector<std::string> ask)
      : Name(std::move(name)), Contexts(contexts), World(world), AskScopesOf(std::move(ask)) {}
  void Tick() override {
    Note(Name + ".Tick");
    if (Asked) return;
    Asked = true;
    // The lookup isn't checked, so every name in the list must belong to an object that exists and
    // has a scope which binds Late.
    for (const auto& name : AskScopesOf) Contexts.ContainerFor(*World.FindByName(name))->Resolve<Late>();
  }
};
struct AskerInstaller : DI::Installer {
  Context::InstallContext& Ctx;
  std::vector<std::string> Ask;
  AskerInstaller(Context::InstallContext& ctx, std::vector<std::string> ask) : Ctx(ctx), Ask(std::move(ask)) {}
  void InstallBindings(DI::Container& c) override {
    const std::string owner = Ctx.Owner->Name();
    // The interface list holds ITickable alone, so these scopes leave no Initialize or Dispose
    // entries and the journal contains just ticks.
    c.BindInterfacesAndSelfTo<Asker, DI::ITickable>()
        .FromMethod([owner, contexts = &Ctx.Contexts, world = &Ctx.Engine.GetWorld(), ask = Ask](DI::Resolver&) {
          return std::make_unique<Asker>(owner, *contexts, *world, ask);
        })
        .NonLazy();
    // Bound as itself only, so nothing makes it before it is asked for.
    c.Bind<Late>().FromMethod([owner](DI::Resolver&) { return std::make_unique<Late>(owner); });
  }
};
}  // namespace

// A tick that makes a new tickable in a scope: a scope after it ticks the newcomer in the same frame,
// its own scope from the next frame, as when each scope walked its own list.
TEST(ContextSystem, ATickableMadeDuringTheTicksJoinsAsItsScopeWouldTakeIt) {
  Fixture f;
  f.installers.Register("AskerInstaller", [](const nlohmann::json& settings, Context::InstallContext& c) {
    return std::make_unique<AskerInstaller>(c, settings.value("ask", std::vector<std::string>{}));
  });
  // a1 asks a scope after it, its own, and one before it, in that order, so a single tick covers
  // the three possible positions of a newcomer.
  f.data->AddText("scenes/askers.json", R"({"format": 1, "context": {"scope": "scene", "installers": []}, "objects": [
    {"name": "a0", "context": {"installers": ["AskerInstaller"]}},
    {"name": "a1", "context": {"installers": [{"type": "AskerInstaller", "settings": {"ask": ["a2", "a1", "a0"]}}]}},
    {"name": "a2", "context": {"installers": ["AskerInstaller"]}}]})");
  f.engine->Scenes().LoadSceneAsync("askers", LoadSceneMode::Single);
  f.engine->StepFrame();
  // When a1 asks, a2's turn is still to come, so a2.Late ticks at once. The walk is inside a1 and
  // past a0, so the Late made for each of them waits for the next frame.
  EXPECT_EQ(f.events, (std::vector<std::string>{"a0.Tick", "a1.Tick", "a2.Tick", "a2.Late.Tick"}));
  f.events.clear();
  f.engine->StepFrame();
  // Now each Late ticks directly after its own scope's Asker and not at the end of the frame,
  // although the three were made in the order a2, a1, a0.
  EXPECT_EQ(f.events, (std::vector<std::string>{"a0.Tick", "a0.Late.Tick", "a1.Tick", "a1.Late.Tick", "a2.Tick",
                                                "a2.Late.Tick"}));
}
