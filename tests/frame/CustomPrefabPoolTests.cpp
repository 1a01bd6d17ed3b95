/*
 * Checks a pool that keeps a separate set of reusable items for each prefab. The fixture loads a
 * small level whose scope binds one service, registers component factories that tell each item its
 * own prefab, and uses the "Pools" object as parent of the shelved copies. Tests then warm up,
 * spawn and despawn, and read the outcome from the items' journals, the group's children, the
 * pool's counts and the captured log. A despawned item finds its way back through GetPrefab, so an
 * item's prefab must be the very one it was spawned from.
 */
#include "frame/Helpers/CustomPrefabPool.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/context/ContextSystem.h"
#include "platform/context/IInjectable.h"
#include "platform/context/InstallerRegistry.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/PackagedData.h"
#include "platform/core/SceneSystem.h"
#include "platform/core/World.h"
#include "platform/di/Container.h"
#include "platform/di/Installer.h"
#include "platform/di/Resolver.h"

namespace {

using Game::Helpers::CustomPrefabPool;
using Game::Helpers::ICustomPrefabPoolable;

struct Settings {
  int Value = 0;
};
struct LevelService {};

// An effect-like item: remembers its template and what the pool did to it.
struct Effect final : Engine::Component, ICustomPrefabPoolable<Settings>, Context::IInjectable {
  // The key by which Despawn finds the item's pool.
  Engine::Prefab Template;
  LevelService* Service = nullptr;
  // Calls in the order the pool made them, such as "spawn 2" and then "despawn".
  std::vector<std::string> Journal;
  Engine::Prefab GetPrefab() const override { return Template; }
  void OnSpawn(const Settings& s) override { Journal.push_back("spawn " + std::to_string(s.Value)); }
  void OnDespawn() override { Journal.push_back("despawn"); }
  // LevelService is bound by LevelInstaller alone, so a service found here shows that the copy was
  // injected from the level's scope.
  void Construct(DI::Resolver& r) override { Service = &r.Resolve<LevelService>(); }
};

struct Plain final : Engine::Component, ICustomPrefabPoolable<> {
  Engine::Prefab Template;
  bool ActiveAtSpawn = false;
  Engine::Prefab GetPrefab() const override { return Template; }
  // Records the state at the moment of the call, since a check after Spawn returns could not tell
  // which came first.
  void OnSpawn() override { ActiveAtSpawn = GetGameObject().ActiveSelf(); }
  void OnDespawn() override {}
};

struct LevelInstaller final : DI::Installer {
  void InstallBindings(DI::Container& c) override { c.Bind<LevelService>().AsSingle(); }
};

// Builds a prefab with a single object and a single component; `type` is the name under which the
// component's factory is registered. Each call makes separate data, so two prefabs are never the
// same key.
Engine::Prefab MakePrefab(const std::string& name, const std::string& type) {
  auto data = std::make_shared<Engine::PrefabData>();
  data->Name = name;
  data->Root.Name = name;
  data->Root.Components.push_back(Engine::ComponentData{type, 0, nlohmann::json::object()});
  return data;
}

// A level scene with a scope and a pool group; templates whose components know their template.
struct PoolWorld : ::testing::Test {
  Context::InstallerRegistry installers;
  std::unique_ptr<Engine::Engine> engine;
  std::unique_ptr<Context::ContextSystem> contexts;
  std::shared_ptr<Engine::CapturingLogSink> log = std::make_shared<Engine::CapturingLogSink>();
  Engine::Prefab spark = MakePrefab("Spark", "SparkEffect");
  Engine::Prefab smoke = MakePrefab("Smoke", "SmokeEffect");
  // Its factory makes a Plain, so a pool of Effect items finds no item on the copy.
  Engine::Prefab bare = MakePrefab("Bare", "Nothing");
  Engine::Prefab box = MakePrefab("Box", "PlainItem");
  Engine::GameObject* group = nullptr;

