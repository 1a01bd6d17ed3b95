#pragma once
// The float-tween step that the tween and animation benchmarks both measure, and the engine-free
// frame clock that drives it.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/tween/TweenShortcuts.h"
#include "platform/tween/TweenSystem.h"

namespace Bench {

// A frame clock that moves 1/60 s per step, without an engine.
class StepTime final : public Engine::ITime {
 public:
  float DeltaTime() const override { return Delta; }
  float UnscaledDeltaTime() const override { return Delta; }
  double RealtimeSinceStartup() const override { return static_cast<double>(Frame) * Delta; }
  int64_t FrameCount() const override { return Frame; }
  float TimeScale() const override { return 1; }

  static constexpr float Delta = 1.0f / 60.0f;
  int64_t Frame = 0;
};

// `state.range(0)` float tweens stepped once a frame.
inline void StepFloatTweens(benchmark::State& state) {
  const auto count = static_cast<std::size_t>(state.range(0));
  Tween::TweenSystem tweens(Engine::NullLog());
  std::vector<float> values(count, 0.0f);
  for (std::size_t i = 0; i < count; ++i) {
    float* value = &values[i];
    // Endless yoyo loops never finish, so every iteration steps the same number of tweens.
    Tween::ToFloat(tweens, {}, [value] { return *value; }, [value](float v) { *value = v; }, 1.0f,
                   0.5f + 0.001f * static_cast<float>(i))
        .SetLoops(-1, Tween::LoopType::Yoyo);
  }
  StepTime time;
  for (auto _ : state) {
    ++time.Frame;
    tweens.Step(time);
    benchmark::DoNotOptimize(values.data());
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(count));
}

}  // namespace Bench
