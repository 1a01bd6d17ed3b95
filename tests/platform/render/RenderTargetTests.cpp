/*
 * Runs whole frames against a backend that records draws, and checks how cameras, render targets,
 * masked sprites and passes end up in that record. A test sets up cameras and sprites, calls Step,
 * then reads LastFrame, where the order of the entries is the order of drawing and target 0 is the
 * screen. Cameras that draw into a texture come first, then the composition of masked sprites,
 * then the screen, since each stage uses what the one before it drew. The fixture gives the tests
 * a common scale, so the expected rectangles can be worked out by hand.
 */
#include <gtest/gtest.h>

#include <climits>

#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/IRenderPass.h"
#include "platform/render/NullRenderBackend.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpriteRenderer.h"
#include "tests/platform/core/EngineFixture.h"

using namespace Render;
using Engine::Rect;

namespace {

constexpr int LightLayer = 8;

// A 1280×720 headless engine with a screen camera of size 3.6 (100 pixels a unit) at the origin.
struct TargetFixture : EngineFixture {
  // Declared before the renderer, which is built with a reference to it: members are built in this
  // order and destroyed in reverse, so the backend outlives the renderer.
  NullRenderBackend Backend;
  Renderer TheRenderer{*engine, Backend};
  Camera* Screen;

  TargetFixture() { Screen = &MakeCamera("Camera"); }
  Camera& MakeCamera(const std::string& name) {
    auto& camera = World().Create(name).Add<Camera>();
    // The size is half the visible height: 7.2 units over 720 pixels make 100 pixels a unit, and
    // over the 180 pixels of a quarter-size target 25.
    camera.SetOrthographicSize(3.6f);
    return camera;
  }
  // The 100×100 picture covers one unit with its middle on the object's position, so at the origin
  // it fills (590, 310, 100, 100) on the screen.
  SpriteRenderer& AddSprite(const std::string& name, int layer, Engine::Vec3 at = {}) {
    auto& object = World().Create(name);
    object.SetPosition(at);
    object.SetLayer(layer);
    auto& r = object.Add<SpriteRenderer>();
    r.SetSprite(Sprite::FromTexture(std::make_shared<const Texture>(100, 100), Sprite::PivotCenter));
    return r;
  }
  // The light camera of a night level: the light layer only, into a quarter-size target.
  Camera& LightCamera(std::shared_ptr<const Texture> target) {
    auto& camera = MakeCamera("LightCamera");
    camera.SetCullingMask(1 << LightLayer);
    camera.SetBackgroundColor({0, 0, 0, 0});
    camera.SetTargetTexture(std::move(target));
    return camera;
  }
  // Finds the first draw into the target, skipping clears, or gives null if there is none. The
  // result points at the record itself, so use it before the next Step.
  const NullRenderBackend::RecordedDraw* FirstInto(TextureHandle target) const {
    for (const auto& d : Backend.LastFrame())
      if (d.Target == target && d.Kind != NullRenderBackend::DrawKind::Clear) return &d;
    return nullptr;
  }
};

// Draws a single white quad whose alpha serves as the pass's label, so the recorded tints tell
// which pass drew when.
struct TintPass final : IRenderPass {
  explicit TintPass(float alpha) : Alpha(alpha) {}
  void Draw(Renderer& renderer, Engine::ScreenSize) override {
    QuadDraw quad;
    quad.Texture = renderer.WhiteTexture();
    quad.Tint = {1, 1, 1, Alpha};
    renderer.Backend().DrawQuad(quad);
  }
  float Alpha;
};

}  // namespace

TEST(RenderTexture, HasASizeButNoPixels) {
  auto target = Texture::RenderTarget(320, 180);
  EXPECT_TRUE(target->IsRenderTarget());
  EXPECT_EQ(target->Width(), 320);
  EXPECT_EQ(target->Height(), 180);
  EXPECT_TRUE(target->Pixels().empty());
  EXPECT_FALSE(Texture(2, 2).IsRenderTarget());
  EXPECT_THROW(Texture::RenderTarget(0, 180), std::invalid_argument);
}

// The first camera is the main one unless it is disabled or has a target texture, be it a render
// target or a plain texture; then the second takes over. Each case builds its own world, so no
// camera is left from the case before.
TEST(Camera, OneDrawingIntoATextureIsNeverTheMainCamera) {
  struct Case {
    const char* Name;
    std::shared_ptr<const Texture> Target;
    bool Enabled;
    bool IsMain;
  };
  const Case cases[] = {
      {"plain", nullptr, true, true},
      {"render target", Texture::RenderTarget(4, 4), true, false},
      {"plain texture", std::make_shared<const Texture>(4, 4), true, false},
      {"disabled", nullptr, false, false},
  };
  for (const auto& c : cases) {
    EngineFixture f;
    auto& first = f.World().Create("First").Add<Camera>();
    first.SetTargetTexture(c.Target);
    first.SetEnabled(c.Enabled);
    auto& second = f.World().Create("Second").Add<Camera>();
    EXPECT_EQ(Camera::Main(f.World()), c.IsMain ? &first : &second) << c.Name;
  }
}

