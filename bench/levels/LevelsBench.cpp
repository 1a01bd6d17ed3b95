// Level 0 from its first tap of play to Victory, played headless by the level tests' scripted
// finger on the packaged data and a fresh profile: how much faster than the player's clock the game
// runs. The boot, the menu and the level's windows are set up outside the timed part.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>

#include "tests/app/LevelTapper.h"
#include "tests/frame/FrameTestWorld.h"
#include "tests/platform/storage/TempFolder.h"
#include "tests/services/BuiltContent.h"

namespace {

using Game::Managers::GameManager::GameState;

void Level0PlayedToVictory(benchmark::State& state) {
  const auto& built = FrameTest::BuiltContent::Get();
  if (!built.Ok()) {
    state.SkipWithError(built.Output().c_str());
    return;
  }
  double simulated = 0, wall = 0;
  for (auto _ : state) {
    TempFolder prefs;
    LevelPlay::PackagedGame game(built.Data(), prefs.Path());
    if (!game.BootToMenu() || !game.StartLevel(0)) {
      state.SkipWithError("the level did not start from its stand on the map");
      return;
    }
    auto& world = game.World();
    LevelPlay::LevelTapper tapper(world, LevelPlay::Level0Script());
    if (!tapper.StartPlay()) {
      state.SkipWithError("the level's windows did not lead to Gameplay");
      return;
    }
    const auto start = std::chrono::steady_clock::now();
    const bool won = tapper.PlayUntil([&] { return world.Manager().GetCurrentState() == GameState::Victory; }, 180 * 30);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (!won) {
      state.SkipWithError("level 0 was not won");
      return;
    }
    state.SetIterationTime(seconds);
    wall += seconds;
    simulated += tapper.PlayFrames() * static_cast<double>(world.engine->Time().DeltaTime());
  }
  state.counters["simulated_s"] = benchmark::Counter(simulated, benchmark::Counter::kAvgIterations);
  state.counters["speedup"] = wall > 0 ? simulated / wall : 0;
}
BENCHMARK(Level0PlayedToVictory)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
