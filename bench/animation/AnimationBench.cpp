// Per-frame cost of the animators against the tween step: 1,000 workers' animators on the real worker
// controller (a third walking, a third working, a third idling), and 1,000 float tweens stepped once.
// The animators should cost at most twice a float tween per frame.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "bench/common/FloatTweenSteps.h"
#include "platform/animation/AnimationEventListener.h"
#include "platform/animation/AnimationLibrary.h"
#include "platform/animation/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/PackagedData.h"
#include "platform/core/World.h"
#include "platform/render/SpriteRenderer.h"

namespace {

constexpr float FrameSeconds = 1.0f / 60.0f;

// Answers the work clips' impact moments, counting them.
struct ImpactCounter final : Animation::AnimationEventListener {
  ImpactCounter() {
    for (const char* name : {"gath", "hit", "lopata", "topor", "molotok", "interact"})
      Handle(name, [this](const std::string&) { ++Impacts; });
  }
  int Impacts = 0;
};

void BM_FloatTweenStep(benchmark::State& state) { Bench::StepFloatTweens(state); }
BENCHMARK(BM_FloatTweenStep)->Arg(1000);

struct Workers {
  explicit Workers(size_t count) : data(GAME_SOURCE_DIR "/content"), library(data) {
    Engine::EngineConfig config;
    config.Clock = std::make_unique<Engine::FakeClock>(FrameSeconds);
    engine = std::make_unique<Engine::Engine>(std::move(config));
    auto controller = library.LoadController("Worker");
    const auto speed = Animation::Animator::StringToHash("speed");
    const auto action = Animation::Animator::StringToHash("action");
    const auto actionIndex = Animation::Animator::StringToHash("action_idx");
    for (size_t i = 0; i < count; ++i) {
      auto& object = engine->GetWorld().Create("Worker");
      object.Add<Render::SpriteRenderer>();
      object.Add<ImpactCounter>();
      auto& animator = object.Add<Animation::Animator>(engine->Time(), engine->Log());
      animator.SetController(controller);
      if (i % 3 == 0) animator.SetFloat(speed, 1);
      if (i % 3 == 1) {
        animator.SetBool(action, true);
        animator.SetFloat(actionIndex, static_cast<float>(i % 6));
      }
      animators.push_back(&animator);
    }
    // Into their states, so the measured frames are the steady ones.
    for (auto* animator : animators) animator->Evaluate(FrameSeconds);
  }
  Engine::FolderPackagedData data;
  Animation::AnimationLibrary library;
  std::unique_ptr<Engine::Engine> engine;
  std::vector<Animation::Animator*> animators;
};

void BM_AnimatorEvaluate(benchmark::State& state) {
  Workers workers(static_cast<size_t>(state.range(0)));
  for (auto _ : state) {
    for (auto* animator : workers.animators) animator->Evaluate(FrameSeconds);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_AnimatorEvaluate)->Arg(1000);

// The same animators stepped by the engine's frame (every phase, the component hook walk included),
// for comparison with the bare evaluation above.
void BM_AnimatorEngineFrame(benchmark::State& state) {
  Workers workers(static_cast<size_t>(state.range(0)));
  workers.engine->StepFrame();
  for (auto _ : state) workers.engine->StepFrame();
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_AnimatorEngineFrame)->Arg(1000);

}  // namespace
