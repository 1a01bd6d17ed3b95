/*
 * Checks where UI rectangles end up on an 800×600 screen, from anchors, pivot, anchored position
 * and size delta, and how they follow later changes. Most tests build a small tree under a root
 * canvas, change something and compare world rects in screen pixels with numbers worked out by
 * hand. Two paths are covered: changes that a frame's layout must carry down the tree, where Step
 * runs before the read, and reads made straight after a change with no frame in between. World
 * rects are in screen pixels with the origin at the lower left, while GetRect is relative to the
 * element's own pivot.
 */
#include <gtest/gtest.h>

#include <functional>

#include "tests/platform/ui/UiFixture.h"

using namespace UI;
using Engine::Rect;
using Engine::Quat;
using Engine::Vec2;
using Engine::Vec3;

TEST(RectTransform, RootCanvasCoversTheScreenWithItsOriginAtTheBottomLeft) {
  UiFixture f;
  auto& canvas = f.AddCanvas("Canvas");
  auto* rect = canvas.GetGameObject().Get<RectTransform>();
  EXPECT_EQ(rect->WorldRect(), (Rect{0, 0, 800, 600}));
  // The local rect starts at minus the pivot times the size; a start of (-400, -300) for 800×600
  // means the root's pivot is at its centre.
  EXPECT_EQ(rect->GetRect(), (Rect{-400, -300, 800, 600}));
}

TEST(RectTransform, AnchorsPivotAndOffsetsPlaceAnElementInItsParent) {
  struct Case {
    const char* Name;
    Vec2 AnchorMin, AnchorMax, Pivot, Position, SizeDelta;
    Rect Expected;  // screen pixels
  };
  // The size is the anchor span times the parent's size plus the size delta; the pivot then sits
  // at the anchored position from the point that lies at the pivot's fraction between the anchors.
  // "centred, moved": (400, 300) + (10, -20) = (410, 280), less half of 100×50, gives (360, 255).
  // With 20 px margins: the width is 800 - 40 = 760, and the left edge 400 - 380 = 20.
  const Case cases[] = {
      {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {350, 275, 100, 50}},
      {"centred, moved", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, -20}, {100, 50}, {360, 255, 100, 50}},
      {"lower-left corner", {0, 0}, {0, 0}, {0, 0}, {5, 5}, {100, 50}, {5, 5, 100, 50}},
      {"top-right corner, pivot top-right", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {100, 50}, {690, 540, 100, 50}},
      {"stretched with 20 px margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -40}, {20, 20, 760, 560}},
      {"top strip 80 high", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 80}, {0, 520, 800, 80}},
      {"left half", {0, 0}, {0.5f, 1}, {0, 0}, {0, 0}, {0, 0}, {0, 0, 400, 600}},
  };
  for (const auto& c : cases) {
    UiFixture f;
    auto& canvas = f.AddCanvas("Canvas");
    auto& rect = f.AddElement("E", canvas.GetGameObject(), c.AnchorMin, c.AnchorMax, c.Pivot, c.Position, c.SizeDelta);
    EXPECT_EQ(rect.WorldRect(), c.Expected) << c.Name;
    // The position must read back as it was set, whatever the anchors and pivot.
    EXPECT_EQ(rect.AnchoredPosition(), c.Position) << c.Name;
  }
}

TEST(RectTransform, NestedElementsAreRelativeToTheirParentsRect) {
  UiFixture f;
  auto& canvas = f.AddCanvas("Canvas");
  // A 400×300 panel whose pivot is its lower-left corner, at (100, 50).
  auto& panel = f.AddElement("Panel", canvas.GetGameObject(), {0, 0}, {0, 0}, {0, 0}, {100, 50}, {400, 300});
  // The panel's top right corner is at (500, 350), and the badge is centred on it, so its rect
  // starts 10 lower and 10 further left.
  auto& badge = f.AddElement("Badge", panel.GetGameObject(), {1, 1}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {20, 20});
  // Stretched in x only: 400 - 20 = 380 wide and centred in the panel, hence x 300 - 190 = 110;
  // its bottom is 10 above the panel's, at 60.
  auto& strip = f.AddElement("Strip", panel.GetGameObject(), {0, 0}, {1, 0}, {0.5f, 0}, {0, 10}, {-20, 30});
  EXPECT_EQ(panel.WorldRect(), (Rect{100, 50, 400, 300}));
  EXPECT_EQ(badge.WorldRect(), (Rect{490, 340, 20, 20}));
  EXPECT_EQ(strip.WorldRect(), (Rect{110, 60, 380, 30}));
  EXPECT_EQ(strip.Size(), (Vec2{380, 30}));
}

