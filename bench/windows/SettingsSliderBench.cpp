// A music-slider drag of 100 steps in the settings window, each step storing the volume and saving
// every storage through the audio settings, against 100 bare saves of the same profiles, in one run
// over preferences on disk in a temporary folder. The ratio is reported: the window adds nothing to
// the save.
#include <benchmark/benchmark.h>

#include <chrono>

#include "platform/core/Log.h"
#include "platform/storage/FilePlayerPrefs.h"
#include "platform/ui/Slider.h"
#include "services/SaveManager/ISaveManager.h"
#include "tests/frame/FrameTestWorld.h"
#include "tests/platform/storage/TempFolder.h"
#include "windows/SettingsWindow/SettingsWindow.h"

namespace {

using Clock = std::chrono::steady_clock;

void MusicSliderDragAgainstBareSaves(benchmark::State& state) {
  TempFolder folder;
  Engine::Log log;
  Storage::FilePlayerPrefs prefs(folder.Path(), log);
  FrameTest::WorldOptions options;
  options.WithSplashPictures = false;
  options.Prefs = &prefs;
  FrameTest::FrameTestWorld world(options);
  world.BootToMenu();
  auto& windows = world.Windows();
  auto& settings = windows.Show<Game::UI::Windows::SettingsWindow::SettingsWindow>();
  auto& slider = settings.MusicSlider();
  auto& saves = world.Resolve<Game::Managers::SaveManager::ISaveManager>();
  constexpr int Steps = 100;
  double drag = 0, bare = 0;
  for (auto _ : state) {
    // The two alternate, step by step, so the disk and the machine treat them alike.
    for (int i = 1; i <= Steps; ++i) {
      auto start = Clock::now();
      slider.SetValue(static_cast<float>(i % 2 ? i : Steps - i) / Steps);
      drag += std::chrono::duration<double>(Clock::now() - start).count();
      start = Clock::now();
      saves.Save();
      bare += std::chrono::duration<double>(Clock::now() - start).count();
    }
    state.SetIterationTime(0);
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["drag_us"] = drag / n * 1e6;
  state.counters["bare_saves_us"] = bare / n * 1e6;
  state.counters["ratio"] = bare > 0 ? drag / bare : 0;
}
BENCHMARK(MusicSliderDragAgainstBareSaves)->UseManualTime()->Iterations(1)->Unit(benchmark::kMicrosecond);

}  // namespace
