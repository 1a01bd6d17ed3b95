// What an analytics call and the promotion feed's cached start cost, each beside the work it
// cannot avoid: building the event's parameter table, and reading and decoding the cached pictures.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/codec/PngEncoder.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/PackagedData.h"
#include "platform/core/World.h"
#include "platform/di/Container.h"
#include "platform/di/Resolver.h"
#include "platform/di/SignalBus.h"
#include "platform/net/FakeHttp.h"
#include "platform/net/HttpPolling.h"
#include "platform/sdl/SdlImageDecoder.h"
#include "platform/storage/Files.h"
#include "platform/storage/MemoryPlayerPrefs.h"
#include "services/Analytics/GameAnalyticsGroup.h"
#include "services/Analytics/Systems/AttributionAnalyticsSystem.h"
#include "services/Analytics/Systems/EngineAnalyticsSystem.h"
#include "services/Analytics/Systems/ProductAnalyticsSystem.h"
#include "services/Analytics/Systems/SocialAnalyticsSystem.h"
#include "services/Analytics/Systems/SocialKit.h"
#include "services/PromoServiceManager/PromoFeed.h"
#include "services/PromoServiceManager/PromoServiceManager.h"
#include "services/PromoServiceManager/Signals/PromoLoadedSignal.h"
#include "bench/common/PromoBenchRig.h"

