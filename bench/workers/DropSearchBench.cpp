// Where a released worker lands: the drop-target search among 500 colliders, beside the bare circle
// query over the same colliders in the same run. The search should cost at most 1.5 queries
// (BM_DropSearchOverQuery's "ratio"): on a level's spread of objects, where the circle holds a
// handful, and on a crowd where it holds every one of them.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <random>
#include <string>

#include "frame/Input/InputProxy.h"
#include "kernel/Interactable/IDroppableTarget.h"
#include "kernel/Workers/IWorker.h"
#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/PackagedData.h"
#include "platform/core/World.h"
#include "platform/physics2d/CircleCollider2D.h"
#include "platform/physics2d/PhysicsQuery.h"
#include "workers/ai/AIDropTask.h"

namespace {

// Counts the objects that carry a collider. The pits behind the tap areas come on top of these and
// have none, so the world holds 600 objects but still 500 colliders.
constexpr int ColliderCount = 500;
constexpr float DropRadius = 2;

// A drop target whose answer is a plain field set while the world is laid, so asking it costs no
// more than a virtual call.
class Pit final : public Engine::Component, public Game::Entities::Interactable::IDroppableTarget {
 public:
  bool Open = true;
  bool IsDroppableState() const override { return Open; }
};

// Just enough of a worker for the search to see one.
class Walker final : public Engine::Component, public Game::Entities::Workers::IWorker {
 public:
  // The answers are fixed and the commands do nothing, so a call on a walker leaves the world as
  // it was for the next iteration.
  Game::Entities::Enums::EWorkerType GetWorkerType() const override { return {}; }
  Game::Entities::Enums::EWorkerState GetWorkerState() const override { return {}; }
  void SetWorkerType(Game::Entities::Enums::EWorkerType) override {}
  void RunTask(std::shared_ptr<Game::Managers::TaskManager::Task>) override {}
  void StartExitSequence(Engine::GameObject*) override {}
  void GoToSpawnPoint(Engine::Vec3) override {}
  void CancelTask() override {}
  std::shared_ptr<Game::Managers::TaskManager::Task> GetCurrentTask() const override { return nullptr; }
  float GetLastTimeCurrentTask() const override { return 0; }
  float GetSpeed() const override { return 1; }
  Engine::GameObject& GetSceneObject() override { return GetGameObject(); }
  Game::Entities::Interactable::Components::IconStack GetIconStack() const override { return {}; }
  bool IsWorkerBlocked() const override { return false; }
  bool IsWorkerInBuilding() const override { return false; }
  void BuildingRegister(Game::Managers::BuildingManager::Interfaces::IWorkerProviderBuilding&) override {}
  void WorkerEnter() override {}
  void WorkerExit() override {}
  void Scary() override {}
  float GetInteractMultiplier() const override { return 1; }
};

enum class Spread { Level, Crowd };

// 500 colliders: open and closed pits, workers, plain decorations and tap areas standing for pits.
class DropWorld {
 public:
  // Building twice with the same spread gives the same colliders and touches, because the seed is
  // fixed. That lets the separate search and query benchmarks, each with a world of its own, be
  // compared.
  explicit DropWorld(Spread spread) {
    Engine::EngineConfig config;
    config.Clock = std::make_unique<Engine::FakeClock>(0.1);
    config.PackagedData = std::make_unique<Engine::MemoryPackagedData>();
    _engine = std::make_unique<Engine::Engine>(std::move(config));
    auto& world = _engine->GetWorld();
    std::mt19937 random(7);
    // Level scatters 500 centres over 40 by 40 units, about 0.31 per square unit, so a circle of
    // radius 2 (area 12.6) covers about four centres away from the edges. Crowd's corners lie 1.4
    // * sqrt(2) = 1.98 from the middle, just inside that radius.
    const float half = spread == Spread::Level ? 20.f : 1.4f;
    std::uniform_real_distribution<float> coordinate(-half, half);
    for (int i = 0; i < ColliderCount; ++i) {
      auto& object = world.Create("Object_" + std::to_string(i));
      // Braces evaluate left to right, so x is drawn before y. The depth cycles through 0 to 6,
      // and as 7 and 5 share no factor, each kind of object below occurs at each depth.
      object.SetPosition({coordinate(random), coordinate(random), static_cast<float>(i % 7)});
      object.Add<Physics2D::CircleCollider2D>().SetRadius(0.5f);
      // A fifth of the objects, 100, goes to each kind.
      switch (i % 5) {
        case 0: object.Add<Pit>(); break;
        case 1: object.Add<Pit>().Open = false; break;
        case 2: object.Add<Walker>(); break;
        case 3: {
          // This pit gets no collider and a random place of its own, so a circle query can meet
          // only the tap area that points to it. Its two draws also shift the positions of all
          // later objects.
          auto& pit = world.Create("Pit_" + std::to_string(i));
          pit.SetPosition({coordinate(random), coordinate(random), 0});
          pit.Add<Pit>();
          object.Add<Game::Managers::InputManager::InputProxy>().Target = &pit;
          break;
        }
        default: break;
      }
    }
    // Drawn last from the same square, so changing the number of touches leaves the objects where
    // they are.
    for (int i = 0; i < 64; ++i) Touches.push_back({coordinate(random), coordinate(random)});
  }
  Engine::World& World() { return _engine->GetWorld(); }
  std::vector<Engine::Vec2> Touches;

