// How the world's costs grow with the number of objects: the frame, a typed find, a find by name,
// destroying a tenth of the objects in one frame, and loading and unloading a scene, at 100, 1,000
// and 10,000 objects. The time per item should stay flat from the smallest size to the largest.
// Also the unit costs the frame is made of: a handle read against a raw pointer, and a typed get.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneData.h"
#include "platform/core/SceneSystem.h"
#include "platform/core/World.h"

namespace {

// Three components per object, one of which updates.
struct Mover : Engine::Component {
  float Step = 0;
  [[gnu::noinline]] void Update() override { Step += 0.5f; }
};
struct Health : Engine::Component {
  int Points = 10;
};
struct Marker : Engine::Component {
  int Value = 1;
};
// On one object in ten.
struct Rare : Engine::Component {};

std::unique_ptr<Engine::Engine> NewEngine() {
  Engine::EngineConfig config;
  config.Clock = std::make_unique<Engine::FakeClock>(1.0 / 60);
  auto engine = std::make_unique<Engine::Engine>(std::move(config));
  engine->Registry().Register<Mover>("Mover");
  engine->Registry().Register<Health>("Health");
  engine->Registry().Register<Marker>("Marker");
  return engine;
}

// `count` objects under ten group roots, three components each.
std::vector<Engine::GameObject*> Populate(Engine::World& world, int count) {
  std::vector<Engine::GameObject*> groups;
  for (int g = 0; g < 10; ++g) groups.push_back(&world.Create("Group" + std::to_string(g)));
  std::vector<Engine::GameObject*> objects;
  for (int i = 0; i < count; ++i) {
    auto& o = world.Create("Object" + std::to_string(i), groups[static_cast<size_t>(i % 10)]);
    o.Add<Mover>();
    o.Add<Health>();
    o.Add<Marker>();
    if (i % 10 == 9) o.Add<Rare>();
    objects.push_back(&o);
  }
  return objects;
}

void Sizes(benchmark::internal::Benchmark* b) { b->Arg(100)->Arg(1000)->Arg(10000); }

void ScaleFrame(benchmark::State& state) {
  auto engine = NewEngine();
  Populate(engine->GetWorld(), static_cast<int>(state.range(0)));
  engine->StepFrame();
  engine->StepFrame();
  for (auto _ : state) engine->StepFrame();
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(ScaleFrame)->Apply(Sizes);

void ScaleFindAll(benchmark::State& state) {
  auto engine = NewEngine();
  Populate(engine->GetWorld(), static_cast<int>(state.range(0)));
  engine->StepFrame();
  for (auto _ : state) {
    auto found = engine->GetWorld().FindAll<Rare>();
    benchmark::DoNotOptimize(found.data());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(ScaleFindAll)->Apply(Sizes);

void ScaleFindFirst(benchmark::State& state) {
  auto engine = NewEngine();
  Populate(engine->GetWorld(), static_cast<int>(state.range(0)));
  engine->StepFrame();
  for (auto _ : state) benchmark::DoNotOptimize(engine->GetWorld().FindFirst<Rare>());
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(ScaleFindFirst)->Apply(Sizes);

// The object asked for is the last one made, so the walk goes through nearly everything.
void ScaleFindByName(benchmark::State& state) {
  auto engine = NewEngine();
  auto n = static_cast<int>(state.range(0));
  Populate(engine->GetWorld(), n);
  std::string last = "Object" + std::to_string(n - 1);
  engine->StepFrame();
  for (auto _ : state) benchmark::DoNotOptimize(engine->GetWorld().FindByName(last));
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(ScaleFindByName)->Apply(Sizes);

// Items are the objects destroyed.
void ScaleDestroyTenth(benchmark::State& state) {
  auto n = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    auto engine = NewEngine();
    auto objects = Populate(engine->GetWorld(), n);
    engine->StepFrame();
    state.ResumeTiming();
    for (int i = 0; i < n; i += 10) engine->GetWorld().Destroy(*objects[static_cast<size_t>(i)]);
    engine->StepFrame();
    state.PauseTiming();
    engine.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0) / 10);
}
BENCHMARK(ScaleDestroyTenth)->Apply(Sizes)->Unit(benchmark::kMicrosecond);

Engine::SceneData SceneOf(int count) {
  Engine::SceneData scene;
  scene.Name = "Level";
  for (int g = 0; g < 10; ++g) {
    Engine::ObjectData group;
    group.Name = "Group" + std::to_string(g);
    scene.Objects.push_back(std::move(group));
  }
  for (int i = 0; i < count; ++i) {
    Engine::ObjectData o;
    o.Name = "Object" + std::to_string(i);
    for (const char* type : {"Mover", "Health", "Marker"}) o.Components.push_back({type, 0, nlohmann::json::object()});
    scene.Objects[static_cast<size_t>(i % 10)].Children.push_back(std::move(o));
  }
  return scene;
}

void StepUntilDone(Engine::Engine& engine, const Engine::AsyncOp& op) {
  while (!op->IsDone()) engine.StepFrame();
}

// From the load call to the frame that finished it.
void ScaleSceneLoad(benchmark::State& state) {
  auto engine = NewEngine();
  Engine::SceneData scene = SceneOf(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    state.PauseTiming();
    Engine::SceneData copy = scene;
    state.ResumeTiming();
    StepUntilDone(*engine, engine->Scenes().LoadSceneDataAsync(std::move(copy), Engine::LoadSceneMode::Additive));
    state.PauseTiming();
    StepUntilDone(*engine, engine->Scenes().UnloadSceneAsync("Level"));
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(ScaleSceneLoad)->Apply(Sizes)->Unit(benchmark::kMicrosecond);

void ScaleSceneUnload(benchmark::State& state) {
  auto engine = NewEngine();
  Engine::SceneData scene = SceneOf(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    state.PauseTiming();
    StepUntilDone(*engine, engine->Scenes().LoadSceneDataAsync(scene, Engine::LoadSceneMode::Additive));
    engine->StepFrame();
    state.ResumeTiming();
    StepUntilDone(*engine, engine->Scenes().UnloadSceneAsync("Level"));
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(ScaleSceneUnload)->Apply(Sizes)->Unit(benchmark::kMicrosecond);

// Reading through handles to a non-final component type, against the same reads through pointers.
void HandleGet(benchmark::State& state) {
  auto engine = NewEngine();
  auto objects = Populate(engine->GetWorld(), 1000);
  std::vector<Engine::Handle<Health>> handles;
  for (auto* o : objects) handles.emplace_back(o->Get<Health>());
  for (auto _ : state) {
    int sum = 0;
    for (auto& h : handles) sum += h.Get()->Points;
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(HandleGet);

void RawPointerGet(benchmark::State& state) {
  auto engine = NewEngine();
  auto objects = Populate(engine->GetWorld(), 1000);
  std::vector<Health*> pointers;
  for (auto* o : objects) pointers.push_back(o->Get<Health>());
  for (auto _ : state) {
    int sum = 0;
    for (auto* p : pointers) sum += p->Points;
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(RawPointerGet);

// Get<T> of the third component of an object.
void GetThirdComponent(benchmark::State& state) {
  auto engine = NewEngine();
  auto objects = Populate(engine->GetWorld(), 1000);
  for (auto _ : state)
    for (auto* o : objects) benchmark::DoNotOptimize(o->Get<Marker>());
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(GetThirdComponent);

}  // namespace