// The corners of a turned, flipped and scaled element deep in a tree are where mapping each
// local corner up the chain puts it, to the bit: hits and drawing read them.
TEST(RectTransform, WorldCornersAreTheLocalCornersMappedUpTheWholeChain) {
  UiFixture f;
  auto& canvas = f.AddCanvas("Canvas");
  auto& panel = f.AddElement("Panel", canvas.GetGameObject(), {0, 0}, {0, 0}, {0.3f, 0.7f}, {123.4f, 56.7f}, {401, 299});
  auto& mid = f.AddElement("Mid", panel.GetGameObject(), {0.1f, 0.2f}, {0.9f, 0.6f}, {0.5f, 0.5f}, {3.3f, -7.1f}, {-11, 5});
  auto& leaf = f.AddElement("Leaf", mid.GetGameObject(), {1, 1}, {1, 1}, {0.25f, 0.75f}, {-9.9f, 4.4f}, {33.3f, 17.7f});
  panel.GetGameObject().SetLocalRotation(Quat::FromZDegrees(17));
  // Uneven scale above a turned child skews it: the leaf's corners form a slanted shape on screen,
  // which no position, size and angle of its own could describe. Hence the check of each corner
  // through the whole chain.
  panel.GetGameObject().SetLocalScale({1.5f, 0.8f, 1});
  // A scale of -1 mirrors the element, so its local left corners land on the other side.
  mid.GetGameObject().SetLocalScale({-1, 1.25f, 1});
  leaf.GetGameObject().SetLocalRotation(Quat::FromZDegrees(-40));
  f.Step();
  for (auto* element : {&panel, &mid, &leaf}) {
    const Rect r = element->GetRect();
    // The order is part of what is checked: lower left, upper left, upper right, lower right,
    // named in local space and so unaffected by turning or mirroring.
    const Vec3 local[4] = {{r.x, r.y, 0}, {r.x, r.YMax(), 0}, {r.XMax(), r.YMax(), 0}, {r.XMax(), r.y, 0}};
    const auto corners = element->WorldCorners();
    for (int i = 0; i < 4; ++i)
      EXPECT_EQ(corners[i], element->GetGameObject().TransformPoint(local[i]))
          << element->GetGameObject().Name() << " corner " << i;
  }
}

