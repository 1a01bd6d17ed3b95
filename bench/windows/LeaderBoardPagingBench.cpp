// The leaderboard paged through every page with five profiles that each hold a record of every level,
// against the five profile lookups each page makes, in one run. The level settings answer at once.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "frame/Localization/LocalizationSystem.h"
#include "kernel/Configuration/GameVersion.h"
#include "kernel/GameManager/IGameSettingsProvider.h"
#include "kernel/LevelSettingsManager/ILevelSettingsProvider.h"
#include "platform/core/Assets.h"
#include "platform/core/GameObject.h"
#include "platform/core/ObjectBuilder.h"
#include "rules/LevelCompletedManager/LevelCompletedManager.h"
#include "services/SaveManager/ISaveManager.h"
#include "services/SaveManager/SaveStorageReference.h"
#include "tests/frame/FrameTestWorld.h"
#include "windows/LeaderBoardWindow/LeaderBoardWindow.h"

namespace {

using Clock = std::chrono::steady_clock;
using Game::UI::Windows::LeaderBoardWindow::LeaderBoardWindow;

// Measures page turns of a leaderboard window over five profiles with records, next to looking up
// the same five profiles directly. AtOnceSettings calls back before GetLevelSettings returns, with
// the same times for every level, so no wait for settings enters a page turn. The benchmark fills
// the records first, then builds the board on this provider and shows it, and only then reads the
// page count that sets the length of its loop.
struct AtOnceSettings final : Game::Managers::LevelSettingsManager::ILevelSettingsProvider {
  void GetLevelSettings(int level, Game::Managers::LevelSettingsManager::LevelSettingsCallback callback) override {
    auto settings = std::make_shared<Game::Managers::LevelSettingsManager::LevelSettings>();
    settings->Level = level;
    settings->FullTime = 180;
    settings->GoldTime = 60;
    callback(settings);
  }
};

void LeaderBoardPagingAgainstProfileLookups(benchmark::State& state) {
  FrameTest::WorldOptions options;
  options.WithSplashPictures = false;
  FrameTest::FrameTestWorld world(options);
  world.BootToMenu();
  auto& saves = world.Resolve<Game::Managers::SaveManager::ISaveManager>();
  auto& records = world.Resolve<Game::Managers::LevelCompletedManager::LevelCompletedManager>();
  auto& gameSettings = world.Resolve<Game::Managers::GameManager::IGameSettingsProvider>();
  const int lastLevel = gameSettings.GetGameSettings().MaxLevel;
  // The active profile and the four created below make five; the names come from the returned
  // references, and the records are written and looked up under them.
  std::vector<std::string> names{saves.GetActiveStorageReference()->DisplayName};
  for (const char* name : {"Ann", "Bo", "Cy", "Di"}) names.push_back(saves.CreateStorage(name)->DisplayName);
  // Levels run from 0 to lastLevel inclusive. The third argument differs by 13 between
  // neighbouring profiles on the same level: profile 2 on level 10 gets 100 + 70 + 26 = 196, and
  // profile 3 gets 209.
  for (size_t p = 0; p < names.size(); ++p)
    for (int level = 0; level <= lastLevel; ++level)
      records.LevelCompleted(level, 3, 100 + level * 7 + static_cast<int>(p) * 13, names[p], 30.0f + level);

  AtOnceSettings levels;
  Game::Configuration::GameVersion version;
  version.BuildType = Game::Configuration::GameBuildType::Yurn;
  auto prefab = world.engine->GetAssets().LoadPrefab("prefabs/LeaderBoardWindow.json");
  auto& board = world.engine->Builder().Instantiate(*prefab, nullptr).Add<LeaderBoardWindow>();
  // The world's own board is unregistered before this one is initialized, because Show below finds
  // its window by type alone.
  world.Windows().UnregisterWindow(world.Windows().GetWindow<LeaderBoardWindow>());
  board.Construct({world.Windows(), saves, world.Resolve<Game::Localization::LocalizationSystem>(), gameSettings, levels,
                   records, world.Bus(), nullptr, version, *world.tweens, world.engine->Time()});
  board.Initialize();
  world.Windows().Show<LeaderBoardWindow>();
  // LastPage is a zero-based index, so a last page of 3 means 4 pages.
  const int pages = board.LastPage() + 1;

  double paging = 0, lookups = 0;
  size_t kept = 0;
  for (auto _ : state) {
    // Page by page, each beside the five lookups, so the machine treats them alike.
    for (int page = 0; page < pages; ++page) {
      auto start = Clock::now();
      board.RoolRightClick();
      paging += std::chrono::duration<double>(Clock::now() - start).count();
      start = Clock::now();
      // The sizes are summed into kept, which is used after the loop, so the lookups cannot be
      // optimized away.
      for (const auto& name : names) kept += records.GetProfileInfo(name)->ProfileData.size();
      lookups += std::chrono::duration<double>(Clock::now() - start).count();
    }
    state.SetIterationTime(0);
  }
  benchmark::DoNotOptimize(kept);
  // Both sums are divided by iterations times pages: with 20 pages, 3 iterations give n = 60, and
  // 0.006 s of paging reads as 100 us per page.
  const double n = static_cast<double>(state.iterations()) * pages;
  state.counters["pages"] = pages;
  state.counters["per_page_us"] = paging / n * 1e6;
  state.counters["five_lookups_us"] = lookups / n * 1e6;
  state.counters["ratio"] = lookups > 0 ? paging / lookups : 0;
}
// Three iterations are set by hand, as the zero manual time gives the library no basis for picking
// a count.
BENCHMARK(LeaderBoardPagingAgainstProfileLookups)->UseManualTime()->Iterations(3)->Unit(benchmark::kMicrosecond);

}  // namespace
