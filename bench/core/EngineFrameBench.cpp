// One engine frame with 1,000 objects each holding one updating component, against a plain loop of
// the same virtual calls.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/World.h"

namespace {

struct Spinner : Engine::Component {
  float Angle = 0;
  // Out of line in both, so neither loop is measured with its call folded away.
  [[gnu::noinline]] void Update() override { Angle += 0.5f; }
};

struct PlainBase {
  virtual ~PlainBase() = default;
  virtual void Update() = 0;
};
struct PlainSpinner : PlainBase {
  float Angle = 0;
  [[gnu::noinline]] void Update() override { Angle += 0.5f; }
};

void EngineFrame(benchmark::State& state) {
  Engine::EngineConfig config;
  config.Clock = std::make_unique<Engine::FakeClock>(1.0 / 60);
  Engine::Engine engine(std::move(config));
  for (int i = 0; i < state.range(0); ++i) engine.GetWorld().Create("o").Add<Spinner>();
  engine.StepFrame();
  for (auto _ : state) engine.StepFrame();
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(EngineFrame)->Arg(1000);

void PlainLoop(benchmark::State& state) {
  std::vector<std::unique_ptr<PlainBase>> items;
  for (int i = 0; i < state.range(0); ++i) items.push_back(std::make_unique<PlainSpinner>());
  for (auto _ : state) {
    for (auto& item : items) item->Update();
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(PlainLoop)->Arg(1000);

}  // namespace
