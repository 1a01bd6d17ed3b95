// The depth sorter's end-of-frame pass over 1,000 tracked map entities: a frame in which a tenth of
// them moved beside one in which all moved. The pass touches only moved entities, so the first
// should cost at most 0.2 of the second.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "workers/AlignManager/AlignManager.h"
#include "workers/AlignManager/MapEntity.h"

namespace {

using Game::Entities::MapEntity;
using Game::Managers::AlignManager::AlignManager;

constexpr int EntityCount = 1000;

struct Map {
  Map() : Align(Core) {
    Engine::World& world = Core.GetWorld();
    for (int i = 0; i < EntityCount; ++i) {
      Engine::GameObject& object = world.Create("Entity");
      object.SetPosition({static_cast<float>(i % 40), static_cast<float>(i / 40), 0});
      auto& entity = object.Add<MapEntity>();
      entity.Layer = static_cast<Game::Components::EVirtualLayer>(i % 11);
      Entities.push_back(&entity);
      Align.Register(entity);
    }
    Align.LateTick();
  }
  ~Map() { Align.Dispose(); }

  // Moves every `stride`-th entity a little, as walkers and flying items do in a frame.
  void Move(int stride, float step) {
    for (int i = 0; i < EntityCount; i += stride) {
      Engine::GameObject& object = Entities[i]->GetTransform();
      const Engine::Vec3 p = object.Position();
      object.SetPosition({p.x + step, p.y + step, p.z});
    }
  }

  Engine::Engine Core;
  AlignManager Align;
  std::vector<MapEntity*> Entities;
};

void AlignFrame(benchmark::State& state, int stride) {
  Map map;
  float step = 0.01f;
  for (auto _ : state) {
    state.PauseTiming();
    map.Move(stride, step);
    step = -step;
    state.ResumeTiming();
    map.Align.LateTick();
  }
  state.counters["moved"] = static_cast<double>((EntityCount + stride - 1) / stride);
}

void BM_AlignFrameAllMoved(benchmark::State& state) { AlignFrame(state, 1); }
void BM_AlignFrameTenthMoved(benchmark::State& state) { AlignFrame(state, 10); }

BENCHMARK(BM_AlignFrameAllMoved);
BENCHMARK(BM_AlignFrameTenthMoved);

}  // namespace