// A layer is a bit of the mask, and only layers 0 to 31 have one. Layer 40 would wrap to bit 8 and
// layer -1 to bit 31 if the shift were taken modulo 32, so both must be refused by a mask holding
// just that bit. Everything still sees layer 40, and INT_MIN, which has bit 31 alone, sees layer
// 31 although it is negative.
TEST(Camera, TheCullingMaskSaysWhichLayersItSees) {
  struct Case {
    int Mask;
    int Layer;
    bool Sees;
  };
  const Case cases[] = {
      {Camera::Everything, 0, true}, {Camera::Everything, 31, true}, {Camera::Everything, 40, true},
      {1 << 8, 8, true},             {1 << 8, 0, false},             {1 << 8, 40, false},
      {~(1 << 8), 8, false},         {~(1 << 8), 9, true},           {0, 0, false},
      {INT_MIN, 31, true},           {INT_MIN, -1, false},
  };
  Engine::Engine engine;
  auto& camera = engine.GetWorld().Create("Camera").Add<Camera>();
  EXPECT_EQ(camera.CullingMask(), Camera::Everything);
  for (const auto& c : cases) {
    camera.SetCullingMask(c.Mask);
    EXPECT_EQ(camera.Sees(c.Layer), c.Sees) << "mask " << c.Mask << ", layer " << c.Layer;
  }
}

TEST(Renderer, ATargetCameraDrawsItsLayersIntoItsTextureBeforeTheScreen) {
  TargetFixture f;
  f.Screen->SetCullingMask(~(1 << LightLayer));
  auto mask = Texture::RenderTarget(320, 180);
  f.LightCamera(mask);
  f.AddSprite("Light", LightLayer, {1, 0, 0});
  f.AddSprite("Ground", 0);
  f.Step();

  const auto& frame = f.Backend.LastFrame();
  // The clear of the target, the light and the ground. The light camera was created after the
  // screen camera, yet its draws come first.
  ASSERT_EQ(frame.size(), 3u);
  TextureHandle target = frame[0].Target;
  ASSERT_TRUE(f.Backend.IsRenderTarget(target));
  EXPECT_EQ(f.Backend.TextureSize(target), (Engine::Vec2{320, 180}));
  // Cleared with the camera's background, then the light at 25 pixels a unit in the target.
  EXPECT_EQ(frame[0].Kind, NullRenderBackend::DrawKind::Clear);
  EXPECT_EQ(frame[0].ClearColor, (Engine::Color{0, 0, 0, 0}));
  EXPECT_EQ(frame[1].Target, target);
  // The middle of the target is (160, 90). One unit to the right is 185, and half of the 25-pixel
  // square taken off gives 172.5 and 77.5.
  EXPECT_EQ(frame[1].Quad.Dest, (Rect{172.5f, 77.5f, 25, 25}));
  // The screen sees only the ground.
  EXPECT_EQ(frame[2].Target, 0u);
  EXPECT_EQ(frame[2].Quad.Dest, (Rect{590, 310, 100, 100}));
}

TEST(Renderer, AMaskedSpriteIsComposedOffScreenAfterTheTargetCamerasAndDrawnCut) {
  TargetFixture f;
  auto mask = Texture::RenderTarget(320, 180);
  f.LightCamera(mask);
  f.AddSprite("Light", LightLayer);
  auto night = std::make_shared<const Texture>(2, 2);
  auto& overlay = f.AddSprite("Overlay", 0);
  overlay.SetSprite(Sprite::FromTexture(night, Sprite::PivotCenter));
  overlay.SetMask(mask);
  overlay.SetColor({1, 1, 1, 0.5f});
  ASSERT_TRUE(f.TheRenderer.CanMaskSprites());
  f.Step();

  const auto& frame = f.Backend.LastFrame();
  TextureHandle maskHandle = frame.at(0).Target;
  // The light is the first thing drawn into the mask after its clear, since the overlay's layer is
  // not one the light camera sees.
  const auto* erase = f.FirstInto(maskHandle);
  ASSERT_NE(erase, nullptr);
  // Into the mask first (clear and light), then the composition: clear, the picture as it is, the
  // mask erasing its alpha; then the screen.
  ASSERT_GE(frame.size(), 6u);
  TextureHandle composed = frame[2].Target;
  ASSERT_TRUE(f.Backend.IsRenderTarget(composed));
  EXPECT_NE(composed, maskHandle);
  // The composition has the size of the mask, not that of the 2×2 picture, which is stretched over
  // all of it.
  EXPECT_EQ(f.Backend.TextureSize(composed), (Engine::Vec2{320, 180}));
  EXPECT_EQ(frame[2].Kind, NullRenderBackend::DrawKind::Clear);
  EXPECT_EQ(frame[2].ClearColor, (Engine::Color{0, 0, 0, 0}));
  EXPECT_EQ(frame[3].Target, composed);
  EXPECT_EQ(frame[3].Quad.Blend, BlendMode::Opaque);
  EXPECT_EQ(frame[3].Quad.Source, (Rect{0, 0, 2, 2}));
  EXPECT_EQ(frame[3].Quad.Dest, (Rect{0, 0, 320, 180}));
  EXPECT_EQ(frame[4].Target, composed);
  EXPECT_EQ(frame[4].Quad.Blend, BlendMode::EraseAlpha);
  EXPECT_EQ(frame[4].Quad.Texture, maskHandle);
  EXPECT_EQ(frame[4].Quad.Dest, (Rect{0, 0, 320, 180}));
  // On the screen the overlay shows the composed picture in its own place, with its own tint.
  auto screen = f.Backend.LastFrameInto(0);
  ASSERT_FALSE(screen.empty());
  const auto& drawn = screen.back().Quad;
  EXPECT_EQ(drawn.Texture, composed);
  EXPECT_EQ(drawn.Source, (Rect{0, 0, 320, 180}));
  // Two pixels square around the middle of the screen, (640, 360): the larger composed picture
  // does not change the sprite's size.
  EXPECT_EQ(drawn.Dest, (Rect{639, 359, 2, 2}));
  EXPECT_FLOAT_EQ(drawn.Tint.a, 0.5f);
  EXPECT_EQ(drawn.Blend, BlendMode::Alpha);
}

