// One PathChangedSignal on a level of 300 objects, each with its own availability handler (and, in
// the second run, its outline handler), beside 300 path tests called directly in the same run
// ("ratio" = the signal / the direct calls; the aim is at most 1.3). The objects stand on the
// level's two far waypoints, so every test is a real search home and none of them changes a flag.
// The outline handler takes the availability handler's fresh path flag on the same signal.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

#include <memory>

#include "kernel/FXOutline/IFXOutlineManager.h"
#include "kernel/Path/Signals/PathChangedSignal.h"
#include "objects/OutlineHandler/OutlineHandler.h"
#include "tests/objects/HandlerWorld.h"
#include "workers/tasks/TaskManager.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int ObjectCount = 300;

struct BusyLevel {
  explicit BusyLevel(bool outlines) {
    w.Home();
    w.Worker("Worker", "House");
    for (int i = 0; i < ObjectCount; ++i) {
      auto built = w.Make<ObjectsTest::CostState>("Object_" + std::to_string(i), i % 2 ? "Bush_1" : "Bush_2", 1, 0,
                                                  nullptr, w.Notes);
      built.Controller->Initialize();
      built.Aviability->Initialize();
      built.Controller->AttachToPath();
      auto& c = *built.Controller;
      if (!outlines) {
        Objects.push_back(std::move(built));
        continue;
      }
      Outlines.push_back(std::make_unique<Game::Entities::Interactable::Handlers::OutlineHandler>(
          built.Bus.get(), c, w.world.Level().TryResolve<Game::Effects::IFXOutlineManager>(), c, &w.Stock(),
          &w.Registry(), &w.Tasks(), nullptr));
      Outlines.back()->SetAviabilityHandler(built.Aviability.get());
      Outlines.back()->Initialize();
      Objects.push_back(std::move(built));
    }
    w.StopListening();
    w.Take();
  }
  bool Ok() const {
    for (const auto& built : Objects)
      if (!built.Aviability->IsPathAvailable()) return false;
    return true;
  }
  ObjectsTest::HandlerWorld w{ObjectsTest::HandlerWorld::Stage::Gameplay};
  std::vector<ObjectsTest::Built<ObjectsTest::CostState>> Objects;
  std::vector<std::unique_ptr<Game::Entities::Interactable::Handlers::OutlineHandler>> Outlines;
  ~BusyLevel() {
    for (auto& outline : Outlines) outline->Dispose();
  }
};

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

void BM_PathChangedOverDirectChecks(benchmark::State& state, bool outlines) {
  BusyLevel level(outlines);
  if (!level.Ok()) {
    state.SkipWithError("the objects have no way home");
    return;
  }
  auto& bus = level.w.Bus();
  auto& tasks = level.w.Tasks();
  Clock::duration signalled{}, direct{};
  for (auto _ : state) {
    const auto start = Clock::now();
    bus.Fire(Game::Managers::PathService::Signals::PathChangedSignal{});
    const auto between = Clock::now();
    for (auto& built : level.Objects) benchmark::DoNotOptimize(tasks.CheckWorkerPathAvailable(*built.Controller));
    const auto end = Clock::now();
    signalled += between - start;
    direct += end - between;
  }
  const double runs = static_cast<double>(state.iterations());
  state.counters["signal_us"] = Seconds(signalled) * 1e6 / runs;
  state.counters["direct_us"] = Seconds(direct) * 1e6 / runs;
  state.counters["ratio"] = Seconds(signalled) / Seconds(direct);
}
BENCHMARK_CAPTURE(BM_PathChangedOverDirectChecks, Availability, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_PathChangedOverDirectChecks, AvailabilityAndOutline, true)->Unit(benchmark::kMicrosecond);

}  // namespace
