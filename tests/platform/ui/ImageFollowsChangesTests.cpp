// An image draws the quad it drew the frame before while nothing it is drawn from changed; every
// change to it, its element, its parents, its group or the screen must still show in the next frame.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>

#include "platform/core/World.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "tests/platform/render/FakeImageDecoder.h"
#include "tests/platform/ui/UiFixture.h"

using namespace UI;
using Engine::Rect;

// The cases form one continuous story: each starts from the state the previous one left, so
// inserting, removing or reordering a case changes the numbers expected further down.
TEST(ImageFollowsChanges, EveryChangeToWhatAnImageIsDrawnFromShowsInTheNextFrame) {
  UiFixture f;
  FakeImageDecoder decoder;
  auto& canvas = f.AddCanvas("Canvas");
  // A 400×300 panel in the middle of the 800×600 screen, and a 50×40 icon 10, 20 from its
  // lower-left corner.
  auto& panel = f.AddElement("Panel", canvas.GetGameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {400, 300});
  auto& icon = f.AddElement("Icon", panel.GetGameObject(), {0, 0}, {0, 0}, {0, 0}, {10, 20}, {50, 40});
  // Both sprites used below share this texture, so loading new pixels into it later changes the
  // picture under a sprite the image already holds.
  auto picture = std::make_shared<Render::Texture>(100, 100);
  auto& image = icon.GetGameObject().Add<Image>();
  image.SetSprite(Render::Sprite::FromTexture(picture, Render::Sprite::PivotLowerLeft));
  auto& panelObject = panel.GetGameObject();
  auto& iconObject = icon.GetGameObject();

  // Nothing drawn comes back as an empty optional. A wrong number of draws is reported without
  // stopping, because gtest's ASSERT macros need a function that returns void.
  auto drawn = [&]() -> std::optional<Render::QuadDraw> {
    if (f.Backend.LastFrame().empty()) return std::nullopt;
    EXPECT_EQ(f.Backend.LastFrame().size(), 1u);
    return f.Backend.LastFrame()[0].Quad;
  };
  // Holds the last quad that was drawn; cases that draw nothing leave it alone. Two checks below
  // capture it by reference and compare with the case just before them.
  Render::QuadDraw before;
  struct Case {
    const char* Name;
    std::function<void()> Change;
    std::function<void(const Render::QuadDraw&)> Check;  // none: nothing is drawn
  };
  auto at = [](Rect dest) { return [dest](const Render::QuadDraw& q) { EXPECT_EQ(q.Dest, dest); }; };
  // Positions follow from the panel's centre pivot. At first its corner is (400-200, 300-150) =
  // (200, 150), which puts the icon at (210, 170). Scaled by 2 around (500, 300), the corner is
  // (100, 0) and the icon's offset (30, 20) doubles, giving (160, 40) and a size of 120×80. Alphas
  // multiply: 0.5 × 0.5 = 0.25, then 0.5 × 0.25 = 0.125, both exact in binary.
  const Case cases[] = {
      {"the first frame", [] {}, at({210, 170, 50, 40})},
      {"nothing", [] {}, at({210, 170, 50, 40})},
      {"its anchored position", [&] { icon.SetAnchoredPosition({30, 20}); }, at({230, 170, 50, 40})},
      {"its size", [&] { icon.SetSizeDelta({60, 40}); }, at({230, 170, 60, 40})},
      {"its parent moved from outside", [&] { panelObject.SetPosition({500, 300, 0}); }, at({330, 170, 60, 40})},
      {"its parent scaled", [&] { panelObject.SetLocalScale({2, 2, 1}); }, at({160, 40, 120, 80})},
      {"its parent scaled back", [&] { panelObject.SetLocalScale({1, 1, 1}); }, at({330, 170, 60, 40})},
      {"it turned", [&] { iconObject.SetLocalRotation(Engine::Quat::FromZDegrees(90)); },
       [](const Render::QuadDraw& q) { EXPECT_FLOAT_EQ(q.RotationDegrees, 90); }},
      {"it turned back", [&] { iconObject.SetLocalRotation(Engine::Quat::Identity()); },
       [](const Render::QuadDraw& q) { EXPECT_EQ(q.RotationDegrees, 0); }},
      {"its colour", [&] { image.SetColor({1, 0, 0, 0.5f}); },
       [](const Render::QuadDraw& q) { EXPECT_EQ(q.Tint, (Engine::Color{1, 0, 0, 0.5f})); }},
      {"a group above it faded", [&] { panelObject.Add<CanvasGroup>().SetAlpha(0.5f); },
       [](const Render::QuadDraw& q) { EXPECT_EQ(q.Tint.a, 0.25f); }},
      {"the group faded further", [&] { panelObject.Get<CanvasGroup>()->SetAlpha(0.25f); },
       [](const Render::QuadDraw& q) { EXPECT_EQ(q.Tint.a, 0.125f); }},
      {"another sprite", [&] { image.SetSprite(std::make_shared<const Render::Sprite>(picture, Rect{0, 0, 50, 25}, Render::Sprite::PivotLowerLeft)); },
       [](const Render::QuadDraw& q) { EXPECT_EQ(q.Source, (Rect{0, 75, 50, 25})); }},
      {"its aspect kept", [&] { image.SetPreserveAspect(true); }, at({330, 170, 60, 30})},
      {"filled by half", [&] {
         image.SetType(ImageType::Filled);
         image.SetFillAmount(0.5f);
       }, [](const Render::QuadDraw& q) {
         // The aspect is applied first: the 50×25 sprite fits 60×40 as 60×30, and half of that
         // width is 30. The source is halved too, so the picture is cut, not squeezed.
         EXPECT_EQ(q.Dest, (Rect{330, 170, 30, 30}));
         // Sprite rectangles count up from the bottom of the texture and Source down from its top,
         // so y is 100 - 0 - 25 = 75.
         EXPECT_EQ(q.Source, (Rect{0, 75, 25, 25}));
       }},
      {"not filled at all", [&] { image.SetFillAmount(0); }, nullptr},
      {"filled whole", [&] { image.SetFillAmount(1); }, at({330, 170, 60, 30})},
      {"the screen widened", [&] { f.engine->NotifyScreenSize({1000, 600}); },
       [&](const Render::QuadDraw& q) { EXPECT_EQ(q.Dest, (Rect{before.Dest.x + 100, 170, 60, 30})); }},
      {"new pixels in its picture", [&] { ASSERT_TRUE(picture->LoadImage(decoder, FakeImage("100 100 0 0 255 255"))); },
       [&](const Render::QuadDraw& q) {
         EXPECT_NE(q.Texture, before.Texture);
         EXPECT_EQ(f.Backend.TextureSize(q.Texture), (Engine::Vec2{100, 100}));
       }},
      {"its parent deactivated", [&] { panelObject.SetActive(false); }, nullptr},
      {"its parent moved while inactive", [&] { panelObject.SetPosition({400, 300, 0}); }, nullptr},
      {"its parent reactivated", [&] { panelObject.SetActive(true); }, at({230, 170, 60, 30})},
      {"the image switched off", [&] { image.SetEnabled(false); }, nullptr},
      {"the image switched on", [&] { image.SetEnabled(true); }, at({230, 170, 60, 30})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    c.Change();
    // A single step per change, so a change that shows one frame late fails.
    f.Step();
    auto quad = drawn();
    // Stops the whole test on a mismatch, since later cases build on this one.
    ASSERT_EQ(quad.has_value(), c.Check != nullptr);
    if (!quad) continue;
    c.Check(*quad);
    before = *quad;
  }
}
