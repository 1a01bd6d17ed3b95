// The promotion feed at its worst: 256 games, each with a 1024x1024 PNG, served by Python's
// http.server on 127.0.0.1, loaded by a headless engine paced at 60 frames a second. Reports the
// longest frame and how far the process's peak resident memory rose over the load, beside the
// pictures' memory budget.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/codec/PngEncoder.h"
#include "platform/net/CurlHttp.h"
#include "platform/storage/MemoryPlayerPrefs.h"
#include "services/PromoServiceManager/PromoServiceManager.h"
#include "bench/common/PromoBenchRig.h"
#include "tests/platform/net/LoopbackHttpServer.h"
#include "tests/platform/storage/TempFolder.h"

namespace {

using Game::Managers::PromoServiceManager::PromoServiceManager;

constexpr int Entries = 256;
constexpr auto FramePeriod = std::chrono::microseconds(16667);

// A picture that compresses to a few tens of kilobytes, like the feed's.
std::string Picture(int i, int side) {
  std::vector<uint8_t> rgba(size_t(side) * side * 4, 255);
  for (size_t p = 0; p < rgba.size(); p += 4) {
    const size_t x = (p / 4) % size_t(side), y = (p / 4) / size_t(side);
    rgba[p] = uint8_t((x / 64 + y / 64 + size_t(i)) % 2 ? 40 : 220);
    rgba[p + 1] = uint8_t((x * 3 + size_t(i)) / 16);
    rgba[p + 2] = uint8_t(y / 4);
  }
  const auto bytes = Codec::PngEncoder::Encode(side, side, rgba);
  return std::string(bytes.begin(), bytes.end());
}

// Resident memory in kilobytes as the kernel counts it: "VmRSS" now, or "VmHWM" its peak.
long StatusKilobytes(const std::string& field) {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind(field + ":", 0) == 0) return std::stol(line.substr(field.size() + 1));
  return -1;
}

// Starts the peak over from what is resident now.
void ResetPeakMemory() { std::ofstream("/proc/self/clear_refs") << "5"; }

void LoadTheLargeFeedFromALocalServer(benchmark::State& state) {
  const int side = 1024;
  TestSupport::LoopbackHttpServer server;
  std::string games;
  for (int i = 0; i < Entries; ++i) {
    const std::string name = std::to_string(i) + ".png";
    server.AddFile("promo/" + name, Picture(i, side));
    games += "<game name=\"Game " + std::to_string(i) + "\" image=\"" + server.Url("/promo/" + name) +
             "\" link=\"https://example.com/" + std::to_string(i) + "\"/>";
  }
  server.AddFile("promo/promo_mobile.xml",
                 "<promo date=\"d\"><publishers><hearthvale><en>" + games + "</en></hearthvale></publishers></promo>");
  if (!server.Start().empty()) {
    state.SkipWithError(("no local server: " + server.Start()).c_str());
    return;
  }

  double longestFrameMs = 0, riseMegabytes = 0, kept = 0, frames = 0, seconds = 0;
  for (auto _ : state) {
    TempFolder folder;
    Storage::MemoryPlayerPrefs prefs;
    Net::CurlHttp http;
    Bench::PromoBenchRig rig(folder.Path(), http);
    rig.engine.StepFrame();

    ResetPeakMemory();
    const long before = StatusKilobytes("VmRSS");
    auto& manager = rig.Start(server.Url("/promo/"), &prefs);
    const auto start = std::chrono::steady_clock::now();
    for (int frame = 0; frame < 60 * 120 && !manager.isReady; ++frame) {
      const auto begin = std::chrono::steady_clock::now();
      rig.engine.StepFrame();
      const auto spent = std::chrono::steady_clock::now() - begin;
      longestFrameMs = std::max(longestFrameMs, std::chrono::duration<double, std::milli>(spent).count());
      ++frames;
      if (spent < FramePeriod) std::this_thread::sleep_for(FramePeriod - spent);
    }
    seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    riseMegabytes = double(StatusKilobytes("VmHWM") - before) / 1024.0;
    kept = double(manager.gameDefinitions.size());
    if (!manager.isReady) state.SkipWithError("the feed was not published");
    rig.Stop();
  }
  state.counters["longest_frame_ms"] = longestFrameMs;
  state.counters["peak_rise_MB"] = riseMegabytes;
  state.counters["budget_MB"] = double(PromoServiceManager::PictureMemoryBudget) / (1024.0 * 1024.0);
  state.counters["kept"] = kept;
  state.counters["frames"] = frames;
  state.counters["load_s"] = seconds;
}
BENCHMARK(LoadTheLargeFeedFromALocalServer)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
