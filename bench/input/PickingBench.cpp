// A point query among the 500 colliders of a busy level.
#include <benchmark/benchmark.h>

#include "platform/core/Engine.h"
#include "platform/core/World.h"
#include "platform/physics2d/BoxCollider2D.h"
#include "platform/physics2d/CircleCollider2D.h"
#include "platform/physics2d/PhysicsQuery.h"

namespace {

// 500 one-unit shapes on a 25 × 20 grid, one unit apart, at seven depths; every tenth a circle.
void MakeLevel(Engine::World& world) {
  for (int i = 0; i < 500; ++i) {
    auto& object = world.Create("object");
    object.SetPosition({(i % 25) * 2.0f - 24, (i / 25) * 2.0f - 19, static_cast<float>(i % 7)});
    if (i % 10 == 0)
      object.Add<Physics2D::CircleCollider2D>();
    else
      object.Add<Physics2D::BoxCollider2D>();
  }
}

void BM_QueryPointAmong500Colliders(benchmark::State& state) {
  Engine::Engine engine;
  MakeLevel(engine.GetWorld());
  Physics2D::PhysicsQuery query(engine.GetWorld());
  for (auto _ : state) benchmark::DoNotOptimize(query.QueryPoint({0.2f, 1.1f}));
}
BENCHMARK(BM_QueryPointAmong500Colliders);

void BM_QueryCircleAmong500Colliders(benchmark::State& state) {
  Engine::Engine engine;
  MakeLevel(engine.GetWorld());
  Physics2D::PhysicsQuery query(engine.GetWorld());
  for (auto _ : state) benchmark::DoNotOptimize(query.QueryCircle({0.5f, 0.5f}, 0.5f));
}
BENCHMARK(BM_QueryCircleAmong500Colliders);

}  // namespace