TEST(RectTransform, AScreenSizeChangeKeepsAnchoredPositions) {
  UiFixture f;
  auto& canvas = f.AddCanvas("Canvas");
  auto& corner = f.AddElement("Corner", canvas.GetGameObject(), {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {100, 50});
  auto& panel = f.AddStretched("Panel", canvas.GetGameObject());
  auto& child = f.AddElement("Child", panel.GetGameObject(), {1, 0}, {1, 0}, {1, 0}, {0, 0}, {10, 10});
  f.engine->NotifyScreenSize({1024, 768});
  f.Step();
  // 1024 - 10 - 100 = 914 and 768 - 10 - 50 = 708: the corner keeps its distance from the top
  // right. The child below hangs from the stretched panel's right edge, so it moves although
  // nothing was set on it.
  EXPECT_EQ(corner.WorldRect(), (Rect{914, 708, 100, 50}));
  EXPECT_EQ(corner.AnchoredPosition(), (Vec2{-10, -10}));
  EXPECT_EQ(child.WorldRect(), (Rect{1014, 0, 10, 10}));
}

TEST(RectTransform, AMoveFromOutsideIsKeptAndReadBackAsAnchoredPosition) {
  UiFixture f;
  auto& canvas = f.AddCanvas("Canvas");
  auto& rect = f.AddElement("E", canvas.GetGameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {100, 100});
  rect.GetGameObject().SetPosition({100, 200, 0});  // e.g. a tween moving it in screen pixels
  // Read without a frame in between: the anchor point is the screen centre, so (100, 200) - (400,
  // 300) = (-300, -100).
  EXPECT_EQ(rect.AnchoredPosition(), (Vec2{-300, -100}));
  // Layout must take over the outside move rather than put the element back where its old anchored
  // position had it.
  f.Step();
  EXPECT_EQ(rect.GetGameObject().Position(), (Engine::Vec3{100, 200, 0}));
  rect.SetSizeDelta({50, 50});
  // The resize is around the centred pivot, which stays at (100, 200): 100 - 25 = 75 and 200 - 25
  // = 175.
  EXPECT_EQ(rect.WorldRect(), (Rect{75, 175, 50, 50}));
}

TEST(RectTransform, MovingToAnotherParentKeepsTheScreenPlace) {
  UiFixture f;
  auto& canvas = f.AddCanvas("Canvas");
  auto& panel = f.AddElement("Panel", canvas.GetGameObject(), {0, 0}, {0, 0}, {0, 0}, {100, 100}, {200, 200});
  auto& rect = f.AddElement("E", canvas.GetGameObject(), {0, 0}, {0, 0}, {0, 0}, {150, 150}, {10, 10});
  rect.GetGameObject().SetParent(&panel.GetGameObject());
  f.Step();
  EXPECT_EQ(rect.WorldRect(), (Rect{150, 150, 10, 10}));
  // The screen place stays, so the anchored position is what changes: 150 less the panel's corner
  // at 100 is 50.
  EXPECT_EQ(rect.AnchoredPosition(), (Vec2{50, 50}));
}

// The frame lays out only when something rects are computed from changed; each kind of change must
// still reach the elements below it by the next frame, with no explicit layout call.
TEST(RectTransform, EachKindOfChangeReachesTheElementsBelowItByTheNextFrame) {
  struct Case {
    const char* Name;
    std::function<void(UiFixture&, RectTransform& panel, RectTransform& other)> Change;
    Rect Expected;  // the child's screen rect afterwards
  };
  // The badge is centred on its parent's top right corner, so each expected x and y is that corner
  // less 10. Moved anchors: the size delta of 400×300 now adds to the full screen, giving 1200×900
  // from (100, 50) and a corner at (1300, 950). Moved canvas: the next frame puts the root back
  // over the screen, so the badge ends where it was.
  const Case cases[] = {
      {"nothing", [](UiFixture&, RectTransform&, RectTransform&) {}, {490, 340, 20, 20}},
      {"the parent resized", [](UiFixture&, RectTransform& panel, RectTransform&) { panel.SetSizeDelta({200, 100}); },
       {290, 140, 20, 20}},
      {"the parent's anchors moved",
       [](UiFixture&, RectTransform& panel, RectTransform&) {
         panel.SetAnchorMin({0, 0});
         panel.SetAnchorMax({1, 1});
       },
       {1290, 940, 20, 20}},
      {"the screen resized", [](UiFixture& f, RectTransform&, RectTransform&) { f.engine->NotifyScreenSize({1000, 700}); },
       {490, 340, 20, 20}},
      {"the parent moved by its anchored position",
       [](UiFixture&, RectTransform& panel, RectTransform&) { panel.SetAnchoredPosition({150, 60}); },
       {540, 350, 20, 20}},
      {"the child moved to another parent, which then shrank",
       [](UiFixture& f, RectTransform& panel, RectTransform& other) {
         // The badge is the panel's one child. Its centre stays at (500, 350), which from the new
         // parent's corner (800, 600) is (-300, -250).
         panel.GetGameObject().GetChild(0)->SetParent(&other.GetGameObject());
         // Settles the new parent first, so that the shrink is a change of its own for the next
         // frame. The corner then moves to (600, 500) and the badge's centre to (300, 250).
         f.Step();
         other.SetSizeDelta({100, 100});
       },
       {290, 240, 20, 20}},
      {"the root canvas moved off the screen's origin",
       [](UiFixture& f, RectTransform&, RectTransform&) { f.World().FindByName("Canvas")->SetPosition({5, 5, 0}); },
       {490, 340, 20, 20}},
  };
  for (const auto& c : cases) {
    UiFixture f;
    auto& canvas = f.AddCanvas("Canvas");
    auto& panel = f.AddElement("Panel", canvas.GetGameObject(), {0, 0}, {0, 0}, {0, 0}, {100, 50}, {400, 300});
    auto& other = f.AddElement("Other", canvas.GetGameObject(), {0, 0}, {0, 0}, {0, 0}, {500, 400}, {300, 200});
    auto& badge = f.AddElement("Badge", panel.GetGameObject(), {1, 1}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {20, 20});
    // Without this frame the layout of the freshly built tree would hide whether the change itself
    // was noticed.
    f.Step();
    c.Change(f, panel, other);
    f.Step();
    EXPECT_EQ(badge.WorldRect(), c.Expected) << c.Name;
  }
}

// A rect read straight after a change, with no frame in between, is the one the change gives: the
// sizes kept from an earlier read must not outlive what they were worked out from.
TEST(RectTransform, ARectReadRightAfterAChangeSeesIt) {
  struct Case {
    const char* Name;
    std::function<void(UiFixture&)> Change;
    Vec2 BadgeSize, FillSize, LooseSize;
  };
  // Each element is stretched over its parent with a size delta of -20, so its size is the
  // parent's less 20 each way: 400×300 gives 380×280. The bare parent has no rect and counts as
  // zero in size, which leaves -20; negative sizes are kept, not clamped.
  const Case cases[] = {
      {"nothing", [](UiFixture&) {}, {380, 280}, {780, 580}, {-20, -20}},
      {"the panel resized", [](UiFixture& f) { f.World().FindByName("Panel")->Get<RectTransform>()->SetSizeDelta({200, 100}); },
       {180, 80}, {780, 580}, {-20, -20}},
      {"the badge moved to the other panel",
       [](UiFixture& f) { f.World().FindByName("Badge")->SetParent(f.World().FindByName("Other")); },
       {280, 180}, {780, 580}, {-20, -20}},
      {"the canvas given another screen",
       [](UiFixture& f) { f.World().FindByName("Canvas")->Get<Canvas>()->SetScreen({1000, 700}); },
       {380, 280}, {980, 680}, {-20, -20}},
      {"a rect added to the bare parent",
       [](UiFixture& f) { f.World().FindByName("Bare")->Add<RectTransform>(); },  // 100×100 by default
       {380, 280}, {780, 580}, {80, 80}},
  };
  for (const auto& c : cases) {
    UiFixture f;
    auto& canvas = f.AddCanvas("Canvas");
    auto& panel = f.AddElement("Panel", canvas.GetGameObject(), {0, 0}, {0, 0}, {0, 0}, {100, 50}, {400, 300});
    f.AddElement("Other", canvas.GetGameObject(), {0, 0}, {0, 0}, {0, 0}, {500, 400}, {300, 200});
    auto& bare = f.World().Create("Bare", &canvas.GetGameObject());
    auto& badge = f.AddElement("Badge", panel.GetGameObject(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {-20, -20});
    auto& fill = f.AddElement("Fill", canvas.GetGameObject(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {-20, -20});
    auto& loose = f.AddElement("Loose", bare, {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {-20, -20});
    f.Step();
    // Read once before the change, so whatever is kept is kept from before.
    (void)badge.GetRect(), (void)fill.GetRect(), (void)loose.GetRect();
    // No Step may follow here, or the frame's layout would refresh the sizes and the test would
    // prove nothing about direct reads.
    c.Change(f);
    EXPECT_EQ(badge.Size(), c.BadgeSize) << c.Name;
    // All three pivots are centred, so the local rect starts at minus half the size; for a size of
    // -20 that is +10.
    EXPECT_EQ(badge.GetRect(), (Rect{-c.BadgeSize.x / 2, -c.BadgeSize.y / 2, c.BadgeSize.x, c.BadgeSize.y})) << c.Name;
    EXPECT_EQ(fill.GetRect(), (Rect{-c.FillSize.x / 2, -c.FillSize.y / 2, c.FillSize.x, c.FillSize.y})) << c.Name;
    EXPECT_EQ(loose.GetRect(), (Rect{-c.LooseSize.x / 2, -c.LooseSize.y / 2, c.LooseSize.x, c.LooseSize.y})) << c.Name;
  }
}
