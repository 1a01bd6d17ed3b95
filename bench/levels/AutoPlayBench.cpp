// Level 0 auto-played from the start of play to Victory on the packaged data and a fresh profile:
// the cost of one frame of a level that plays itself (the game should run a level at about a
// thousand times the player's clock, some 16 µs a frame). The boot, the menu and the level's
// windows are set up outside the timed part.
#include <benchmark/benchmark.h>

#include <chrono>

#include "flow/Tests/Utils/GameSimulationController.h"
#include "frame/Cameras/CameraManager.h"
#include "frame/Input/TestInputManager.h"
#include "kernel/Async/AsyncManager.h"
#include "platform/di/Container.h"
#include "tests/app/LevelTapper.h"
#include "tests/frame/FrameTestWorld.h"
#include "tests/platform/storage/TempFolder.h"
#include "tests/services/BuiltContent.h"

namespace {

void Level0AutoPlayedToVictory(benchmark::State& state) {
  const auto& built = FrameTest::BuiltContent::Get();
  if (!built.Ok()) {
    state.SkipWithError(built.Output().c_str());
    return;
  }
  double frames = 0, wall = 0;
  for (auto _ : state) {
    TempFolder prefs;
    LevelPlay::PackagedGame game(built.Data(), prefs.Path());
    if (!game.BootToMenu() || !game.StartLevel(0)) {
      state.SkipWithError("the level did not start from its stand on the map");
      return;
    }
    auto& world = game.World();
    LevelPlay::LevelTapper tapper(world, {});
    if (!tapper.StartPlay()) {
      state.SkipWithError("the level's windows did not lead to Gameplay");
      return;
    }
    Game::Tests::Utils::TestInputManager pointer(
        *world.engine, world.Bus(), world.Resolve<Game::Managers::CameraManager::CameraManager>().GetMainCamera(),
        world.Resolve<Game::Managers::AsyncManager::AsyncManager>());
    pointer.Initialize();
    Game::Tests::Utils::GameSimulationController controller(pointer, world.Manager(), world.Bus(), world.Windows());
    controller.InjectSceneContext(game.Level());
    int played = 0;
    const auto start = std::chrono::steady_clock::now();
    for (; played < 180 * 60 && !controller.IsSimulationFinished(); ++played) {
      pointer.Tick();
      world.Step();
      controller.Tick();
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    controller.Dispose();
    if (!controller.IsSimulationFinished()) {
      state.SkipWithError("level 0 was not won");
      return;
    }
    state.SetIterationTime(seconds);
    wall += seconds;
    frames += played;
  }
  state.counters["frames"] = benchmark::Counter(frames, benchmark::Counter::kAvgIterations);
  state.counters["us_per_frame"] = frames > 0 ? wall / frames * 1e6 : 0;
}
BENCHMARK(Level0AutoPlayedToVictory)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