 private:
  std::unique_ptr<Engine::Engine> _engine;
};

void BM_DropSearch(benchmark::State& state, Spread spread) {
  DropWorld world(spread);
  // Declared after the world it queries, and so destroyed before it.
  Physics2D::PhysicsQuery physics(world.World());
  size_t i = 0;
  for (auto _ : state) {
    // The touches repeat in order: iteration 64 uses the first one again.
    const Engine::Vec2 touch = world.Touches[i++ % world.Touches.size()];
    benchmark::DoNotOptimize(Game::AI::AIDropTask::FindDropTarget(physics, touch, touch, DropRadius));
  }
}

void BM_CircleQuery(benchmark::State& state, Spread spread) {
  DropWorld world(spread);
  Physics2D::PhysicsQuery physics(world.World());
  size_t i = 0;
  for (auto _ : state) {
    const Engine::Vec2 touch = world.Touches[i++ % world.Touches.size()];
    auto hits = physics.QueryCircle(touch, DropRadius);
    benchmark::DoNotOptimize(hits.data());
  }
}

// Both in one run, touch by touch, so that the ratio is taken on the same machine state.
void BM_DropSearchOverQuery(benchmark::State& state, Spread spread) {
  using Clock = std::chrono::steady_clock;
  DropWorld world(spread);
  Physics2D::PhysicsQuery physics(world.World());
  // The benchmark's own time covers both calls and the clock readings, so the two are summed apart
  // here and reported as counters.
  Clock::duration searching{}, querying{};
  size_t i = 0, hits = 0;
  for (auto _ : state) {
    const Engine::Vec2 touch = world.Touches[i++ % world.Touches.size()];
    const auto start = Clock::now();
    benchmark::DoNotOptimize(Game::AI::AIDropTask::FindDropTarget(physics, touch, touch, DropRadius));
    // One reading ends the search and starts the query.
    const auto between = Clock::now();
    auto found = physics.QueryCircle(touch, DropRadius);
    benchmark::DoNotOptimize(found.data());
    const auto end = Clock::now();
    // Counted after the last reading, so the sum stays out of the query's time.
    hits += found.size();
    searching += between - start;
    querying += end - between;
  }
  const double runs = static_cast<double>(state.iterations());
  state.counters["search_ns"] = std::chrono::duration<double, std::nano>(searching).count() / runs;
  state.counters["query_ns"] = std::chrono::duration<double, std::nano>(querying).count() / runs;
  state.counters["hits"] = static_cast<double>(hits) / runs;
  // Total over total, so slow touches weigh more: searches of 300 and 100 ns against queries of
  // 200 and 100 ns give 400 / 300 = 1.33, not the 1.25 that averaging 1.5 and 1 would.
  state.counters["ratio"] =
      std::chrono::duration<double>(searching).count() / std::chrono::duration<double>(querying).count();
}

BENCHMARK_CAPTURE(BM_DropSearch, Level, Spread::Level);
BENCHMARK_CAPTURE(BM_CircleQuery, Level, Spread::Level);
BENCHMARK_CAPTURE(BM_DropSearch, Crowd, Spread::Crowd);
BENCHMARK_CAPTURE(BM_CircleQuery, Crowd, Spread::Crowd);
BENCHMARK_CAPTURE(BM_DropSearchOverQuery, Level, Spread::Level);
BENCHMARK_CAPTURE(BM_DropSearchOverQuery, Crowd, Spread::Crowd);

}  // namespace