TEST(Renderer, WithoutTargetsOrTheErasingBlendAMaskedSpriteDrawsWhole) {
  // One round has the erasing blend without render targets, the other has targets without the
  // blend: lacking either is enough to turn masking off. Support changes after the renderer was
  // built, so an answer remembered from then would be wrong.
  for (bool targets : {false, true}) {
    TargetFixture f;
    f.Backend.SetSupportsRenderTargets(targets);
    f.Backend.SetSupportsEraseAlpha(!targets);
    auto& overlay = f.AddSprite("Overlay", 0);
    overlay.SetMask(std::make_shared<const Texture>(4, 4));
    EXPECT_FALSE(f.TheRenderer.CanMaskSprites());
    f.Step();
    const auto& frame = f.Backend.LastFrame();
    ASSERT_EQ(frame.size(), 1u) << "targets " << targets;
    EXPECT_EQ(frame[0].Target, 0u);
    EXPECT_FALSE(f.Backend.IsRenderTarget(frame[0].Quad.Texture));
    EXPECT_EQ(f.Backend.TextureSize(frame[0].Quad.Texture), (Engine::Vec2{100, 100}));
  }
}

TEST(Renderer, RenderTargetsAreReleasedWithTheirLastUser) {
  TargetFixture f;
  auto mask = Texture::RenderTarget(64, 32);
  auto& camera = f.LightCamera(mask);
  auto& overlay = f.AddSprite("Overlay", 0);
  overlay.SetMask(mask);
  f.Step();
  // The sprite's picture, the mask and the composition.
  EXPECT_EQ(f.Backend.LiveTextureCount(), 3);
  // The composition goes with the sprite's mask; the mask texture stays, because the camera still
  // draws into it.
  overlay.SetMask(nullptr);
  f.Step();
  EXPECT_EQ(f.Backend.LiveTextureCount(), 2);
  camera.SetTargetTexture(nullptr);
  // The test's own pointer is a user too, so it has to let go along with the camera before the
  // target can be released.
  mask.reset();
  f.Step();
  EXPECT_EQ(f.Backend.LiveTextureCount(), 1);
}

TEST(Renderer, PassesDrawByTheirOrderThenAsAdded) {
  TargetFixture f;
  TintPass top(0.1f), first(0.2f), second(0.3f), early(0.4f);
  // INT_MAX draws last although it was added first, and -5 draws first although it was added last.
  // The two passes with the default order keep the order in which they were added.
  f.TheRenderer.AddPass(top, INT_MAX);
  f.TheRenderer.AddPass(first);
  f.TheRenderer.AddPass(second);
  f.TheRenderer.AddPass(early, -5);
  f.Step();
  std::vector<float> alphas;
  for (const auto& d : f.Backend.LastFrame()) alphas.push_back(d.Quad.Tint.a);
  EXPECT_EQ(alphas, (std::vector<float>{0.4f, 0.2f, 0.3f, 0.1f}));
  f.TheRenderer.RemovePass(first);
  f.TheRenderer.RemovePass(top);
  f.Step();
  alphas.clear();
  for (const auto& d : f.Backend.LastFrame()) alphas.push_back(d.Quad.Tint.a);
  EXPECT_EQ(alphas, (std::vector<float>{0.4f, 0.3f}));
  // The passes are locals declared after the fixture and are destroyed before it, so they are
  // taken out of the renderer while they still exist.
  f.TheRenderer.RemovePass(second);
  f.TheRenderer.RemovePass(early);
}
