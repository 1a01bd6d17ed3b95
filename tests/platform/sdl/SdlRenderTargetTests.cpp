#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <optional>

#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/IRenderPass.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"
#include "platform/sdl/SdlRenderBackend.h"
#include "tests/platform/sdl/SdlFixture.h"

namespace {

struct Rgba {
  int r, g, b, a;
};
Rgba At(const Render::DecodedImage& image, int x, int y) {
  const uint8_t* p = image.Rgba.data() + (static_cast<size_t>(y) * image.Width + x) * 4;
  return {p[0], p[1], p[2], p[3]};
}
bool Near(Rgba p, Rgba q, int tolerance = 4) {
  return std::abs(p.r - q.r) <= tolerance && std::abs(p.g - q.g) <= tolerance && std::abs(p.b - q.b) <= tolerance;
}
std::string Show(Rgba p) {
  return std::to_string(p.r) + "," + std::to_string(p.g) + "," + std::to_string(p.b) + "," + std::to_string(p.a);
}

std::shared_ptr<const Render::Texture> Plain(int w, int h, Rgba c) {
  std::vector<uint8_t> rgba;
  for (int i = 0; i < w * h; ++i)
    rgba.insert(rgba.end(), {uint8_t(c.r), uint8_t(c.g), uint8_t(c.b), uint8_t(c.a)});
  return std::make_shared<const Render::Texture>(w, h, std::move(rgba));
}

// A white disc filling a size × size picture, clear around it.
std::shared_ptr<const Render::Texture> Disc(int size) {
  std::vector<uint8_t> rgba;
  float r = size / 2.0f;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      bool inside = std::hypot(x + 0.5f - r, y + 0.5f - r) < r;
      rgba.insert(rgba.end(), {255, 255, 255, uint8_t(inside ? 255 : 0)});
    }
  return std::make_shared<const Render::Texture>(size, size, std::move(rgba));
}

// Reads the screen at the end of the frame's drawing, before it is presented (an accelerated
// renderer keeps nothing readable after that).
struct CapturePass final : Render::IRenderPass {
  explicit CapturePass(Sdl::SdlRenderBackend& backend) : Backend(backend) {}
  void Draw(Render::Renderer&, Engine::ScreenSize) override {
    Shot = Backend.ReadPixels();
    if (!SavePath.empty()) Backend.SaveScreenshot(SavePath);
  }
  Sdl::SdlRenderBackend& Backend;
  std::string SavePath;
  std::optional<Render::DecodedImage> Shot;
};

}  // namespace

TEST(SdlRenderTarget, DrawsIntoATargetThatKeepsItsTopRowOnTop) {
  SdlFixture f;
  Sdl::SdlRenderBackend backend(*f.Backend, f.engine->Log());
  ASSERT_TRUE(backend.SupportsRenderTargets()) << backend.RendererName();
  Render::TextureHandle red = backend.CreateTexture(*Plain(1, 1, {230, 30, 30, 255}));
  Render::TextureHandle target = backend.CreateRenderTarget(8, 4);
  ASSERT_NE(target, 0u);

  backend.BeginFrame({640, 480}, {0.1f, 0.2f, 0.4f, 1});
  backend.SetRenderTarget(target);
  Render::QuadDraw top;
  top.Texture = red;
  top.Source = {0, 0, 1, 1};
  top.Dest = {0, 2, 8, 2};  // the upper half: y runs up inside a target too
  backend.DrawQuad(top);
  auto inside = backend.ReadPixels();
  ASSERT_TRUE(inside.has_value());
  ASSERT_EQ(inside->Width, 8);
  ASSERT_EQ(inside->Height, 4);
  EXPECT_TRUE(Near(At(*inside, 3, 0), {230, 30, 30, 255})) << Show(At(*inside, 3, 0));
  EXPECT_EQ(At(*inside, 3, 3).a, 0) << "a new target starts clear";

  backend.SetRenderTarget(0);
  Render::QuadDraw shown;
  shown.Texture = target;
  shown.Source = {0, 0, 8, 4};
  shown.Dest = {100, 100, 80, 40};
  backend.DrawQuad(shown);
  auto screen = backend.ReadPixels();
  backend.EndFrame();
  ASSERT_TRUE(screen.has_value());
  ASSERT_EQ(screen->Width, 640);
  // The drawn rect spans rows 340..380 from the top: red above, the background through the clear half.
  EXPECT_TRUE(Near(At(*screen, 140, 345), {230, 30, 30, 255})) << Show(At(*screen, 140, 345));
  EXPECT_TRUE(Near(At(*screen, 140, 375), {26, 51, 102, 255})) << Show(At(*screen, 140, 375));
  EXPECT_TRUE(Near(At(*screen, 20, 20), {26, 51, 102, 255}));
  backend.ReleaseTexture(target);
  backend.ReleaseTexture(red);
}

