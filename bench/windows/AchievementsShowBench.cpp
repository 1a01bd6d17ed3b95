// The achievements window's Show with 40 rows (every row redraws its icons for the active profile,
// the progress is counted anew) against forty IsAchievementUnlocked calls for the same ids, in one
// run. The game's own window, its record given forty rows by four more authored achievements (the
// packaged edition has four chapters: its fifth chapter's achievement has no row).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "rules/AchievementManager/AchievementManager.h"
#include "services/SaveManager/ISaveManager.h"
#include "services/SaveManager/SaveStorageReference.h"
#include "tests/frame/FrameTestWorld.h"
#include "windows/AchievementsWindow/UIAchivementDisplaySlot.h"
#include "windows/AchievementsWindow/UiAchievementsWindow.h"

namespace {

using Clock = std::chrono::steady_clock;
using Game::UI::Windows::AchievementsWindow::UiAchievementsWindow;

// The application scene with `extra` more authored achievements.
std::string WithMoreAchievements(int extra) {
  std::ifstream in(std::filesystem::path(GAME_SOURCE_DIR) / "content/scenes/empty.json");
  std::stringstream read;
  read << in.rdbuf();
  std::string scene = read.str();
  const std::string list = "\"Achievements\": [";
  std::string more;
  for (int k = 0; k < extra; ++k) more += "{\"Event\": \"bench_extra_" + std::to_string(k) + "\", \"GoalCount\": 1},";
  scene.insert(scene.find(list) + list.size(), more);
  return scene;
}

void AchievementsShowAgainstUnlockedLookups(benchmark::State& state) {
  FrameTest::WorldOptions options;
  options.WithSplashPictures = false;
  options.Files = {{"scenes/empty.json", WithMoreAchievements(4)}};
  FrameTest::FrameTestWorld world(options);
  world.BootToMenu();
  auto& achievements = world.Resolve<Game::Managers::AchievementManager::AchievementManager>();
  const std::string name = world.Resolve<Game::Managers::SaveManager::ISaveManager>().GetActiveStorageReference()->DisplayName;
  // Every other one unlocked.
  bool unlock = false;
  for (auto& [id, info] : achievements.GetProfileInfo(name).AchievementData) {
    info.IsComplete = unlock;
    unlock = !unlock;
  }
  auto& window = world.Windows().GetWindow<UiAchievementsWindow>();
  std::vector<std::string> ids;
  for (auto* slot : window.Slots()) ids.push_back(slot->AchievementID);
  if (ids.size() != 40) {
    state.SkipWithError(("the window has " + std::to_string(ids.size()) + " rows, not forty").c_str());
    return;
  }

  // Per round, so that a moment the machine spends elsewhere does not weigh on either side: the
  // medians are compared.
  std::vector<double> shows, lookups;
  size_t unlocked = 0;
  for (auto _ : state) {
    for (int round = 0; round < 50; ++round) {
      auto start = Clock::now();
      window.Show({});
      shows.push_back(std::chrono::duration<double>(Clock::now() - start).count());
      window.Hide();
      start = Clock::now();
      for (const auto& id : ids) unlocked += achievements.IsAchievementUnlocked(id, name) ? 1 : 0;
      lookups.push_back(std::chrono::duration<double>(Clock::now() - start).count());
    }
    state.SetIterationTime(0);
  }
  benchmark::DoNotOptimize(unlocked);
  auto median = [](std::vector<double> values) {
    std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
    return values[values.size() / 2];
  };
  const double show = median(shows), forty = median(lookups);
  state.counters["rows"] = static_cast<double>(ids.size());
  state.counters["show_us"] = show * 1e6;
  state.counters["forty_lookups_us"] = forty * 1e6;
  state.counters["ratio"] = forty > 0 ? show / forty : 0;
}
BENCHMARK(AchievementsShowAgainstUnlockedLookups)->UseManualTime()->Iterations(100)->Unit(benchmark::kMicrosecond);

}  // namespace
