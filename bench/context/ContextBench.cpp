// Costs of the scope glue at level scale: every object with its own context, ticked three times a
// frame, loaded and unloaded with its scene, destroyed in bulk. Time per scope should not grow with
// the number of scopes.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/context/ContextSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/PackagedData.h"
#include "platform/core/SceneSystem.h"
#include "platform/core/World.h"
#include "platform/di/Container.h"
#include "platform/di/ITickable.h"
#include "platform/di/Installer.h"

namespace {

// What a worker's or an object's scope typically holds: one service ticked every frame.
struct ObjectTicker final : DI::ITickable {
  int Ticks = 0;
  void Tick() override { ++Ticks; }
};

struct ObjectInstaller final : DI::Installer {
  void InstallBindings(DI::Container& c) override {
    c.BindInterfacesAndSelfTo<ObjectTicker, DI::ITickable>().AsSingle().NonLazy();
  }
};

std::string ScopedSceneText(int objects) {
  std::string text = R"({"format": 1, "context": {"scope": "scene", "installers": []}, "objects": [)";
  for (int i = 0; i < objects; ++i) {
    if (i > 0) text += ",";
    text += R"({"name": "o)" + std::to_string(i) + R"(", "context": {"installers": ["ObjectInstaller"]}})";
  }
  return text + "]}";
}

// An engine with the context system and one scene of `objects` scoped objects ready to load.
struct Level {
  Context::InstallerRegistry Installers;
  std::unique_ptr<Engine::Engine> GameEngine;
  std::unique_ptr<Context::ContextSystem> Contexts;

  explicit Level(int objects) {
    Engine::EngineConfig config;
    config.Clock = std::make_unique<Engine::FakeClock>(1.0 / 60);
    auto data = std::make_unique<Engine::MemoryPackagedData>();
    data->AddText("scenes/level.json", ScopedSceneText(objects));
    config.PackagedData = std::move(data);
    GameEngine = std::make_unique<Engine::Engine>(std::move(config));
    Installers.Register("ObjectInstaller", [](const nlohmann::json&, Context::InstallContext&) {
      return std::make_unique<ObjectInstaller>();
    });
    Contexts = std::make_unique<Context::ContextSystem>(*GameEngine, Installers);
  }
  ~Level() {
    Contexts.reset();
    GameEngine.reset();
  }
  void Load() {
    GameEngine->Scenes().LoadSceneAsync("level", Engine::LoadSceneMode::Additive);
    GameEngine->StepFrame();
  }
  void Unload() {
    GameEngine->Scenes().UnloadSceneAsync("level");
    GameEngine->StepFrame();
  }
};

// One frame of a level whose objects each own a ticking scope (input, tick and late passes).
void BM_TickScopes(benchmark::State& state) {
  Level level(static_cast<int>(state.range(0)));
  level.Load();
  level.GameEngine->StepFrame();
  for (auto _ : state) level.GameEngine->StepFrame();
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_TickScopes)->Arg(100)->Arg(1000)->Arg(10000);

// Loading the level (a scope per object, installers, initialise) and unloading it (dispose, free).
void BM_LoadUnloadScopedScene(benchmark::State& state) {
  Level level(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    level.Load();
    level.Unload();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_LoadUnloadScopedScene)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// A tenth of the level's scoped objects destroyed in one frame; the load is not timed.
void BM_DestroyTenthOfScopedObjects(benchmark::State& state) {
  const int objects = static_cast<int>(state.range(0));
  Level level(objects);
  for (auto _ : state) {
    state.PauseTiming();
    level.Load();
    auto& world = level.GameEngine->GetWorld();
    std::vector<Engine::GameObject*> roots = world.GetRootObjects(world.FindScene("level")->Id);
    std::vector<Engine::GameObject*> doomed;
    for (size_t i = 0; i < roots.size(); i += 10) doomed.push_back(roots[i]);
    state.ResumeTiming();
    for (auto* object : doomed) world.Destroy(*object);
    level.GameEngine->StepFrame();
    state.PauseTiming();
    level.Unload();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * (objects / 10));
}
BENCHMARK(BM_DestroyTenthOfScopedObjects)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
