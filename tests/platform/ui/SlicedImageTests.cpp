/*
 * Checks that a sliced image is drawn as up to nine quads, with borders at their pixel size and a
 * stretched middle, and that simple images or sprites without a border stay one quad. The drawn
 * quads are read from the back end's last frame after a Step. Two further tests cover which
 * borders a sprite accepts and how a pivot can change without moving its object.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "tests/platform/ui/UiFixture.h"

using namespace UI;
using Engine::Rect;
using Engine::Vec2;

namespace {

// A 40×30 picture whose border is 10 pixels left and right, 5 at the bottom and top.
std::shared_ptr<const Render::Sprite> Panel() {
  return std::make_shared<const Render::Sprite>(std::make_shared<const Render::Texture>(40, 30), Rect{0, 0, 40, 30},
                                                Render::Sprite::PivotLowerLeft, Render::Sprite::DefaultPixelsPerUnit,
                                                "Panel", Render::SpriteBorder{10, 5, 10, 5});
}

// Orders rects from bottom to top, then left to right, so that comparisons do not depend on the
// order in which the quads were drawn.
std::vector<Rect> Sorted(std::vector<Rect> rects) {
  std::sort(rects.begin(), rects.end(), [](const Rect& a, const Rect& b) {
    return a.y != b.y ? a.y < b.y : a.x < b.x;
  });
  return rects;
}

}  // namespace

TEST(SlicedImage, KeepsTheBorderAtItsPixelSizeAndStretchesTheMiddle) {
  struct Case {
    const char* Name;
    Vec2 Size;
    std::vector<float> Xs, Ys;  // the drawn cuts, left to right and bottom to top
  };
  // The image starts at (10, 10). At 200 wide the side borders end at 20 and begin at 200, leaving
  // 180 for the middle. At 10 wide the two borders would need 20, so each gets 5 and the middle
  // column has no width.
  const Case cases[] = {
      {"wider and taller than its picture", {200, 60}, {10, 20, 200, 210}, {10, 15, 65, 70}},
      {"narrower than its two side borders: they shrink evenly", {10, 60}, {10, 15, 15, 20}, {10, 15, 65, 70}},
  };
  for (const Case& c : cases) {
    UiFixture f;
    auto& canvas = f.AddCanvas("Canvas");
    auto& rect = f.AddElement("Bubble", canvas.GetGameObject(), {0, 0}, {0, 0}, {0, 0}, {10, 10}, c.Size);
    auto& image = rect.GetGameObject().Add<Image>();
    image.SetSprite(Panel());
    image.SetType(ImageType::Sliced);
    f.Step();
    std::vector<Rect> dests, sources;
    for (const auto& drawn : f.Backend.LastFrame()) {
      dests.push_back(drawn.Quad.Dest);
      sources.push_back(drawn.Quad.Source);
    }
    std::vector<Rect> expected;
    for (int row = 0; row < 3; ++row)
      for (int column = 0; column < 3; ++column) {
        const float w = c.Xs[column + 1] - c.Xs[column], h = c.Ys[row + 1] - c.Ys[row];
        // Empty cells are not expected as quads: the narrow case has six, not nine.
        if (w > 0 && h > 0) expected.push_back({c.Xs[column], c.Ys[row], w, h});
      }
    EXPECT_EQ(Sorted(dests), Sorted(expected)) << c.Name;
    // Below 20 wide the middle column is not drawn, so not all nine cuts of the picture appear.
    if (c.Size.x >= 20) {
      // Every cut of the picture is drawn once: the corners whole, the edges and middle between.
      const std::vector<Rect> pictureCuts{{0, 0, 10, 5},   {10, 0, 20, 5},  {30, 0, 10, 5},  {0, 5, 10, 20}, {10, 5, 20, 20},
                                          {30, 5, 10, 20}, {0, 25, 10, 5},  {10, 25, 20, 5}, {30, 25, 10, 5}};
      std::vector<Rect> flipped;  // the source may count rows from the top of the texture
      for (const Rect& s : pictureCuts) flipped.push_back({s.x, 30 - s.y - s.height, s.width, s.height});
      const auto got = Sorted(sources);
      EXPECT_TRUE(got == Sorted(pictureCuts) || got == Sorted(flipped)) << c.Name;
    }
  }
}

TEST(SlicedImage, WithoutABorderOrAsASimpleImageItIsOneQuad) {
  UiFixture f;
  auto& canvas = f.AddCanvas("Canvas");
  auto& rect = f.AddElement("Bubble", canvas.GetGameObject(), {0, 0}, {0, 0}, {0, 0}, {0, 0}, {100, 50});
  auto& image = rect.GetGameObject().Add<Image>();
  image.SetSprite(Panel());
  f.Step();
  EXPECT_EQ(f.Backend.LastFrame().size(), 1u) << "a simple image ignores the border";
  // Now the type is sliced but the sprite has no border, the other way to end up with one quad.
  image.SetType(ImageType::Sliced);
  image.SetSprite(Render::Sprite::FromTexture(std::make_shared<const Render::Texture>(40, 30), Render::Sprite::PivotCenter));
  f.Step();
  EXPECT_EQ(f.Backend.LastFrame().size(), 1u) << "a sliced image of a sprite without border";
}

TEST(SlicedImage, ASpriteRefusesABorderThatDoesNotFitItsRect) {
  auto texture = std::make_shared<const Render::Texture>(40, 30);
  // The first two are too big in sum, 25 + 20 over 40 wide and 16 + 15 over 30 high, though each
  // side alone would fit; the third is negative.
  const Render::SpriteBorder bad[] = {{25, 0, 20, 0}, {0, 16, 0, 15}, {-1, 0, 0, 0}};
  for (const auto& border : bad)
    EXPECT_THROW(Render::Sprite(texture, Rect{0, 0, 40, 30}, Render::Sprite::PivotCenter, 100, "Bad", border),
                 std::invalid_argument);
  // Borders that meet exactly in the middle, 20 + 20 = 40 and 15 + 15 = 30, are still accepted.
  const Render::Sprite good(texture, Rect{0, 0, 40, 30}, Render::Sprite::PivotCenter, 100, "Good", {20, 15, 20, 15});
  EXPECT_EQ(good.Border(), (Render::SpriteBorder{20, 15, 20, 15}));
}

TEST(RectTransformPivot, KeepingThePositionMovesTheRectAroundTheObject) {
  struct Case {
    Vec2 AnchorMin, AnchorMax, NewPivot;
  };
  const Case cases[] = {
      {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.2f, 0}},
      {{0, 0}, {1, 0.5f}, {1, 1}},  // stretched anchors: the plain setter would move the object
  };
  for (const Case& c : cases) {
    UiFixture f;
    auto& canvas = f.AddCanvas("Canvas");
    auto& rect = f.AddElement("Bubble", canvas.GetGameObject(), c.AnchorMin, c.AnchorMax, {0.5f, 0.5f}, {30, 40}, {100, 50});
    f.Step();
    const Engine::Vec3 before = rect.GetGameObject().Position();
    rect.SetPivotKeepingPosition(c.NewPivot);
    // A layout runs before the comparison, so the position has to survive it and not just the
    // setter.
    f.Step();
    EXPECT_EQ(rect.GetGameObject().Position(), before);
    EXPECT_EQ(rect.Pivot(), c.NewPivot);
    const Rect local = rect.GetRect();
    // The rect must shift around the unmoved object: in the first case a pivot of 0.2 on a width
    // of 100 puts the left edge at -20. In the second the stretched size is 900×350, so the rect
    // starts at (-900, -350).
    EXPECT_FLOAT_EQ(local.x, -c.NewPivot.x * local.width);
    EXPECT_FLOAT_EQ(local.y, -c.NewPivot.y * local.height);
  }
}
