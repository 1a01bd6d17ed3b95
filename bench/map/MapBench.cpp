// The chapter map at rest against the main menu at rest (the packaged game, drawn through the null
// back end), and a selection on a chapter's stands against the level-record reads it makes, each in
// one run; the ratios are reported as counters.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "map/LevelButton/UIComicsButton.h"
#include "map/LevelButton/UILevelButton.h"
#include "map/LevelButton/UiBonusLevelButton.h"
#include "rules/LevelSettingsManager/Signals/LevelSettingsUpdatedSignal.h"
#include "tests/map/MapStandsKit.h"

namespace {

using Clock = std::chrono::steady_clock;
using Game::Managers::GameManager::GameState;

// Works on its own copy, since nth_element reorders the values; callers may go on appending to
// theirs. An even count gives the upper middle value, index 450 of 900, and an empty list gives 0.
double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
  return values[values.size() / 2];
}

// Times every frame on its own instead of the whole stretch, so the median can set aside a few
// slow frames that would pull an average up.
std::vector<double> TimeFrames(FrameTest::FrameTestWorld& world, int frames) {
  std::vector<double> times;
  for (int i = 0; i < frames; ++i) {
    auto start = Clock::now();
    world.Step();
    times.push_back(std::chrono::duration<double>(Clock::now() - start).count());
  }
  return times;
}

void MapFrameAtRestAgainstMenuFrameAtRest(benchmark::State& state) {
  const auto& built = FrameTest::BuiltContent::Get();
  if (!built.Ok()) {
    state.SkipWithError("the content did not build");
    return;
  }
  // Declared before the world, which is given its address through the options, so the preferences
  // outlive the world.
  Storage::MemoryPlayerPrefs prefs;
  FrameTest::WorldOptions options;
  options.DataFolder = built.Data().string();
  options.Prefs = &prefs;
  options.ContentDelivery = true;
  options.WithDrawing = true;
  FrameTest::FrameTestWorld world(options);
  world.BootToMenu();
  // Checked before measuring, since frames of some other state would be reported as menu frames.
  if (world.Manager().GetCurrentState() != GameState::Menu) {
    state.SkipWithError("the game did not reach its menu");
    return;
  }
  world.Step(90);  // every fade and tween has ended
  std::vector<double> menu, map;
  for (auto _ : state) {
    // Each iteration adds 300 menu frames, 900 over the three iterations.
    auto menuFrames = TimeFrames(world, 300);
    menu.insert(menu.end(), menuFrames.begin(), menuFrames.end());
    state.SetIterationTime(0);
  }
  // The map is measured after the benchmark loop, because the one world is switched from menu to
  // map once and the loop's next iteration would need the menu again.
  world.Manager().ChangeState(GameState::Map);
  // Waits for both conditions: the map scene is loaded and the scene manager reports ready.
  // Otherwise loading frames could end up among the resting ones.
  world.RunUntil([&] { return world.engine->Scenes().IsLoaded("map_0") && world.Scenes().IsReady(); });
  world.Step(90);  // the strip has scrolled to the selection
  // The menu sample count divided by 300 is the number of iterations run, so the map gets as many
  // frames as the menu: 900 / 300 = 3 rounds of 300.
  for (int i = 0; i < static_cast<int>(menu.size() / 300); ++i) {
    auto mapFrames = TimeFrames(world, 300);
    map.insert(map.end(), mapFrames.begin(), mapFrames.end());
  }
  const double menuMedian = Median(menu), mapMedian = Median(map);
  state.counters["menu_frame_us"] = menuMedian * 1e6;
  state.counters["map_frame_us"] = mapMedian * 1e6;
  state.counters["ratio"] = menuMedian > 0 ? mapMedian / menuMedian : 0;
}
BENCHMARK(MapFrameAtRestAgainstMenuFrameAtRest)->UseManualTime()->Iterations(3)->Unit(benchmark::kMicrosecond);

