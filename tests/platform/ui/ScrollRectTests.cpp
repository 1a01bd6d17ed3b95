/*
 * Checks how a scroll view maps its normalized position to the place of its content, where 1 shows
 * the top and 0 the bottom. The fixture hangs content of a chosen height from the top of a 200 px
 * view; the tests set positions and read back the content's world rect.
 */
#include <gtest/gtest.h>

#include "platform/ui/ScrollRect.h"
#include "tests/platform/ui/UiFixture.h"

using namespace UI;

namespace {
// A 200 px high view at y 100..300 over content of the given height, hung from the view's top.
struct ScrollFixture : UiFixture {
  ScrollRect* Scroll;
  RectTransform* Content;
  explicit ScrollFixture(float contentHeight) {
    auto& canvas = AddCanvas("Canvas");
    auto& view = AddElement("View", canvas.GetGameObject(), {0, 0}, {0, 0}, {0, 0}, {100, 100}, {300, 200});
    Scroll = &view.GetGameObject().Add<ScrollRect>();
    // With anchors and pivot at the top, extra height grows downwards.
    Content = &AddElement("Content", view.GetGameObject(), {0, 1}, {1, 1}, {0, 1}, {}, {0, contentHeight});
    Scroll->SetContent(Content);
  }
};
}  // namespace

TEST(ScrollRect, OneIsTheTopAndZeroTheBottom) {
  ScrollFixture f(1000);
  EXPECT_FLOAT_EQ(f.Scroll->VerticalNormalizedPosition(), 1);  // content top at the view top
  struct Case {
    float Set, ContentBottom;
  };
  // The content can travel 1000 - 200 = 800, so its bottom is at -700 + (1 - position) × 800: 0.25
  // gives -100. Values outside 0 to 1 are clamped.
  const Case cases[] = {{1, -700}, {0, 100}, {0.5f, -300}, {0.25f, -100}, {2, -700}, {-1, 100}};
  for (const auto& c : cases) {
    f.Scroll->SetVerticalNormalizedPosition(c.Set);
    EXPECT_FLOAT_EQ(f.Content->WorldRect().y, c.ContentBottom) << c.Set;
    EXPECT_FLOAT_EQ(f.Scroll->VerticalNormalizedPosition(), std::clamp(c.Set, 0.0f, 1.0f)) << c.Set;
  }
}

TEST(ScrollRect, LoweringThePositionStepByStepReachesTheBottom) {
  ScrollFixture f(1000);
  f.Scroll->SetVerticalNormalizedPosition(1);
  int frames = 0;
  while (f.Scroll->VerticalNormalizedPosition() > 0 && frames < 1000) {
    f.Scroll->SetVerticalNormalizedPosition(f.Scroll->VerticalNormalizedPosition() - 0.015f);
    f.Step();  // layout runs in between and must not undo the scroll
    ++frames;
  }
  // 66 steps of 0.015 make 0.99; the 67th is clamped at 0.
  EXPECT_EQ(frames, 67);
}

TEST(ScrollRect, ContentThatFitsCannotScroll) {
  ScrollFixture f(150);
  EXPECT_FLOAT_EQ(f.Scroll->VerticalNormalizedPosition(), 0);
  float before = f.Content->WorldRect().y;
  f.Scroll->SetVerticalNormalizedPosition(1);
  EXPECT_FLOAT_EQ(f.Content->WorldRect().y, before);
}

TEST(ScrollRect, WithoutContentItReadsZero) {
  UiFixture f;
  auto& canvas = f.AddCanvas("Canvas");
  auto& view = f.AddStretched("View", canvas.GetGameObject());
  auto& scroll = view.GetGameObject().Add<ScrollRect>();
  // With no content, setting must be harmless.
  scroll.SetVerticalNormalizedPosition(1);
  EXPECT_EQ(scroll.VerticalNormalizedPosition(), 0);
}
