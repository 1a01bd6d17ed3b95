/*
 * Plays particle systems under an orthographic camera, steps the engine and inspects the quads
 * that reach a null backend. The fixture turns world units into round pixel numbers, so the
 * expected rectangles can be worked out by hand. Both tests need Play and then a step before there
 * is anything to look at, since particles are born and drawn during the step. The second test
 * looks at the renderer component found on the emitter's object: its bounds and its enabled
 * switch.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/particles/ParticleRenderPass.h"
#include "platform/particles/ParticleSystemRenderer.h"
#include "platform/render/Camera.h"
#include "platform/render/NullRenderBackend.h"
#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"
#include "tests/platform/core/ScriptedFloatRandom.h"
#include "tests/platform/particles/ParticleFixture.h"

namespace {
// 1280×720 through a camera of size 3.6 at the origin: 100 pixels a unit, the origin at (640, 360).
struct DrawFixture : ParticleFixture {
  // Members are built in the order they are declared: the renderer is constructed from the backend
  // and the pass from the renderer, so the three must stay in this order.
  Render::NullRenderBackend Backend;
  Render::Renderer TheRenderer{*engine, Backend};
  Particles::ParticleRenderPass Pass{TheRenderer};
  DrawFixture() { World().Create("Camera").Add<Render::Camera>().SetOrthographicSize(3.6f); }

  // A burst of still particles of size 0.5 that live a second.
  Particles::ParticleSystem& Still(Engine::Vec3 at, int count, Engine::IRandom& random) {
    // Rate 0 leaves the burst at time 0 as the only source of particles, so the count is exactly
    // the one asked for.
    Particles::EmitterSettings s = Steady(0, 1);
    s.Bursts = {{0, count}};
    s.Speed = {0, 0};
    s.Size = {0.5f, 0.5f};
    s.StartColor = {1, 0, 0, 1};
    s.EndColor = {1, 0, 0, 1};
    auto& system = Emitter("fx", s, random);
    system.GetGameObject().SetPosition(at);
    return system;
  }
  std::vector<Render::QuadDraw> Quads() {
    std::vector<Render::QuadDraw> out;
    // The frame can hold other kinds of draw, so the quads are picked out by kind and keep their
    // drawing order.
    for (const auto& d : Backend.LastFrame())
      if (d.Kind == Render::NullRenderBackend::DrawKind::Quad) out.push_back(d.Quad);
    return out;
  }
};
}  // namespace

TEST(ParticleRenderPass, EachLiveParticleIsATintedSquareOfItsSizeAfterTheWorldSprites) {
  DrawFixture f;
  ScriptedFloatRandom random;
  auto& sprite = f.World().Create("house").Add<Render::SpriteRenderer>();
  sprite.SetSprite(Render::Sprite::FromTexture(std::make_shared<const Render::Texture>(10, 10), {0.5f, 0.5f}));
  auto& plain = f.Still({1, 0, 0}, 2, random);
  auto& textured = f.Still({0, -1, 0}, 1, random);
  textured.SetSprite(Render::Sprite::FromTexture(std::make_shared<const Render::Texture>(16, 8), {0.5f, 0.5f}));
  plain.Play();
  textured.Play();
  // One step both gives birth to the burst and draws it, so the frame read below already shows the
  // particles.
  f.Step();

  auto quads = f.Quads();
  ASSERT_EQ(quads.size(), 4u);
  EXPECT_EQ(quads[0].Tint, Engine::Color::White()) << "the house first";
  for (size_t i = 1; i < 3; ++i) {
    // The emitter at x 1 lands on pixel (740, 360). A size of 0.5 is 50 pixels, and half of that
    // taken off both ways gives the corner (715, 335).
    EXPECT_EQ(quads[i].Dest, (Engine::Rect{715, 335, 50, 50}));
    EXPECT_EQ(quads[i].Tint, (Engine::Color{1, 0, 0, 1}));
    EXPECT_EQ(quads[i].Source, (Engine::Rect{0, 0, 1, 1})) << "a plain square";
  }
  // Screen y grows with world y here: y -1 gives 360 - 100 = 260, less 25 is 235. The 16×8 sprite
  // is stretched onto a square, as the particle's size alone sets the quad.
  EXPECT_EQ(quads[3].Dest, (Engine::Rect{615, 235, 50, 50}));
  EXPECT_EQ(quads[3].Source, (Engine::Rect{0, 0, 16, 8})) << "the whole sprite";
  EXPECT_EQ(f.Backend.TextureSize(quads[3].Texture), (Engine::Vec2{16, 8}));

  // Nothing for a cleared system or one whose object is off.
  plain.Clear();
  // Only the object is switched off. Its particle is not cleared, so the missing quad comes from
  // the inactive object.
  textured.GetGameObject().SetActive(false);
  f.Step();
  // The one quad left is the house. The cleared system is still playing, but its burst is behind
  // it and its rate is 0.
  EXPECT_EQ(f.Quads().size(), 1u);
}

TEST(ParticleSystemRenderer, ASystemGetsOneThatCoversItsParticlesAndSwitchesTheirDrawing) {
  DrawFixture f;
  ScriptedFloatRandom random;
  auto& system = f.Still({1, 2, 0}, 2, random);
  system.Play();
  f.Step();
  auto* renderer = system.GetGameObject().Get<Particles::ParticleSystemRenderer>();
  ASSERT_NE(renderer, nullptr);
  EXPECT_EQ(renderer->Type(), Render::RendererType::ParticleSystem);
  // Still particles of size 0.5 at the emitter.
  EXPECT_EQ(renderer->WorldBounds(), (Engine::Rect{0.75f, 1.75f, 0.5f, 0.5f}));
  ASSERT_EQ(f.Quads().size(), 2u);
  // Disabling the renderer stops the drawing alone. The system itself goes on stepping, as the
  // count of 2 below shows.
  renderer->SetEnabled(false);
  f.Step();
  EXPECT_TRUE(f.Quads().empty());
  EXPECT_EQ(system.ParticleCount(), 2) << "still simulated";
  system.Clear();
  // With no particles the bounds shrink to an empty rectangle at the emitter's position and do not
  // keep the last area covered.
  EXPECT_EQ(renderer->WorldBounds(), (Engine::Rect{1, 2, 0, 0}));
}