  // Factories and the installer are registered before the scene is loaded, because loading looks
  // them up by name.
  void SetUp() override {
    Engine::EngineConfig config;
    config.Clock = std::make_unique<Engine::FakeClock>(0.1);
    auto data = std::make_unique<Engine::MemoryPackagedData>();
    data->AddText("scenes/level.json", R"({"format": 1, "context": {"scope": "scene", "installers": [{"type": "LevelInstaller"}]},
      "objects": [{"name": "Pools"}]})");
    config.PackagedData = std::move(data);
    engine = std::make_unique<Engine::Engine>(std::move(config));
    engine->Log().AddSink(log);
    auto registerEffect = [this](const char* type, Engine::Prefab prefab) {
      // The lambda holds a shared pointer to the prefab, so every item made gets the same prefab
      // object the tests pass to the pool.
      engine->Registry().RegisterFactory(type, [prefab] {
        auto e = std::make_unique<Effect>();
        e->Template = prefab;
        return e;
      });
    };
    registerEffect("SparkEffect", spark);
    registerEffect("SmokeEffect", smoke);
    engine->Registry().RegisterFactory("PlainItem", [p = box] {
      auto e = std::make_unique<Plain>();
      e->Template = p;
      return e;
    });
    engine->Registry().RegisterFactory("Nothing", [] { return std::make_unique<Plain>(); });
    installers.Register("LevelInstaller", [](const nlohmann::json&, Context::InstallContext&) {
      return std::make_unique<LevelInstaller>();
    });
    contexts = std::make_unique<Context::ContextSystem>(*engine, installers);
    engine->Scenes().LoadSceneAsync("level", Engine::LoadSceneMode::Single);
    // Loading is asynchronous, so frames are stepped until the group turns up, five at most; the
    // assertion below then stops a test whose level never loaded.
    for (int i = 0; i < 5 && !group; ++i) {
      engine->StepFrame();
      group = engine->GetWorld().FindByName("Pools");
    }
    ASSERT_NE(group, nullptr);
  }
  void TearDown() override {
    // The context system was built on the engine and has to go before it.
    contexts.reset();
    engine.reset();
  }

  CustomPrefabPool<Effect, Settings> MakePool(int32_t initialSize = 2) {
    return CustomPrefabPool<Effect, Settings>(engine->Builder(), engine->Log(), DI::MemoryPoolSettings{initialSize},
                                              *group);
  }
  int ChildrenNamed(const std::string& name) const {
    int n = 0;
    for (auto* child : group->Children()) n += child->Name() == name;
    return n;
  }
};

TEST_F(PoolWorld, WarmUpMakesTheInitialItemsInactiveUnderTheGroupAndInjected) {
  auto pool = MakePool();
  pool.WarmUp(spark);
  pool.WarmUp(spark);  // a warm template is left as it is
  ASSERT_NE(pool.Find(spark), nullptr);
  // Two and not four: the second WarmUp added nothing.
  EXPECT_EQ(pool.Find(spark)->NumTotal(), 2);
  EXPECT_EQ(pool.Find(smoke), nullptr);
  ASSERT_EQ(ChildrenNamed("Spark(Clone)"), 2);
  for (auto* child : group->Children()) {
    EXPECT_FALSE(child->ActiveSelf());
    ASSERT_NE(child->Get<Effect>(), nullptr);
    EXPECT_NE(child->Get<Effect>()->Service, nullptr) << "the copy is injected from the group's scope";
  }
  EXPECT_EQ(log->Count("Spark is cold. Warmup it first."), 0);
}

TEST_F(PoolWorld, SpawnReusesThenGrowsOneAtATimeAndDespawnShelvesUnderTheGroup) {
  auto pool = MakePool();
  pool.WarmUp(spark);
  Effect& a = pool.Spawn(spark, Settings{1});
  Effect& b = pool.Spawn(spark, Settings{2});
  EXPECT_NE(&a, &b);
  EXPECT_EQ(pool.Find(spark)->NumTotal(), 2);
  // Both initial items are in play, so this spawn has to make a new one, and just one: the total
  // goes from 2 to 3.
  Effect& c = pool.Spawn(spark, Settings{3});  // growth
  EXPECT_EQ(pool.Find(spark)->NumTotal(), 3);
  EXPECT_TRUE(c.GetGameObject().ActiveSelf());
  EXPECT_EQ(c.Journal, std::vector<std::string>{"spawn 3"});

  // Moved elsewhere while in play, back under the group when despawned.
  b.GetGameObject().SetParent(nullptr);
  pool.Despawn(b);
  EXPECT_FALSE(b.GetGameObject().ActiveSelf());
  EXPECT_EQ(b.GetGameObject().Parent(), group);
  EXPECT_EQ(b.Journal, (std::vector<std::string>{"spawn 2", "despawn"}));
  EXPECT_EQ(&pool.Spawn(spark, Settings{4}), &b) << "the last one returned comes back first";
  // All three are in play again: the first, the reused second and the grown third.
  EXPECT_EQ(pool.Find(spark)->NumActive(), 3);
}