// Chapter 1 as its map lays it out: comics stand 1, levels 15..29 and the bonus stand 61, with
// levels 0..21 done (stars 1 to 3, some pieces found) and the jigsaw complete.
void SelectionRedrawAgainstRecordReads(benchmark::State& state) {
  MapTest::MapKit kit;
  if (!kit.Ready()) {
    state.SkipWithError("the game did not reach its menu");
    return;
  }
  for (int level = 0; level <= 21; ++level) kit.Complete(level, level, 1 + level % 3);
  kit.Puzzles.Pieces = {15, 17, 20};
  kit.Puzzles.CompletedChapters = {1};
  // Level 22 is the first one that the loop above leaves undone.
  kit.Select(1, 22);
  std::vector<Game::UI::LevelButton::UILevelButton*> levels;
  for (int level = 15; level <= 29; ++level) {
    auto parts = kit.Parts("Level" + std::to_string(level));
    // The stand's fields are filled in here first; Construct and Initialize run further down, once
    // every stand exists.
    auto& stand = parts.Object->Add<Game::UI::LevelButton::UILevelButton>();
    stand.Level = level;
    stand.Button = Engine::Handle<UI::Button>(parts.Button);
    stand.Current = Engine::Handle<UI::Image>(parts.Current);
    stand.Enable = Engine::Handle<UI::Image>(parts.Enable);
    stand.Hero = Engine::Handle<UI::Image>(parts.Hero);
    stand.Number = Engine::Handle<UI::Text>(parts.Number);
    levels.push_back(&stand);
  }
  auto bonusParts = kit.Parts("BonusStand");
  auto& bonus = bonusParts.Object->Add<Game::UI::BonusLevelButton::UiBonusLevelButton>();
  bonus.Level = 61;
  bonus.Enable = Engine::Handle<UI::Image>(bonusParts.Enable);
  auto comicsParts = kit.Parts("Comics1");
  auto& comics = comicsParts.Object->Add<Game::UI::LevelButton::UIComicsButton>();
  comics.Comics = 1;
  comics._image = Engine::Handle<UI::Image>(comicsParts.Enable);
  const auto services = kit.Services();
  for (auto* stand : levels) stand->Construct(services);
  bonus.Construct(services);
  comics.Construct(services);
  for (auto* stand : levels) stand->Initialize();
  comics.Initialize();
  kit.World->Step(2);
  // Fifteen level stands plus the bonus and the comics stand make 17.
  const int stands = static_cast<int>(levels.size()) + 2;

  std::vector<double> times;
  long selections = 0;
  // Taken after the set-up, so reads made while the stands were built are left out of the average.
  const long readsBefore = kit.Records->RecordReads;
  for (auto _ : state) {
    for (int round = 0; round < 200; ++round) {
      // Cycles through levels 15 to 22, so each round selects a different level from the one
      // before. The 200 rounds make 25 full cycles.
      const int level = 15 + round % 8;
      // The storage is updated before the clock starts, so only the signal and its handlers are
      // timed.
      kit.Storage().SetCurrentLevel(level);
      auto start = Clock::now();
      kit.Bus().Fire(Game::Managers::LevelSettingsManager::Signals::LevelSettingsUpdatedSignal{level});
      times.push_back(std::chrono::duration<double>(Clock::now() - start).count());
      ++selections;
    }
    state.SetIterationTime(0);
  }
  // Averaged over all 600 selections. If a selection made 34 reads, for example, the 17 stands
  // would show 2 reads per stand.
  const double reads = static_cast<double>(kit.Records->RecordReads - readsBefore) / static_cast<double>(selections);
  state.counters["stands"] = stands;
  state.counters["record_reads_per_selection"] = reads;
  state.counters["reads_per_stand"] = reads / stands;
  // Unlike the reads, which are an average, this is the median of the single selections.
  state.counters["selection_us"] = Median(times) * 1e6;
}
BENCHMARK(SelectionRedrawAgainstRecordReads)->UseManualTime()->Iterations(3)->Unit(benchmark::kMicrosecond);

}  // namespace
