/*
 * Runs a table of aspect modes against an element centred in a 200×100 slot and compares the rect
 * it ends up with. Each case builds its own canvas, slot and icon, so nothing carries over between
 * modes. Each case then offers a ratio of zero, which must leave the stored one alone.
 */
#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/ui/AspectRatioFitter.h"
#include "platform/ui/RectTransform.h"
#include "tests/platform/ui/UiFixture.h"

using Engine::Rect;
using Engine::Vec2;
using UI::AspectMode;

TEST(AspectRatioFitter, KeepsItsElementAtTheRatioOneSideFollowingTheOtherOrInsideItsParent) {
  struct Case {
    const char* Name;
    AspectMode Mode;
    float Ratio;
    Vec2 SizeDelta;
    Rect Expected;  // screen pixels, in a 200×100 parent centred on the 800×600 screen
  };
  // The ratio is width over height: 30 high at ratio 2 gives 60 wide, and 40 wide at 0.5 gives 80
  // high, both still centred on (400, 300).
  const Case cases[] = {
      {"height leads", AspectMode::HeightControlsWidth, 2, {40, 30}, {370, 285, 60, 30}},
      {"width leads", AspectMode::WidthControlsHeight, 0.5f, {40, 30}, {380, 260, 40, 80}},
      {"wide picture in the parent", AspectMode::FitInParent, 4, {10, 10}, {300, 275, 200, 50}},
      {"tall picture in the parent", AspectMode::FitInParent, 0.5f, {10, 10}, {375, 250, 50, 100}},
      {"no mode leaves it", AspectMode::None, 3, {40, 30}, {380, 285, 40, 30}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    UiFixture f;
    auto& canvas = f.AddCanvas("Canvas");
    auto& parent = f.AddElement("Slot", canvas.GetGameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {200, 100});
    auto& rect = f.AddElement("Icon", parent.GetGameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, c.SizeDelta);
    auto& fitter = rect.GetGameObject().Add<UI::AspectRatioFitter>();
    fitter.SetMode(c.Mode);
    fitter.SetAspectRatio(c.Ratio);
    // No frame or layout is run after the setters, so the new size has to be visible at once.
    EXPECT_EQ(rect.WorldRect(), c.Expected);
    // A picture without height has no ratio: the last one stays.
    fitter.SetAspectRatio(0);
    EXPECT_EQ(fitter.AspectRatio(), c.Ratio);
  }
}