TEST_F(PoolWorld, ColdTemplateWarnsOnceAndStillSpawns) {
  auto pool = MakePool();
  // No WarmUp came before, so this spawn logs the warning and creates the pool; the later ones
  // find it there and stay quiet.
  Effect& first = pool.Spawn(smoke, Settings{7});
  pool.Despawn(first);
  pool.Spawn(smoke, Settings{8});
  pool.Spawn(smoke, Settings{9});
  EXPECT_EQ(log->Count("Smoke is cold. Warmup it first."), 1);
  EXPECT_EQ(pool.Find(smoke)->NumTotal(), 2);
}

TEST_F(PoolWorld, OneParameterPoolSpawnsSilentlyAndActivatesBeforeOnSpawn) {
  CustomPrefabPool<Plain> pool(engine->Builder(), engine->Log(), DI::MemoryPoolSettings{2}, *group);
  // This template is cold too, yet the pool without spawn settings logs nothing.
  Plain& item = pool.Spawn(box);
  EXPECT_TRUE(item.ActiveAtSpawn);
  EXPECT_EQ(log->Entries().size(), 0u);
  pool.Despawn(item);
  EXPECT_FALSE(item.GetGameObject().ActiveSelf());
}

TEST_F(PoolWorld, DespawnErrors) {
  auto pool = MakePool();
  Effect& spawned = pool.Spawn(spark, Settings{1});

  // An unknown template is a key error naming it, and makes no pool.
  Effect stranger;
  // Only the template is set: this item never came from the pool, and nothing with the smoke
  // template has been spawned.
  stranger.Template = smoke;
  try {
    pool.Despawn(stranger);
    FAIL() << "no error";
  } catch (const std::out_of_range& e) {
    EXPECT_NE(std::string(e.what()).find("Smoke"), std::string::npos) << e.what();
  }
  // The failed lookup must not leave an empty pool behind.
  EXPECT_EQ(pool.Find(smoke), nullptr);

  // Despawning twice would hand one object to two spawns.
  pool.Despawn(spawned);
  EXPECT_THROW(pool.Despawn(spawned), DI::PoolError);
  // The cold first spawn filled the pool to its initial size of 2, and the refused second despawn
  // put nothing on the shelf.
  EXPECT_EQ(pool.Find(spark)->NumInactive(), 2);
  Effect& x = pool.Spawn(spark, Settings{});
  Effect& y = pool.Spawn(spark, Settings{});
  EXPECT_NE(&x, &y);
}

TEST_F(PoolWorld, ReferencesGoStaleOnDespawnAndReuse) {
  // A single item forces the next spawn to reuse the same object.
  auto pool = MakePool(1);
  Effect& item = pool.Spawn(spark, Settings{1});
  auto ref = pool.MakeRef(item);
  EXPECT_EQ(ref.Get(), &item);
  pool.Despawn(item);
  // The object still exists on the shelf, so a reference has to follow the spawn and not merely
  // the object's lifetime.
  EXPECT_EQ(ref.Get(), nullptr);
  EXPECT_EQ(&pool.Spawn(spark, Settings{2}), &item);
  EXPECT_EQ(ref.Get(), nullptr) << "the item was reused: the old reference stays stale";
  EXPECT_EQ(pool.MakeRef(item).Get(), &item);
}

TEST_F(PoolWorld, ItemsDestroyedFromOutsideAreReplaced) {
  auto pool = MakePool(2);
  pool.WarmUp(spark);
  // Loops over a copy of the list, so that destroying children cannot disturb the iteration.
  for (auto* child : std::vector<Engine::GameObject*>(group->Children())) engine->GetWorld().Destroy(*child);
  engine->StepFrame();
  // Both shelved items are gone by now, so the pool has to drop them and make a new one instead of
  // handing out a destroyed object.
  Effect& fresh = pool.Spawn(spark, Settings{5});
  EXPECT_EQ(fresh.Journal, std::vector<std::string>{"spawn 5"});
  EXPECT_EQ(ChildrenNamed("Spark(Clone)"), 1);
}

TEST_F(PoolWorld, TemplateWithoutTheItemTypeIsRefusedAndLeavesNoCopy) {
  auto pool = MakePool();
  EXPECT_THROW(pool.WarmUp(bare), DI::PoolError);
  EXPECT_EQ(pool.Find(bare), nullptr);
  // Gives the refused copy's destruction a frame to finish before the children are counted.
  engine->StepFrame();
  EXPECT_EQ(ChildrenNamed("Bare(Clone)"), 0);
}

}  // namespace
