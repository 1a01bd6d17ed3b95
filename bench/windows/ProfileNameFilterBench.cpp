// The name filter of the create-profile window over a 1,000-character paste of mixed scripts (Latin
// with accents, Cyrillic, Greek, CJK, Arabic digits, combining marks, blanks, punctuation and emoji)
// against one UTF-8 decoding pass of the same text, in one run. The ratio is reported: the filter
// should cost at most three decoding passes.

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "platform/ui/WordCharacters.h"
#include "windows/CreateProfileWindow/CreateProfileWindow.h"

namespace {

using Clock = std::chrono::steady_clock;

std::string MixedPaste() {
  const char* pieces[] = {"Anna", " ", "Lee!", "Борис", "_2.", "Ωμέγα", "日本語", "٣٤", "e\xCC\x81", "😀", "—", "x,y", "ß"};
  std::string text;
  size_t count = 0;
  for (size_t k = 0; count < 1000; ++k) {
    const std::string piece = pieces[k % std::size(pieces)];
    for (size_t at = 0; at < piece.size() && count < 1000; ++count) {
      const size_t from = at;
      UI::NextCodePoint(piece, at);
      text += piece.substr(from, at - from);
    }
  }
  return text;
}

void NameFilterAgainstOneDecodingPass(benchmark::State& state) {
  const std::string paste = MixedPaste();
  constexpr int Rounds = 2000;
  double filter = 0, decode = 0;
  size_t kept = 0, counted = 0;
  for (auto _ : state) {
    // The two alternate, round by round, so the machine treats them alike.
    for (int i = 0; i < Rounds; ++i) {
      auto start = Clock::now();
      std::string name = Game::UI::Windows::CreateProfileWindow::CreateProfileWindow::FilterName(paste);
      benchmark::DoNotOptimize(name);
      kept += name.size();
      filter += std::chrono::duration<double>(Clock::now() - start).count();
      start = Clock::now();
      char32_t sum = 0;
      for (size_t at = 0; at < paste.size();) sum += UI::NextCodePoint(paste, at);
      benchmark::DoNotOptimize(sum);
      counted += sum;
      decode += std::chrono::duration<double>(Clock::now() - start).count();
    }
    state.SetIterationTime(0);
  }
  benchmark::DoNotOptimize(kept + counted);
  state.counters["code_points"] = static_cast<double>(UI::CodePointCount(paste));
  state.counters["filter_us"] = filter / Rounds * 1e6;
  state.counters["decode_us"] = decode / Rounds * 1e6;
  state.counters["ratio"] = decode > 0 ? filter / decode : 0;
}
BENCHMARK(NameFilterAgainstOneDecodingPass)->UseManualTime()->Iterations(1)->Unit(benchmark::kMicrosecond);

}  // namespace
