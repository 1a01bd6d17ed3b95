// Reading INI text of 10k, 100k and 1M keys, the shapes a hostile goal text or "cfg/main.ini" can
// take: all keys in one section, or one key per section. The per-key time is reported as
// "ns_per_key"; it stays flat from the smallest text to the largest.
#include <benchmark/benchmark.h>

#include <string>

#include "kernel/Configuration/IniFile.h"

namespace {

using Game::Configuration::IniFile;

std::string Text(size_t sections, size_t keysPerSection) {
  std::string text;
  for (size_t s = 0; s < sections; ++s) {
    text += "[Section" + std::to_string(s) + "]\n";
    for (size_t k = 0; k < keysPerSection; ++k) text += "Key" + std::to_string(k) + "=value " + std::to_string(k) + "\n";
  }
  return text;
}

void Read(benchmark::State& state, size_t sections, size_t keysPerSection) {
  const std::string text = Text(sections, keysPerSection);
  const size_t keys = sections * keysPerSection;
  for (auto _ : state) {
    IniFile file;
    // The game's bounds are far below the largest text; the reader's own cost is what is measured.
    file.MaxSections = sections;
    file.MaxKeys = keys;
    file.LoadText(text);
    benchmark::DoNotOptimize(file.Count());
  }
  state.counters["keys"] = static_cast<double>(keys);
  state.counters["ns_per_key"] = benchmark::Counter(static_cast<double>(keys) * 1e-9,
                                                    benchmark::Counter::kIsIterationInvariantRate |
                                                        benchmark::Counter::kInvert);
}

void OneSection(benchmark::State& state) { Read(state, 1, static_cast<size_t>(state.range(0))); }
void OneKeyPerSection(benchmark::State& state) { Read(state, static_cast<size_t>(state.range(0)), 1); }

BENCHMARK(OneSection)->Arg(10'000)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);
BENCHMARK(OneKeyPerSection)->Arg(10'000)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

}  // namespace
