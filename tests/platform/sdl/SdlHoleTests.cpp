/*
 * Checks the hole shaders by reading back drawn pixels: a black full-window layer must let the
 * camera's clear colour show where the shader cuts it and hide it elsewhere. Each test builds a
 * frame with one shader, writes the hole's centre and size into the material, draws, then compares
 * chosen points. Centres and half-extents are fractions of the layer with y running up, while
 * pixels are read with rows running down.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/HoleDraw.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "platform/render/Shader.h"
#include "platform/sdl/SdlFontEngine.h"
#include "platform/sdl/SdlRenderBackend.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UISystem.h"
#include "tests/platform/sdl/SdlFixture.h"

namespace {

struct Pixel {
  int r, g, b;
};
// x and y must lie inside the image, as nothing checks them here. Pixels take four bytes each, row
// after row: (160, 240) in a 640-wide image starts at byte (240 × 640 + 160) × 4 = 615040. Alpha
// is dropped.
Pixel At(const Render::DecodedImage& image, int x, int y) {
  const uint8_t* p = image.Rgba.data() + (static_cast<size_t>(y) * image.Width + x) * 4;
  return {p[0], p[1], p[2]};
}
bool Near(Pixel p, Pixel q) { return std::abs(p.r - q.r) <= 3 && std::abs(p.g - q.g) <= 3 && std::abs(p.b - q.b) <= 3; }
std::string Show(Pixel p) { return std::to_string(p.r) + "," + std::to_string(p.g) + "," + std::to_string(p.b); }

// The camera's clear colour in bytes: 0.1 × 255 = 25.5, 0.2 × 255 = 51, 0.4 × 255 = 102. Near's
// tolerance absorbs the rounding of the first.
constexpr Pixel Background{26, 51, 102};
constexpr Pixel Dark{0, 0, 0};

// A 640 × 480 window whose camera clears to blue, with a full-screen black image on an overlay
// canvas drawn with its own copy of a hole shader's material.
struct HoleFrame {
  SdlFixture f;
  Sdl::SdlRenderBackend backend{*f.Backend, f.engine->Log()};
  Render::Renderer renderer{*f.engine, backend};
  Sdl::SdlFontEngine fonts{f.engine->PackagedData(), f.engine->Log()};
  UI::UISystem ui{*f.engine, renderer, fonts};
  std::shared_ptr<Render::Material> material;

  explicit HoleFrame(const char* shader) {
    auto& world = f.engine->GetWorld();
    auto& camera = world.Create("Camera").Add<Render::Camera>();
    camera.SetOrthographicSize(2.4f);
    camera.SetBackgroundColor({0.1f, 0.2f, 0.4f, 1});
    auto& canvasObject = world.Create("Canvas");
    canvasObject.Add<UI::RectTransform>();
    canvasObject.Add<UI::Canvas>();
    auto& layer = world.Create("Layer", &canvasObject);
    // Stretched between the canvas's corners with no extra size, so fractions of the layer are
    // also fractions of the window.
    layer.Add<UI::RectTransform>().Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    auto& image = layer.Add<UI::Image>();
    image.SetColor({0, 0, 0, 1});
    image.Materials().SetShared(std::make_shared<Render::Material>(Render::Shader::Find(shader)));
    // Taken after SetShared so that it is a copy of the hole material; values set through this
    // pointer must be in place before Draw.
    material = image.Materials().Own();
  }
  // Rows counted from the top, as the read-back image has them.
  Render::DecodedImage Draw() {
    f.Step();
    auto shot = backend.ReadPixels();
    EXPECT_TRUE(shot.has_value());
    return shot ? *shot : Render::DecodedImage{};
  }
};

// A pixel to read, counted from the top, and what it should show.
struct Expected {
  int x, y;
  Pixel want;
  const char* where;
};
void ExpectPixels(const Render::DecodedImage& shot, std::initializer_list<Expected> cases) {
  for (const Expected& c : cases)
    EXPECT_TRUE(Near(At(shot, c.x, c.y), c.want)) << c.where << ": " << Show(At(shot, c.x, c.y));
}

}  // namespace

TEST(SdlHole, OneCentreLeavesAnEllipseClearAndTheRestDark) {
  HoleFrame frame(Render::HoleShaders::PortalHole);
  // Centred at screen (160, 240) bottom-up; half-extents 64 × 96 pixels.
  frame.material->SetVector("_Hole1", {0.25f, 0.5f, 0, 0});
  frame.material->SetFloat("_Width", 0.1f);
  frame.material->SetFloat("_Height", 0.2f);
  auto shot = frame.Draw();
  ASSERT_EQ(shot.Width, 640);
  // The diagonal point tells an ellipse from a box: (55 / 64)² + (80 / 96)² is about 1.43, more
  // than 1, though 55 and 80 are each within the half-extents.
  ExpectPixels(shot, {
      {160, 240, Background, "the centre"},
      {160 + 60, 240, Background, "just inside the right end"},
      {160 + 70, 240, Dark, "just outside the right end"},
      {160, 240 - 90, Background, "just inside the top"},
      {160, 240 - 100, Dark, "just outside the top"},
      {160 + 55, 240 - 80, Dark, "outside by the diagonal, inside the box"},
      {480, 240, Dark, "the other half of the screen"},
      {5, 5, Dark, "a corner"},
  });
}

TEST(SdlHole, TwoCentresAreClearWithTheBandBetweenThem) {
  HoleFrame frame(Render::HoleShaders::Hole);
  // Centres at (128, 240) and (512, 336) bottom-up: rows 240 and 144 from the top.
  frame.material->SetVector("_Hole1", {0.2f, 0.8f, 0.5f, 0.7f});
  frame.material->SetFloat("_Width", 0.05f);   // 32 pixels
  frame.material->SetFloat("_Height", 0.05f);  // 24 pixels
  auto shot = frame.Draw();
  // The point (128, 144) is a corner of the rectangle spanned by the two centres, so clearing that
  // whole rectangle instead of the slanted band would fail.
  ExpectPixels(shot, {
      {128, 240, Background, "the first centre"},
      {512, 144, Background, "the second centre"},
      {320, 192, Background, "half way along the band"},
      {320, 192 - 40, Dark, "above the band"},
      {320, 192 + 40, Dark, "below the band"},
      {128, 144, Dark, "level with the second centre, under the first"},
      {600, 400, Dark, "far off"},
  });
}

TEST(SdlHole, ASizeOfNothingDarkensTheWholeLayer) {
  HoleFrame frame(Render::HoleShaders::PortalHole);
  frame.material->SetVector("_Hole1", {0.5f, 0.5f, 0, 0});
  // One zero extent is enough to close the hole, even with a height of 0.3. The pixel read below
  // is the exact centre.
  frame.material->SetFloat("_Width", 0);
  frame.material->SetFloat("_Height", 0.3f);
  auto shot = frame.Draw();
  EXPECT_TRUE(Near(At(shot, 320, 240), Dark)) << Show(At(shot, 320, 240));
}
