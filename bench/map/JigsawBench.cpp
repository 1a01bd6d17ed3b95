// A drag frame on the puzzle screen that carries a group of twelve pieces (the dragged piece moved
// with its group, then its snap check) against twelve bare position sets, in one run; the ratio is
// reported as a counter.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "tests/map/PuzzleBoardKit.h"

namespace {

using Clock = std::chrono::steady_clock;
using PuzzleTest::JigsawPart;
using PuzzleTest::BoardKit;

constexpr int Repeats = 20000;

double Median(std::vector<double> values) {
  std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
  return values[values.size() / 2];
}

void JigsawDragFrameOfTwelveAgainstBarePositionSets(benchmark::State& state) {
  BoardKit kit;
  if (!kit.Ready()) {
    state.SkipWithError("the game did not boot");
    return;
  }
  kit.FindAll(0);
  auto board = kit.MakeBoard(0);
  // Pieces 0..11 (the picture's top two rows and two of the third) hang together at their places;
  // the other three lie apart, so the dragged piece's markers toward them are all tried.
  for (int i = 0; i < 12; ++i) board[i].GetGameObject().SetPosition(BoardKit::Home(i) + Engine::Vec3{0, 0, -9});
  for (int i = 0; i < 12; ++i) {
    board[i].Group.clear();
    for (int j = 0; j < 12; ++j)
      if (j != i) board[i].Group.push_back(&board[j]);
  }
  std::vector<Engine::GameObject*> bare;
  for (int i = 0; i < 12; ++i) bare.push_back(&kit.Objects().Create("Bare"));
  JigsawPart& dragged = board[7];  // its marker down points at piece 12, which lies apart
  std::vector<double> drags, sets;
  for (auto _ : state) {
    float x = 0;
    auto start = Clock::now();
    for (int r = 0; r < Repeats; ++r) {
      x = r % 2 ? 0.01f : -0.01f;
      const Engine::Vec3 p = dragged.GetGameObject().Position();
      dragged.UpdatePosition({p.x + x, p.y, p.z});
      dragged.Check();
    }
    const double drag = std::chrono::duration<double>(Clock::now() - start).count() / Repeats;
    start = Clock::now();
    for (int r = 0; r < Repeats; ++r) {
      x = r % 2 ? 0.01f : -0.01f;
      for (Engine::GameObject* object : bare) {
        const Engine::Vec3 p = object->Position();
        object->SetPosition({p.x + x, p.y, p.z});
      }
    }
    const double set = std::chrono::duration<double>(Clock::now() - start).count() / Repeats;
    benchmark::DoNotOptimize(x);
    drags.push_back(drag);
    sets.push_back(set);
    state.SetIterationTime(drag + set);
  }
  const double drag = Median(drags), set = Median(sets);
  state.counters["drag_frame_us"] = drag * 1e6;
  state.counters["bare_sets_us"] = set * 1e6;
  state.counters["ratio"] = set > 0 ? drag / set : 0;
  state.counters["group"] = static_cast<double>(dragged.Group.size() + 1);
}
BENCHMARK(JigsawDragFrameOfTwelveAgainstBarePositionSets)->UseManualTime()->Iterations(5)->Unit(benchmark::kMicrosecond);

}  // namespace