namespace {

namespace fs = std::filesystem;
using namespace Game::Analytics;

// The folder is emptied before it is made, so what an interrupted run left behind cannot pass for
// this run's data. The name is fixed: a second call with it wipes the folder under its first user.
fs::path Scratch(const char* name) {
  fs::path folder = fs::temp_directory_path() / name;
  fs::remove_all(folder);
  fs::create_directories(folder);
  return folder;
}

void LevelWonParameterTable(benchmark::State& state) {
  int level = 0;
  for (auto _ : state) {
    // The level number rises on each pass, 1, 2, 3, and both building and destroying the table are
    // timed.
    AnalyticsParameters parameters{{"level_number", ++level},
                                   {"star", 3},
                                   {"time_left", 40},
                                   {"time_left_with_reward", 55},
                                   {"time_to_lose_star", 10}};
    benchmark::DoNotOptimize(parameters);
  }
}
BENCHMARK(LevelWonParameterTable);

void LevelWonThroughTheGroup(benchmark::State& state) {
  Engine::Engine engine;
  const fs::path folder = Scratch("hearthvale-analytics-bench");
  {
    // The inner block ends before the folder is removed, so the group, the systems and the file
    // store are destroyed while their folder still exists. Within it each object is declared after
    // those it is given, and so is destroyed before them.
    Storage::Files files(folder, engine.Log());
    SocialKit kit(&files, engine.Time(), engine.Log());
    EngineAnalyticsSystem engineSystem(&files, engine.Log());
    SocialAnalyticsSystem social(kit);
    AttributionAnalyticsSystem attribution(&files, "token", false, engine.Log());
    ProductAnalyticsSystem product(&files, "key", false, engine.Log());
    GameAnalyticsGroup group({&engineSystem, &social, &attribution, &product}, engine.Log());
    kit.Init([] {}, [](bool) {});
    engine.StepFrame();
    kit.Tick();
    int level = 0;
    // Level 15 also reaches the social kit: every service's form of the event is in the cost.
    for (auto _ : state) group.LevelWon(++level % 2 ? 15 : 16, 3, 40, 55, 10);
    group.Flush();
  }
  fs::remove_all(folder);
}
BENCHMARK(LevelWonThroughTheGroup);

constexpr int Entries = 200;
constexpr int Side = 64;
constexpr const char* FeedAddress = "http://127.0.0.1:9/promo/";

// Bytes step by 7 modulo 251 from a start of 13 times i: picture 0 begins 0, 7, 14, 21 and picture
// 1 begins 13, 20, 27, 34. As 251 is prime and i stays below 200, no two pictures start alike, and
// a given i yields the same pixels on each run.
std::vector<uint8_t> Picture(int i) {
  std::vector<uint8_t> rgba(size_t(Side) * Side * 4);
  for (size_t p = 0; p < rgba.size(); ++p) rgba[p] = uint8_t((p * 7 + size_t(i) * 13) % 251);
  return Codec::PngEncoder::Encode(Side, Side, rgba);
}

// A feed of 200 games whose pictures are all in the cache already.
struct CachedFeed {
  CachedFeed() : folder(Scratch("hearthvale-promo-bench")) {
    Engine::Engine engine;
    Storage::Files files(folder, engine.Log());
    std::string games;
    files.CreateFolder(PromoServiceManager::CacheFolder);
    for (int i = 0; i < Entries; ++i) {
      Game::Managers::PromoServiceManager::GameDefinition entry;
      entry.name = "Game " + std::to_string(i);
      entry.link = "https://example.com/" + std::to_string(i);
      entry.pngUrl = "http://127.0.0.1:9/promo/" + std::to_string(i) + ".png";
      games += "<game name=\"" + entry.name + "\" image=\"" + entry.pngUrl + "\" link=\"" + entry.link + "\"/>";
      // CacheKey names the cached copy from the entry, so the entry's fields must be filled in
      // first and agree with the attributes written to the document. A mismatch could make a
      // cached picture look absent and have it requested.
      const std::string path = std::string(PromoServiceManager::CacheFolder) + "/" +
                               Game::Managers::PromoServiceManager::PromoFeed::CacheKey(entry);
      files.WriteBytes(path, Picture(i));
      paths.push_back(path);
    }
    // The date here and the one stored in the preferences just below must match: the benchmark
    // stands for a start whose feed has not changed since its pictures were cached.
    feed = "<promo date=\"d\"><publishers><hearthvale><en>" + games + "</en></hearthvale></publishers></promo>";
    prefs.SetString(PromoServiceManager::DatePreference, "d");
  }
  ~CachedFeed() { fs::remove_all(folder); }
  using PromoServiceManager = Game::Managers::PromoServiceManager::PromoServiceManager;
  fs::path folder;
  std::string feed;
  std::vector<std::string> paths;
  Storage::MemoryPlayerPrefs prefs;
};

// The floor for a start: the same files read and decoded one after another on this thread, with no
// engine frames, feed document or requests.
void DecodeTheCachedPicturesDirectly(benchmark::State& state) {
  CachedFeed cached;
  Engine::Engine engine;
  Storage::Files files(cached.folder, engine.Log());
  Sdl::SdlImageDecoder decoder;
  for (auto _ : state) {
    // Like the start, it ends with the 200 pictures in memory.
    std::vector<Render::DecodedImage> pictures;
    pictures.reserve(cached.paths.size());
    for (const std::string& path : cached.paths) {
      auto bytes = files.ReadBytes(path);
      std::string error;
      pictures.push_back(*decoder.Decode(*bytes, error));
    }
    benchmark::DoNotOptimize(pictures.data());
  }
}
BENCHMARK(DecodeTheCachedPicturesDirectly)->Unit(benchmark::kMillisecond);

void StartWithEveryPictureCached(benchmark::State& state) {
  CachedFeed cached;
  Net::FakeHttp http;
  Bench::PromoBenchRig rig(cached.folder, http);
  int64_t frames = 0, starts = 0;
  for (auto _ : state) {
    ++starts;
    http.Respond(std::string(FeedAddress) + CachedFeed::PromoServiceManager::DocumentPath, 200, cached.feed);
    auto& manager = rig.Start(FeedAddress, &cached.prefs);
    // The pictures are made on their own thread: the frames run on meanwhile, unpaced here.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // The wait ends when the manager is ready or ten seconds have gone, whichever comes first, so
    // a start that never gets ready goes on to the count check below instead of hanging the run.
    while (!manager.isReady && std::chrono::steady_clock::now() < end) {
      rig.engine.StepFrame();
      ++frames;
    }
    if (manager.gameDefinitions.size() != size_t(Entries)) state.SkipWithError("not every entry was published");
    rig.Stop();
  }
  // One request per start is expected, the one for the document: after 3 starts the list must hold
  // 3, and a fourth would mean that a picture missed the cache.
  if (http.Requested().size() != size_t(starts)) state.SkipWithError("a picture was asked for");
  // kAvgIterations divides the total by the iterations: 600 frames over 3 starts are shown as 200.
  state.counters["frames"] = benchmark::Counter(double(frames), benchmark::Counter::kAvgIterations);
}
BENCHMARK(StartWithEveryPictureCached)->Unit(benchmark::kMillisecond);

}  // namespace
