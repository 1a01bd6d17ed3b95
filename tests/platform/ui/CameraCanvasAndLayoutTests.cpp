// Canvases drawn through a camera and scaled to a reference height, filled images of every kind, and
// rows and columns laid out by layout groups.
#include <gtest/gtest.h>

#include "platform/render/Camera.h"
#include "platform/render/Sprite.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutGroup.h"
#include "tests/platform/ui/UiFixture.h"

using namespace UI;
using Engine::Rect;
using Engine::Vec2;

namespace {

// The texture is given a size and no pixels, because the tests compare rects and not picture
// content.
std::shared_ptr<const Render::Sprite> SpriteOf(int w, int h) {
  return Render::Sprite::FromTexture(std::make_shared<const Render::Texture>(w, h), Render::Sprite::PivotLowerLeft);
}

// A camera canvas of reference height 300 through a camera 10 world units high at (100, 50): one
// canvas unit is 1/30 world unit and 2 screen pixels on the 800×600 screen.
struct CameraCanvas {
  // Owns the world that Camera and Root point into, so those pointers hold no ownership and are
  // valid as long as the fixture is.
  UiFixture F;
  Render::Camera* Camera = nullptr;
  Canvas* Root = nullptr;
  CameraCanvas() {
    auto& eye = F.World().Create("Eye");
    eye.SetPosition({100, 50, -10});
    Camera = &eye.Add<Render::Camera>();
    Camera->SetOrthographicSize(5);
    Camera->SetEnabled(false);  // draws no world: only the canvas goes through it
    auto& root = F.World().Create("Hud");
    root.Add<RectTransform>();
    root.Add<CanvasScaler>().SetReferenceResolution({400, 300});
    Root = &root.Add<Canvas>();
    Root->SetRenderMode(RenderMode::ScreenSpaceCamera);
    Root->SetWorldCamera(Camera);
    // Comes after the scaler, the mode and the camera are set, so a test can read the canvas's
    // rect and scale straight away without stepping a frame.
    F.System.Layout();
  }
};

TEST(CameraCanvas, CoversTheCamerasViewInReferenceUnitsAndDrawsAndHitsThroughIt) {
  CameraCanvas c;
  auto& root = c.Root->GetGameObject();
  // The height is the reference 300, and the width follows the screen's shape: 300 × 800 / 600 =
  // 400. The origin is the centre, hence -200 and -150. The object itself sits where the camera
  // looks, with a scale of 10 / 300 world units per canvas unit.
  EXPECT_EQ(root.Get<RectTransform>()->GetRect(), (Rect{-200, -150, 400, 300}));
  EXPECT_NEAR(root.Position().x, 100, 1e-4f);
  EXPECT_NEAR(root.Position().y, 50, 1e-4f);
  EXPECT_NEAR(root.LossyScale().x, 1.0f / 30, 1e-6f);
  // 60 units right of the centre, 20 × 10 units.
  auto& rect = c.F.AddElement("Box", root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {60, 0}, {20, 10});
  auto& image = rect.GetGameObject().Add<Image>();
  // 60 canvas units are 60 / 30 = 2 world units to the right of the camera's 100.
  EXPECT_NEAR(rect.GetGameObject().Position().x, 102, 1e-4f) << "world units of the camera";
  c.F.Step();
  ASSERT_EQ(c.F.Backend.LastFrame().size(), 1u);
  // The box is centred 60 units right of the middle and is 20 wide, so its left edge is at 50
  // units, which is 100 pixels past the screen's centre at 400. Its lower edge is 5 units, or 10
  // pixels, below 300.
  const Rect dest = c.F.Backend.LastFrame()[0].Quad.Dest;
  EXPECT_NEAR(dest.x, 400 + 50 * 2, 1e-3f);
  EXPECT_NEAR(dest.y, 300 - 5 * 2, 1e-3f);
  EXPECT_NEAR(dest.width, 40, 1e-3f);
  EXPECT_NEAR(dest.height, 20, 1e-3f);

  // The camera moves: the canvas follows at the next layout, so it stays on the same pixels.
  c.Camera->GetGameObject().SetPosition({-20, 0, -10});
  c.F.Step();
  EXPECT_NEAR(c.F.Backend.LastFrame()[0].Quad.Dest.x, 500, 1e-3f);

  // Pointer positions are screen pixels, and have to be taken back through the camera to the
  // canvas. The box covers 500 to 540 by 290 to 310, so (510, 300) hits it while (20, 20) meets
  // only the bare canvas, which is no target.
  auto& events = c.F.World().Create("Events").Add<EventSystem>();
  EXPECT_EQ(events.RaycastTop({510, 300}), &image);
  EXPECT_EQ(events.RaycastTop({20, 20}), nullptr);
  EXPECT_TRUE(events.IsPointerOverUI({510, 300}));
}

TEST(CanvasScaler, AnOverlayIsLaidOutInUnitsOfTheReferenceHeight) {
  UiFixture f;
  auto& canvas = f.AddCanvas("Canvas");
  // Only the height of the reference counts: 600 pixels for 1200 units make half a pixel per unit,
  // so the 800 pixels of width are 1600 units and not the 1000 given here.
  canvas.GetGameObject().Add<CanvasScaler>().SetReferenceResolution({1000, 1200});
  f.System.Layout();
  EXPECT_EQ(canvas.GetGameObject().Get<RectTransform>()->GetRect().height, 1200);
  EXPECT_EQ(canvas.GetGameObject().Get<RectTransform>()->GetRect().width, 1600);
  auto& rect = f.AddElement("Corner", canvas.GetGameObject(), {0, 0}, {0, 0}, {0, 0}, {100, 100}, {200, 100});
  rect.GetGameObject().Add<Image>();
  f.Step();
  // At half a pixel per unit, the corner at (100, 100) and the size of 200 × 100 are both halved.
  EXPECT_EQ(f.Backend.LastFrame()[0].Quad.Dest, (Rect{50, 50, 100, 50}));
}

TEST(Image, EachFillCutsItsShareFromItsOrigin) {
  // A quarter of the 200 × 40 bar is 50 wide or 10 high, and the sprite of 100 × 20 is cut by the
  // same share to 25 or 5. Origin 0 keeps the left or lower end. Origin 1 keeps the far end, so
  // the rect starts at 10 + 200 - 50 = 160 or at 10 + 40 - 10 = 40.
  struct Case {
    FillMethod Method;
    int Origin;
    Rect Dest;
    Rect Source;
  } cases[] = {
      {FillMethod::Horizontal, 0, {10, 10, 50, 40}, {0, 0, 25, 20}},
      {FillMethod::Horizontal, 1, {160, 10, 50, 40}, {75, 0, 25, 20}},
      {FillMethod::Vertical, 0, {10, 10, 200, 10}, {0, 0, 100, 5}},
      {FillMethod::Vertical, 1, {10, 40, 200, 10}, {0, 15, 100, 5}},
  };
  for (const auto& c : cases) {
    // A new fixture for each case keeps earlier bars out of the frame, which must hold exactly one
    // quad.
    UiFixture f;
    auto& canvas = f.AddCanvas("Canvas");
    auto& rect = f.AddElement("Bar", canvas.GetGameObject(), {0, 0}, {0, 0}, {0, 0}, {10, 10}, {200, 40});
    auto& image = rect.GetGameObject().Add<Image>();
    image.SetSprite(SpriteOf(100, 20));
    image.SetType(ImageType::Filled);
    image.SetFillMethod(c.Method);
    image.SetFillOrigin(c.Origin);
    image.SetFillAmount(0.25f);
    f.Step();
    ASSERT_EQ(f.Backend.LastFrame().size(), 1u);
    EXPECT_EQ(f.Backend.LastFrame()[0].Quad.Dest, c.Dest) << static_cast<int>(c.Method) << " " << c.Origin;
    EXPECT_EQ(f.Backend.LastFrame()[0].Quad.Source.width, c.Source.width);
    EXPECT_EQ(f.Backend.LastFrame()[0].Quad.Source.height, c.Source.height);
  }
}

TEST(Image, ARadialFillSweepsClockwiseFromItsOrigin) {
  // Needs no game object or canvas: RadialFillShows answers from the fill settings alone, for a
  // point taken relative to the centre.
  Image image;
  image.SetFillMethod(FillMethod::Radial360);
  image.SetFillOrigin(2);  // from the top
  // A quarter is 90 degrees of sweep. Clockwise from the top, (1, 2) lies at about 27 degrees and
  // shows, (0, -1) at 180 and (-1, 2) at about 333, so both stay hidden. Turning the direction
  // round puts (-1, 2) at 27.
  image.SetFillAmount(0.25f);
  EXPECT_TRUE(image.RadialFillShows({1, 2})) << "just right of the top";
  EXPECT_FALSE(image.RadialFillShows({-1, 2})) << "just left of the top comes last";
  EXPECT_FALSE(image.RadialFillShows({0, -1}));
  image.SetFillClockwise(false);
  EXPECT_TRUE(image.RadialFillShows({-1, 2}));
  image.SetFillAmount(0);
  EXPECT_FALSE(image.RadialFillShows({-1, 2}));

  UiFixture f;
  auto& canvas = f.AddCanvas("Canvas");
  auto& rect = f.AddElement("Pie", canvas.GetGameObject(), {0, 0}, {0, 0}, {0, 0}, {0, 0}, {160, 160});
  auto& pie = rect.GetGameObject().Add<Image>();
  pie.SetType(ImageType::Filled);
  pie.SetFillMethod(FillMethod::Radial360);
  pie.SetFillAmount(0.5f);
  f.Step();
  // The pie is drawn as cells 10 pixels wide, 16 columns over its 160 pixels. The centre falls on
  // the border between two columns, so half the sweep can be exactly half the cells.
  const auto half = f.Backend.LastFrame().size();
  pie.SetFillAmount(1);
  f.Step();
  EXPECT_EQ(f.Backend.LastFrame().size(), 2 * half) << "half the sweep, half the cells";
  for (const auto& draw : f.Backend.LastFrame()) EXPECT_EQ(draw.Quad.Dest.width, 10);
}

TEST(Image, ARadialFillTurnedToOtherSettingsShowsTheCellsOfAPieDrawnAfresh) {
  UiFixture f;
  auto& canvas = f.AddCanvas("Canvas");
  // Both pies start from identical settings and the same place, so a difference in their cells can
  // come only from what was done to them later.
  auto pie = [&](const char* name) -> Image& {
    auto& rect = f.AddElement(name, canvas.GetGameObject(), {0, 0}, {0, 0}, {0, 0}, {0, 0}, {160, 160});
    auto& image = rect.GetGameObject().Add<Image>();
    image.SetType(ImageType::Filled);
    image.SetFillMethod(FillMethod::Radial360);
    image.SetFillAmount(0.3f);
    return image;
  };
  Image& kept = pie("Kept");
  // Draws one pie by itself and returns its cells in drawing order. The other has to be inactive,
  // because a frame's draws do not say which image they came from.
  auto cellsOf = [&](Image& shown, Image* hidden) {
    if (hidden) hidden->GetGameObject().SetActive(false);
    shown.GetGameObject().SetActive(true);
    f.Step();
    std::vector<Rect> cells;
    for (const auto& draw : f.Backend.LastFrame()) cells.push_back(draw.Quad.Dest);
    return cells;
  };
  // Draws the kept pie once with its first settings, so that the cases below really change
  // something already drawn.
  cellsOf(kept, nullptr);
  struct Case {
    int Origin;
    bool Clockwise;
    Vec2 Size;
  };
  // The cases build on one another: the kept pie goes from one setting to the next without being
  // recreated. The last one also narrows the rect, so the cells have to follow the size as well as
  // the sweep.
  for (const Case& c : {Case{1, true, {160, 160}}, Case{1, false, {160, 160}}, Case{3, false, {80, 160}}}) {
    kept.SetFillOrigin(c.Origin);
    kept.SetFillClockwise(c.Clockwise);
    kept.GetGameObject().Get<RectTransform>()->SetSizeDelta(c.Size);
    const auto turned = cellsOf(kept, nullptr);
    Image& fresh = pie("Fresh");
    fresh.SetFillOrigin(c.Origin);
    fresh.SetFillClockwise(c.Clockwise);
    fresh.GetGameObject().Get<RectTransform>()->SetSizeDelta(c.Size);
    const auto afresh = cellsOf(fresh, &kept);
    // Without this, two pies that both drew nothing would count as equal.
    EXPECT_FALSE(turned.empty());
    EXPECT_EQ(turned, afresh) << "origin " << c.Origin << (c.Clockwise ? " clockwise" : " anticlockwise");
    // Must be gone before the next round draws the kept pie, since its cells would otherwise be in
    // the same frame.
    f.World().DestroyImmediate(fresh.GetGameObject());
  }
}

TEST(Image, ARadialFillFollowsItsObjectAndColourFromFrameToFrame) {
  UiFixture f;
  auto& canvas = f.AddCanvas("Canvas");
  auto& rect = f.AddElement("Pie", canvas.GetGameObject(), {0, 0}, {0, 0}, {0, 0}, {0, 0}, {160, 160});
  auto& pie = rect.GetGameObject().Add<Image>();
  pie.SetType(ImageType::Filled);
  pie.SetFillMethod(FillMethod::Radial360);
  pie.SetFillAmount(0.5f);
  f.Step();
  std::vector<Rect> before;
  for (const auto& draw : f.Backend.LastFrame()) before.push_back(draw.Quad.Dest);
  ASSERT_FALSE(before.empty());
  // Moves only the position; the fill and the size stay as they were. The overlay has no scaler,
  // so one unit is one pixel and each cell must shift by exactly 30 and -20.
  rect.GetGameObject().SetPosition(rect.GetGameObject().Position() + Engine::Vec3{30, -20, 0});
  pie.SetColor({1, 0, 0, 0.5f});
  f.Step();
  const auto& moved = f.Backend.LastFrame();
  // Stops the test on a different count, as the loop indexes both lists together.
  ASSERT_EQ(moved.size(), before.size());
  for (size_t i = 0; i < moved.size(); ++i) {
    EXPECT_EQ(moved[i].Quad.Dest.x, before[i].x + 30) << "cell " << i;
    EXPECT_EQ(moved[i].Quad.Dest.y, before[i].y - 20) << "cell " << i;
    EXPECT_EQ(moved[i].Quad.Tint.r, 1);
    EXPECT_EQ(moved[i].Quad.Tint.g, 0);
    EXPECT_EQ(moved[i].Quad.Tint.a, 0.5f);
  }
}

TEST(LayoutGroup, LinesUpActiveChildrenWithPaddingSpacingAndAlignment) {
  UiFixture f;
  auto& canvas = f.AddCanvas("Canvas");
  auto& row = f.AddElement("Row", canvas.GetGameObject(), {0, 0}, {0, 0}, {0, 0}, {0, 0}, {400, 100});
  auto& group = row.GetGameObject().Add<HorizontalLayoutGroup>();
  // Left 10 and top 5, as the expected rects show: A starts at x = 10, and its lower edge is at
  // 100 - 5 - 30 = 65. B follows at 10 + 50 + 20 = 80.
  group.SetPadding({10, 0, 5, 0});
  group.SetSpacing(20);
  auto add = [&](const char* name, Vec2 size) -> RectTransform& {
    return f.AddElement(name, row.GetGameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, size);
  };
  auto& a = add("A", {50, 30});
  // Sits between A and B on purpose: if it were counted, B would be pushed 70 further to the
  // right, to 150.
  auto& hidden = add("Hidden", {50, 30});
  hidden.GetGameObject().SetActive(false);
  auto& b = add("B", {60, 40});
  group.ForceRebuild();
  // Upper-left: from the left padding, tops under the top padding (y runs up from the row's bottom).
  EXPECT_EQ(a.WorldRect(), (Rect{10, 65, 50, 30}));
  EXPECT_EQ(b.WorldRect(), (Rect{80, 55, 60, 40}));
  // The row's content is 50 + 20 + 60 = 130 wide, so against the right edge it starts at 400 - 130
  // = 270. Vertically it is centred in what the top padding leaves, 0 to 95, so B's lower edge is
  // at 47.5 - 20 = 27.5.
  group.SetAlignment(ChildAlignment::MiddleRight);
  group.ForceRebuild();
  EXPECT_EQ(b.WorldRect(), (Rect{340, 27.5f, 60, 40}));
  EXPECT_EQ(a.WorldRect(), (Rect{270, 32.5f, 50, 30}));

  auto& column = f.AddElement("Column", canvas.GetGameObject(), {0, 0}, {0, 0}, {0, 0}, {500, 0}, {100, 300});
  // Children go from the top down even though y runs up: the first ends at 300 and starts at 250,
  // the second starts at 250 - 10 - 50 = 190.
  column.GetGameObject().Add<VerticalLayoutGroup>().SetSpacing(10);
  auto& c1 = f.AddElement("C1", column.GetGameObject(), {0, 0}, {0, 0}, {0, 0}, {}, {100, 50});
  auto& c2 = f.AddElement("C2", column.GetGameObject(), {0, 0}, {0, 0}, {0, 0}, {}, {100, 50});
  f.Step();  // the UI system rebuilds the groups when it lays the interface out
  EXPECT_EQ(c1.WorldRect(), (Rect{500, 250, 100, 50}));
  EXPECT_EQ(c2.WorldRect(), (Rect{500, 190, 100, 50}));
  // A child moved from code is lined up again when the interface is next laid out.
  c2.SetAnchoredPosition({30, 30});
  f.Step();
  EXPECT_EQ(c2.WorldRect(), (Rect{500, 190, 100, 50}));
}

}  // namespace