// A night level as the renderer draws it: the light camera draws a disc into a quarter-size mask and
// the night fill, cut by the mask, covers the ground. Needs a renderer with custom blend modes (not
// SDL's software one, the dummy driver's); GAME_TEST_VIDEODRIVER=x11 under xvfb-run shows it.
TEST(SdlRenderTarget, TheNightFillIsCutWhereTheMaskIsLit) {
  SdlFixture f;
  Sdl::SdlRenderBackend backend(*f.Backend, f.engine->Log());
  Render::Renderer renderer(*f.engine, backend);
  if (!renderer.CanMaskSprites()) GTEST_SKIP() << "the " << backend.RendererName() << " renderer has no custom blends";
  CapturePass capture(backend);
  // Saved in the build folder to be looked at.
  capture.SavePath = std::string(GAME_BINARY_DIR) + "/sdl_night.png";
  renderer.AddPass(capture, INT_MAX);
  auto& world = f.engine->GetWorld();
  constexpr int LightLayer = 8;
  // 100 pixels a unit on the 480-pixel-high window.
  auto& camera = world.Create("WorldCamera").Add<Render::Camera>();
  camera.SetOrthographicSize(2.4f);
  camera.SetCullingMask(~(1 << LightLayer));
  auto mask = Render::Texture::RenderTarget(160, 120);
  auto& lightCamera = world.Create("LightCamera").Add<Render::Camera>();
  lightCamera.SetOrthographicSize(2.4f);
  lightCamera.SetCullingMask(1 << LightLayer);
  lightCamera.SetBackgroundColor({0, 0, 0, 0});
  lightCamera.SetTargetTexture(mask);

  auto& ground = world.Create("Ground").Add<Render::SpriteRenderer>();
  ground.SetSprite(Render::Sprite::FromTexture(Plain(640, 480, {40, 200, 60, 255}), Render::Sprite::PivotCenter));
  auto& light = world.Create("Light");
  light.SetLayer(LightLayer);
  light.SetPosition({1, 0, 0});
  light.Add<Render::SpriteRenderer>().SetSprite(Render::Sprite::FromTexture(Disc(200), Render::Sprite::PivotCenter));
  auto& overlay = world.Create("Overlay").Add<Render::SpriteRenderer>();
  overlay.SetSprite(Render::Sprite::FromTexture(Plain(4, 4, {10, 12, 40, 230}), Render::Sprite::PivotCenter));
  overlay.GetGameObject().SetLocalScale({160, 120, 1});  // 6.4 × 4.8 units: the whole view
  overlay.SetSortingOrder(32767);
  overlay.SetMask(mask);

  f.Step();
  ASSERT_TRUE(capture.Shot.has_value());
  const auto& shot = *capture.Shot;
  // The disc of radius 1 around (1, 0): screen x 320..520 at mid height.
  EXPECT_TRUE(Near(At(shot, 420, 240), {40, 200, 60, 255}, 6)) << Show(At(shot, 420, 240));
  Rgba dark = At(shot, 100, 240);
  EXPECT_LT(dark.g, 60) << Show(dark);
  EXPECT_TRUE(Near(dark, {13, 30, 42, 255}, 6)) << Show(dark);
  // Outside the disc on its other side, still night.
  EXPECT_LT(At(shot, 420, 60).g, 60) << Show(At(shot, 420, 60));
  renderer.RemovePass(capture);
}
