// Storing a profile's jigsaw record with 75 piece positions (the puzzle screen storing five
// chapters' pieces, one table after another) against storing 75 level records through the level
// records' manager, in one run over the real saves; the ratio is reported as a counter.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "frame/DevModeManager/Signals/DevModeChangedSignal.h"
#include "map/PuzzleManager/PuzzleManager.h"
#include "platform/codec/NrbfValue.h"
#include "platform/core/Log.h"
#include "platform/di/SignalBus.h"
#include "platform/storage/MemoryPlayerPrefs.h"
#include "rules/LevelCompletedManager/LevelCompletedManager.h"
#include "rules/LevelCompletedManager/Signals/LevelCompletedSignal.h"
#include "rules/LevelSettingsManager/Signals/LevelSettingsUpdatedSignal.h"
#include "services/SaveManager/ISaveStorage.h"
#include "services/SaveManager/PlayerPrefsSaveManager.h"
#include "services/SaveManager/Signals/SaveSignal.h"
#include "services/SocialPlatform/Signals/AchievementProgressedSignal.h"

namespace {

using Clock = std::chrono::steady_clock;
using Game::Managers::PuzzleManager::PositionTable;
using Game::Managers::PuzzleManager::PuzzleManager;

// Five chapters of fifteen pieces, so the entries are numbered 0 to 74; the same numbers serve as
// level numbers for the level records.
constexpr int Pieces = 75;

// Takes its own copy because nth_element reorders the values. With an even count it returns the
// upper of the two middle values: for 60 samples, the one at sorted index 30.
double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
  return values[values.size() / 2];
}

// Piece i of chapter i / 15, joined to its two neighbours.
PositionTable Position(int level) {
  const int chapter = level / 15, index = level % 15;
  // Adding 14 modulo 15 steps back by one without going negative, so the ends of a chapter wrap
  // around. Level 31 is chapter 2, index 1, and gets the group 2_2 and 2_0; level 30, at index 0,
  // gets 2_1 and 2_14.
  std::vector<Codec::Nrbf::Value> group{std::to_string(chapter) + "_" + std::to_string((index + 1) % 15),
                                        std::to_string(chapter) + "_" + std::to_string((index + 14) % 15)};
  // For level 31 the numbers come out as x 0.5, y -0.25 and z 3.
  return {{"group", Codec::Nrbf::MakeArray(Codec::Nrbf::TypeInfo::OfString(), std::move(group))},
          {"x", 0.5f * static_cast<float>(index)},
          {"y", -0.25f * static_cast<float>(index)},
          {"z", static_cast<float>(level % 7)},
          {"zrot", 0.0f}};
}

void JigsawStoreAgainstLevelRecordStore(benchmark::State& state) {
  using namespace Game::Managers;
  // Declared before the preferences, the saves and both managers, so it is destroyed after all of
  // them.
  DI::SignalBus bus;
  bus.DeclareSignal<SaveManager::Signals::SaveSignal>();
  bus.DeclareSignal<Game::Helpers::DevModeManager::Signals::DevModeChangedSignal>();
  bus.DeclareSignal<SocialPlatform::Signals::AchievementProgressedSignal>();
  bus.DeclareSignal<LevelCompletedManager::Signals::LevelCompletedSignal>();
  bus.DeclareSignal<LevelSettingsManager::Signals::LevelSettingsUpdatedSignal>();
  Storage::MemoryPlayerPrefs prefs;
  SaveManager::PlayerPrefsManager::PlayerPrefsSaveManager saves({}, bus, prefs, Engine::NullLog());
  saves.Initialize();
  // Read after Initialize; both managers store under this one name, so the two sides write to the
  // same profile.
  const std::string name = saves.GetActiveStorageReference()->DisplayName;
  PuzzleManager puzzles(saves, bus, Engine::NullLog());
  LevelCompletedManager::LevelCompletedManager levels(saves, bus, Engine::NullLog());
  levels.Initialize();
  std::vector<PositionTable> tables;
  // Built ahead of the timed loops, so that making the strings and arrays is not counted as
  // storing.
  for (int level = 0; level < Pieces; ++level) tables.push_back(Position(level));
  // Both records hold every entry already: a store replaces, as the screen and a replayed level do.
  for (int level = 0; level < Pieces; ++level) {
    puzzles.SavePuzzlePartPosition(tables[level], name, level);
    levels.LevelCompleted(level, 2, 100, name, 30.0f);
  }

  std::vector<double> jigsaw, records;
  for (auto _ : state) {
    // Each round times one batch of either kind, back to back, so a slow spell of the machine
    // tends to hit both. Three iterations of 20 rounds give 60 samples a side.
    for (int round = 0; round < 20; ++round) {
      auto start = Clock::now();
      for (int level = 0; level < Pieces; ++level) puzzles.SavePuzzlePartPosition(tables[level], name, level);
      jigsaw.push_back(std::chrono::duration<double>(Clock::now() - start).count());
      start = Clock::now();
      for (int level = 0; level < Pieces; ++level) levels.LevelCompleted(level, 2, 100, name, 30.0f);
      records.push_back(std::chrono::duration<double>(Clock::now() - start).count());
    }
    // The framework's own time column stays at zero, and the results are the counters below. The
    // fixed iteration count keeps the framework from searching for a longer run.
    state.SetIterationTime(0);
  }
  // Both managers are disposed while the saves and the bus they were given still exist.
  levels.Dispose();
  puzzles.Dispose();
  const double jigsawMedian = Median(jigsaw), recordsMedian = Median(records);
  // A sample covers a whole batch, so this is the time of 75 stores, not of one.
  state.counters["jigsaw_store_us"] = jigsawMedian * 1e6;
  state.counters["level_records_us"] = recordsMedian * 1e6;
  state.counters["ratio"] = recordsMedian > 0 ? jigsawMedian / recordsMedian : 0;
}
BENCHMARK(JigsawStoreAgainstLevelRecordStore)->UseManualTime()->Iterations(3)->Unit(benchmark::kMicrosecond);

}  // namespace
