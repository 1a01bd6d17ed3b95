// Parsing and merging a level patch ("patch_level.json") as the game reads a downloaded one, at
// 1k, 10k and 100k levels. The time per level should stay within 2x from the smallest to the largest.
// And the frames of the download itself: the longest frame while a patch of 1k, 10k, 100k and
// 200k levels arrives and is taken in (large ones are read off the main thread).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "kernel/Async/AsyncManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/net/FakeHttp.h"
#include "platform/net/HttpPolling.h"
#include "platform/storage/Files.h"
#include "services/RemoteSettingsManager/RemoteSettingsManager.h"

namespace {

using Game::Managers::RemoteSettingsManager::RemoteSettingsManager;

std::string Patch(int levels) {
  std::vector<RemoteSettingsManager::RemoteLevelSettings> settings;
  settings.reserve(levels);
  for (int i = 0; i < levels; ++i) settings.push_back({i, 180 + i % 60, 90 + i % 30});
  return RemoteSettingsManager::WriteLevelPatch(settings);
}

void ParseLevelPatch(benchmark::State& state) {
  Engine::Engine engine;
  auto& async = engine.GetWorld().Create("AsyncManager").Add<Game::Managers::AsyncManager::AsyncManager>();
  Net::FakeHttp http;
  const auto folder = std::filesystem::temp_directory_path() / "hearthvale-patch-bench";
  std::filesystem::create_directories(folder);
  Storage::Files files(folder, engine.Log());
  RemoteSettingsManager manager("http://127.0.0.1:9/", "1.0", http, async, [] { return false; }, files, engine.Log());
  const std::string text = Patch(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    auto levels = manager.ParseLevelPatch(text);
    benchmark::DoNotOptimize(levels.data());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
  std::filesystem::remove_all(folder);
}
BENCHMARK(ParseLevelPatch)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void LevelPatchDownloadFrames(benchmark::State& state) {
  const std::string text = Patch(static_cast<int>(state.range(0)));
  const auto folder = std::filesystem::temp_directory_path() / "hearthvale-patch-frames-bench";
  double longestMs = 0;
  double frames = 0;
  for (auto _ : state) {
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    Engine::Engine engine;
    auto& async = engine.GetWorld().Create("AsyncManager").Add<Game::Managers::AsyncManager::AsyncManager>();
    Net::FakeHttp http;
    Net::HttpPolling polling(engine, http);
    http.Respond("http://127.0.0.1:9/1.0/patch_level.json", 200, text);
    http.Respond("http://127.0.0.1:9/1.0/patch_chest.json", 404);
    Storage::Files files(folder, engine.Log());
    RemoteSettingsManager manager("http://127.0.0.1:9/", "1.0", http, async, [] { return true; }, files, engine.Log());
    manager.Initialize();
    double longest = 0;
    int count = 0;
    while (!manager.IsFinished()) {
      const auto start = std::chrono::steady_clock::now();
      engine.StepFrame();
      longest = std::max(longest, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
      ++count;
    }
    manager.Dispose();
    longestMs = std::max(longestMs, longest);
    frames += count;
  }
  state.counters["longest_frame_ms"] = longestMs;
  state.counters["frames"] = frames / static_cast<double>(state.iterations());
  std::filesystem::remove_all(folder);
}
BENCHMARK(LevelPatchDownloadFrames)->Arg(1000)->Arg(10000)->Arg(100000)->Arg(200000)->Unit(benchmark::kMillisecond);

}  // namespace
