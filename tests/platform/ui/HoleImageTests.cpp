/*
 * Checks that an image whose material uses a hole shader reaches the back end as one hole draw
 * instead of a quad, with the material's fractions of the screen turned into pixels. The fixture
 * sets up the layer and its material, the tests set values on that material and step a frame, then
 * read the recorded holes. The row test stands apart: it calls HoleSpan directly, with no screen
 * or image.
 */
#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/render/HoleDraw.h"
#include "platform/render/Material.h"
#include "platform/render/Shader.h"
#include "platform/ui/Image.h"
#include "tests/platform/ui/UiFixture.h"

namespace {

// A full-screen darkened image over an 800 × 600 headless screen, drawn with its own material.
struct HoleImage : UiFixture {
  UI::Image* Image = nullptr;
  std::shared_ptr<Render::Material> Material;

  explicit HoleImage(const char* shader) {
    auto& canvas = AddCanvas("Canvas");
    auto& rect = AddStretched("Layer", canvas.GetGameObject());
    Image = &rect.GetGameObject().Add<UI::Image>();
    Image->SetColor({0, 0, 0, 0.8f});
    // The material is installed on the image first; Own() then gives the one that the tests write
    // their values to.
    Image->Materials().SetShared(std::make_shared<Render::Material>(Render::Shader::Find(shader)));
    Material = Image->Materials().Own();
  }
};

}  // namespace

// Headless, the hole is handed to the back end with the values in screen pixels, and no quad.
TEST(HoleImage, TheHeadlessBackEndKeepsTheHoleOfEitherForm) {
  // The two shaders read the vector differently. The portal form has x and y of one centre, and
  // both centres come out equal. The other form has both x values first and then both y values:
  // 0.25 and 0.5 give (200, 300), 0.75 and 0.1 give (600, 60).
  struct Case {
    const char* shader;
    Render::ShaderVector hole;
    Engine::Vec2 centre1, centre2;
  } cases[] = {
      {Render::HoleShaders::PortalHole, {0.25f, 0.5f, 0, 0}, {200, 300}, {200, 300}},
      {Render::HoleShaders::Hole, {0.25f, 0.75f, 0.5f, 0.1f}, {200, 300}, {600, 60}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shader);
    HoleImage f(c.shader);
    f.Material->SetVector("_Hole1", c.hole);
    f.Material->SetFloat("_Width", 0.1f);
    f.Material->SetFloat("_Height", 0.125f);
    f.Step();
    const auto& holes = f.Backend.LastFrameHoles();
    ASSERT_EQ(holes.size(), 1u);
    const Render::HoleDraw& h = holes[0].Hole;
    EXPECT_FLOAT_EQ(h.Centre1.x, c.centre1.x);
    EXPECT_FLOAT_EQ(h.Centre1.y, c.centre1.y);
    EXPECT_FLOAT_EQ(h.Centre2.x, c.centre2.x);
    EXPECT_FLOAT_EQ(h.Centre2.y, c.centre2.y);
    // Width and height are radii as fractions of the screen: 0.1 × 800 = 80 and 0.125 × 600 = 75.
    EXPECT_FLOAT_EQ(h.Radii.x, 80);
    EXPECT_FLOAT_EQ(h.Radii.y, 75);
    EXPECT_FLOAT_EQ(h.Dest.width, 800);
    EXPECT_FLOAT_EQ(h.Dest.height, 600);
    EXPECT_FLOAT_EQ(h.Color.a, 0.8f);
    EXPECT_TRUE(f.Backend.LastFrame().empty()) << "the layer is not drawn as a plain quad as well";
    // The material keeps what was set.
    EXPECT_FLOAT_EQ(f.Material->GetFloat("_Width"), 0.1f);
  }
}

TEST(HoleImage, AnImageOfAnotherMaterialIsAPlainQuadAndAHiddenLayerNoHole) {
  HoleImage f(Render::HoleShaders::PortalHole);
  f.Image->SetEnabled(false);
  f.Step();
  EXPECT_TRUE(f.Backend.LastFrameHoles().empty());
  f.Image->SetEnabled(true);
  // Swapping the shared material takes effect even after Own() was called, and turns the layer
  // back into an ordinary quad.
  f.Image->Materials().SetShared(std::make_shared<Render::Material>(Render::Shader::Find("Sprites/Default")));
  f.Step();
  EXPECT_TRUE(f.Backend.LastFrameHoles().empty());
  EXPECT_EQ(f.Backend.LastFrame().size(), 1u);
}

// The clear span of a row: one ellipse, and the band swept between two centres.
TEST(HoleImage, ClearSpansOfRows) {
  // Row 300 passes through the centre, so the span is the full 400 ± 100. Row 351 is one past the
  // vertical radius of 50 and has none, and neither does an ellipse with a radius of zero.
  Render::HoleDraw one{{0, 0, 800, 600}, {0, 0, 0, 1}, {400, 300}, {400, 300}, {100, 50}};
  auto mid = Render::HoleSpan(one, 300);
  ASSERT_TRUE(mid);
  EXPECT_FLOAT_EQ(mid->first, 300);
  EXPECT_FLOAT_EQ(mid->second, 500);
  EXPECT_FALSE(Render::HoleSpan(one, 351));
  EXPECT_FALSE(Render::HoleSpan({one.Dest, one.Color, one.Centre1, one.Centre2, {0, 50}}, 300));
  // Row 120 is 20 off the centres, where an ellipse of radius 50 reaches about 46 to each side.
  // The band therefore begins left of 100 and ends right of 700, in one piece.
  Render::HoleDraw two{{0, 0, 800, 600}, {0, 0, 0, 1}, {100, 100}, {700, 100}, {50, 50}};
  auto band = Render::HoleSpan(two, 120);
  ASSERT_TRUE(band);
  EXPECT_LT(band->first, 100);
  EXPECT_GT(band->second, 700);
}
