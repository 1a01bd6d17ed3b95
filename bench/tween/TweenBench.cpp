// Per-frame cost of the tween step with many value tweens running, as in a busy level's HUD and effects.
#include <benchmark/benchmark.h>

#include "bench/common/FloatTweenSteps.h"

namespace {

void BM_StepFloatTweens(benchmark::State& state) { Bench::StepFloatTweens(state); }
BENCHMARK(BM_StepFloatTweens)->Arg(1000);

}  // namespace
