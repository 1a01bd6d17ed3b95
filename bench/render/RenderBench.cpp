// The renderer's cost per sprite over the null back end: a level's worth of sprites standing still,
// drifting, and drifting while their shader parameters change every frame (a level full of glints),
// beside the same frame with nothing to draw.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/PackagedData.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/NullRenderBackend.h"
#include "platform/render/Renderer.h"
#include "platform/render/Shader.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"

namespace {

// Still adds no Mover at all, so those sprites have no Update of this kind to pay for; the other
// two differ only in whether the Mover also writes parameters.
enum class Motion { Still, Drift, DriftAndGlint };

// Moves its object a little every frame and, when told, writes a glint's three parameters into
// its renderer's overrides, as the object animator does at every tween step.
struct Mover final : Engine::Component {
  // Must be set before the first frame when Glints is on, since Update dereferences it without a
  // check.
  Render::SpriteRenderer* Renderer = nullptr;
  Render::PropertyBlock Block;
  bool Glints = false;
  // Climbs by 0.01 a frame and wraps to 0 once past 2, so one cycle takes about 200 frames.
  float Phase = 0;
  void Update() override {
    Phase += 0.01f;
    if (Phase > 2) Phase = 0;
    auto& o = GetGameObject();
    Engine::Vec3 p = o.LocalPosition();
    // Up for the first half of the cycle and down for the second, about 0.1 units each way, so a
    // long run does not carry the sprites away from their grid.
    o.SetLocalPosition({p.x, p.y + (Phase > 1 ? -0.001f : 0.001f), p.z});
    if (!Glints) return;
    // The ids are worked out at compile time, so no name is looked up during the measured frames.
    static constexpr int32_t U = Render::PropertyToId("_HighlightU");
    static constexpr int32_t V = Render::PropertyToId("_HighlightV");
    static constexpr int32_t Visibility = Render::PropertyToId("_HighlightVisibility");
    // At Phase 0.5 this gives U -0.1, V 0 and visibility 0.25; the values differ from one frame to
    // the next, so each frame brings new parameters.
    Block.SetFloat(U, -0.2f * Phase);
    Block.SetFloat(V, 0.5f - Phase);
    Block.SetFloat(Visibility, Phase * 0.5f);
    Renderer->SetPropertyBlock(Block);
  }
};

// Draw is declared last and so destroyed first, while the engine and the back end it was built on
// still exist.
struct SpriteLevel {
  std::unique_ptr<Engine::Engine> Game;
  Render::NullRenderBackend Backend{Engine::ScreenSize{1280, 720}};
  std::unique_ptr<Render::Renderer> Draw;

  // With draw false the renderer is never created and the rest of the scene is the same, which is
  // what makes the paired runs comparable.
  SpriteLevel(int count, Motion motion, bool draw) {
    Engine::EngineConfig config;
    config.Clock = std::make_unique<Engine::FakeClock>(1.0 / 60);
    config.PackagedData = std::make_unique<Engine::MemoryPackagedData>();
    Game = std::make_unique<Engine::Engine>(std::move(config));
    if (draw) Draw = std::make_unique<Render::Renderer>(*Game, Backend);
    auto& world = Game->GetWorld();
    world.Create("Main Camera").Add<Render::Camera>();
    auto sprite = Render::Sprite::FromTexture(std::make_shared<const Render::Texture>(64, 64), Render::Sprite::PivotCenter);
    auto material = std::make_shared<Render::Material>(Render::Shader::Find(Render::Shader::InteractableName));
    for (int i = 0; i < count; ++i) {
      auto& o = world.Create("Prop" + std::to_string(i));
      // A grid of 25 columns and 20 rows, 0.4 apart, with seven depths. Sprite 530 is in column 5
      // and row 21 % 20 = 1, so it stands at (-3, -3.6, 5). Past 500 sprites the cells repeat:
      // 2000 sprites put four in each.
      o.SetLocalPosition({static_cast<float>(i % 25) * 0.4f - 5, static_cast<float>(i / 25 % 20) * 0.4f - 4,
                          static_cast<float>(i % 7)});
      auto& r = o.Add<Render::SpriteRenderer>();
      r.SetSprite(sprite);
      // Consecutive sprites get different sorting orders, so creation order is not already the
      // sorted order.
      r.SetSortingOrder(i % 3);
      r.Materials().SetShared(material);
      if (motion != Motion::Still) {
        auto& mover = o.Add<Mover>();
        mover.Renderer = &r;
        mover.Glints = motion == Motion::DriftAndGlint;
      }
    }
    // Three frames run before any timing, so the work of the first frames stays out of the result.
    for (int i = 0; i < 3; ++i) Game->StepFrame();
  }
};

// The level is built before the loop and is not timed. Counting every sprite as an item turns the
// rate into sprites per second: 1000 frames of 500 sprites are 500000 items.
void Frame(benchmark::State& state, Motion motion, bool draw) {
  const int count = static_cast<int>(state.range(0));
  SpriteLevel level(count, motion, draw);
  for (auto _ : state) level.Game->StepFrame();
  state.SetItemsProcessed(state.iterations() * count);
}

void BM_SpritesStill(benchmark::State& state) { Frame(state, Motion::Still, true); }
void BM_SpritesDrifting(benchmark::State& state) { Frame(state, Motion::Drift, true); }
void BM_SpritesDriftingAndGlinting(benchmark::State& state) { Frame(state, Motion::DriftAndGlint, true); }
// The same frames without a renderer: what the drawing adds is the difference.
void BM_SpritesStillNoDrawing(benchmark::State& state) { Frame(state, Motion::Still, false); }
void BM_SpritesDriftingNoDrawing(benchmark::State& state) { Frame(state, Motion::Drift, false); }
void BM_SpritesDriftingAndGlintingNoDrawing(benchmark::State& state) { Frame(state, Motion::DriftAndGlint, false); }

BENCHMARK(BM_SpritesStill)->Arg(500)->Arg(2000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SpritesStillNoDrawing)->Arg(500)->Arg(2000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SpritesDrifting)->Arg(500)->Arg(2000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SpritesDriftingNoDrawing)->Arg(500)->Arg(2000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SpritesDriftingAndGlinting)->Arg(500)->Arg(2000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SpritesDriftingAndGlintingNoDrawing)->Arg(500)->Arg(2000)->Unit(benchmark::kMicrosecond);

}  // namespace
