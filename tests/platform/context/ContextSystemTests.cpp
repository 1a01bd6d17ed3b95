#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/context/ContextSystem.h"
#include "platform/context/IInjectable.h"
#include "platform/core/Assets.h"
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
void Note(const std::string& e) { g_events->push_back(e); }

struct Service : DI::IInitializable, DI::ITickable, DI::IDisposable {
  std::string Name;
  explicit Service(std::string name) : Name(std::move(name)) {}
  void Initialize() override { Note(Name + ".Initialize"); }
  void Tick() override { Note(Name + ".Tick"); }
  void Dispose() override { Note(Name + ".Dispose"); }
};
struct AppService : Service {
  AppService() : Service("app") {}
};
struct SceneService : Service {
  SceneService() : Service("scene") {}
};

struct Manager : Component, Context::IInjectable {
  AppService* App = nullptr;
  void Construct(DI::Resolver& r) override {
    App = &r.Resolve<AppService>();
    Note("Manager.Construct");
  }
  void OnCreated() override { Note("Manager.OnCreated"); }
  void OnStart() override { Note("Manager.OnStart"); }
};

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
  explicit Spawner(Engine::Engine& engine) {
    Note("Spawner.Build");
    engine.Builder().Instantiate(*engine.GetAssets().LoadPrefab("prefabs/Thing.json"), nullptr, std::nullopt, false);
    Note("Spawner.Built");
  }
};
struct SpawnerUser : Component, Context::IInjectable {
  void Construct(DI::Resolver& r) override {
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
    c.Bind<Spawner>().FromMethod([engine](DI::Resolver&) { return std::make_unique<Spawner>(*engine); }).AsSingle();
  }
};

struct AppInstaller : DI::Installer {
  Context::InstallContext& Ctx;
  explicit AppInstaller(Context::InstallContext& c) : Ctx(c) {}
  void InstallBindings(DI::Container& c) override {
    Note("AppInstaller");
    c.BindInterfacesAndSelfTo<AppService, DI::IInitializable, DI::ITickable, DI::IDisposable>().AsSingle().NonLazy();
    auto& m = Ctx.Contexts.NewComponentOnNewObject<Manager>(Ctx, "Manager");
    c.Bind<Manager>().FromInstance(m);
  }
};
struct SceneInstaller : DI::Installer {
  void InstallBindings(DI::Container& c) override {
    Note("SceneInstaller");
    c.BindInterfacesAndSelfTo<SceneService, DI::IInitializable, DI::ITickable, DI::IDisposable>().AsSingle().NonLazy();
  }
};

struct Fixture {
  std::vector<std::string> events;
  Context::InstallerRegistry installers;
  std::unique_ptr<Engine::Engine> engine;
  std::unique_ptr<Context::ContextSystem> contexts;
  MemoryPackagedData* data = nullptr;
  Fixture() {
    g_events = &events;
    EngineConfig config;
    config.Clock = std::make_unique<FakeClock>(0.1);
    auto d = std::make_unique<MemoryPackagedData>();
    data = d.get();
    config.PackagedData = std::move(d);
    engine = std::make_unique<Engine::Engine>(std::move(config));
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
    contexts = std::make_unique<Context::ContextSystem>(*engine, installers);
    data->AddText("scenes/empty.json", R"({"format": 1, "context": {"scope": "application", "installers": ["AppInstaller"]}})");
    data->AddText("scenes/level.json", R"({"format": 1, "context": {"scope": "scene", "installers": [{"type": "SceneInstaller"}]},
      "objects": [{"name": "U", "components": [{"type": "User"}]}]})");
  }
  ~Fixture() {
    contexts.reset();
    engine.reset();
    g_events = nullptr;
  }
};

}  // namespace

TEST(ContextSystem, ScopesBuildInOrderTickByScopeAndDisposeOnUnload) {
  Fixture f;
  f.engine->Scenes().LoadSceneAsync("empty", LoadSceneMode::Single);
  f.engine->StepFrame();
  EXPECT_EQ(f.events, (std::vector<std::string>{"AppInstaller", "Manager.Construct", "Manager.OnCreated",
                                                "app.Initialize", "app.Tick"}));
  f.events.clear();
  f.engine->Scenes().LoadSceneAsync("level", LoadSceneMode::Single);  // replaces "empty"; the app stays
  f.engine->StepFrame();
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
  f.contexts->DisposeAll();
  EXPECT_EQ(f.events, (std::vector<std::string>{"app.Dispose"}));
}

TEST(ContextSystem, AnUnknownInstallerFailsTheLoadWithItsName) {
  Fixture f;
  f.data->AddText("scenes/bad.json", R"({"format": 1, "context": {"scope": "scene", "installers": ["Nope"]}})");
  auto op = f.engine->Scenes().LoadSceneAsync("bad", LoadSceneMode::Additive);
  f.engine->StepFrame();
  EXPECT_NE(op->Error().find("Unknown installer \"Nope\""), std::string::npos) << op->Error();
}

TEST(ContextSystem, ABuildInsideTheApplicationScenesBuildLeavesTheScopeUninitialisedUntilTheSceneIsDone) {
  Fixture f;
  f.data->AddText("prefabs/Thing.json", R"({"format": 1, "root": {"name": "Thing"}})");
  f.data->AddText("scenes/spawning.json", R"({"format": 1, "context": {"scope": "application", "installers": ["SpawnerInstaller"]},
    "objects": [{"name": "S", "components": [{"type": "SpawnerUser"}]}]})");
  auto op = f.engine->Scenes().LoadSceneAsync("spawning", LoadSceneMode::Single);
  f.engine->StepFrame();
  EXPECT_TRUE(op->Error().empty()) << op->Error();
  EXPECT_EQ(f.events, (std::vector<std::string>{"Spawner.Build", "Spawner.Built", "SpawnerUser.Construct",
                                                "app.Initialize", "app.Tick"}));
  EXPECT_NE(f.engine->GetWorld().FindByName("Thing(Clone)"), nullptr);
}
