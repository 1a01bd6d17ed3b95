// One tween step of an object glint on 500 renderers, beside one step of 500 plain float tweens:
// the glint writes three shader parameters through each renderer's property block, and should stay
// within twice the plain tweens' cost.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "objects/MaterialAnimator/MaterialAnimator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/render/Material.h"
#include "platform/render/Shader.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"
#include "platform/tween/TweenShortcuts.h"
#include "platform/tween/TweenSystem.h"
#include "tests/platform/core/EngineFixture.h"

namespace {

constexpr int RendererCount = 500;

// A clock so slow that a one-second glint outlasts every iteration of the benchmark.
class CrawlTime final : public Engine::ITime {
 public:
  float DeltaTime() const override { return Delta; }
  float UnscaledDeltaTime() const override { return Delta; }
  double RealtimeSinceStartup() const override { return static_cast<double>(Frame) * Delta; }
  int64_t FrameCount() const override { return Frame; }
  float TimeScale() const override { return 1; }

  static constexpr float Delta = 1e-7f;
  int64_t Frame = 0;
};

// A component holding one float, as a plain tween's target.
struct Dial final : Engine::Component {
  float Value = 0;
};

void BM_GlintStep(benchmark::State& state) {
  EngineFixture fixture;
  Tween::TweenSystem tweens(Engine::NullLog());
  auto texture = std::make_shared<const Render::Texture>(64, 64);
  auto sprite = Render::Sprite::FromTexture(texture, Render::Sprite::PivotCenter);
  auto material = std::make_shared<Render::Material>(Render::Shader::Find(Render::Shader::InteractableName));
  std::vector<Render::RendererComponent*> renderers;
  for (int i = 0; i < RendererCount; ++i) {
    auto& object = fixture.World().Create("Glinting");
    object.SetPosition({static_cast<float>(i % 25), static_cast<float>(i / 25), 0});
    auto& renderer = object.Add<Render::SpriteRenderer>();
    renderer.SetSprite(sprite);
    renderer.Materials().SetShared(material);
    renderers.push_back(&renderer);
  }
  Game::Entities::Interactable::MaterialAnimator animator(renderers, tweens, Engine::NullLog());
  animator.PunchHighlight();
  CrawlTime time;
  tweens.Step(time);  // the first step reads the start values
  for (auto _ : state) {
    ++time.Frame;
    tweens.Step(time);
  }
  state.SetItemsProcessed(state.iterations() * RendererCount);
}
BENCHMARK(BM_GlintStep);

void BM_PlainFloatTweenStep(benchmark::State& state) {
  EngineFixture fixture;
  Tween::TweenSystem tweens(Engine::NullLog());
  for (int i = 0; i < RendererCount; ++i) {
    auto& dial = fixture.World().Create("Dial").Add<Dial>();
    Tween::ToFloat(
        tweens, dial, [](const Dial& d) { return d.Value; }, [](Dial& d, float v) { d.Value = v; }, 1.0f, 1.0f);
  }
  CrawlTime time;
  tweens.Step(time);
  for (auto _ : state) {
    ++time.Frame;
    tweens.Step(time);
  }
  state.SetItemsProcessed(state.iterations() * RendererCount);
}
BENCHMARK(BM_PlainFloatTweenStep);

}  // namespace
