// The map's strip: a selection brings its stand to the middle over half a second, held within half
// the strip's width, and a new selection first finishes the scroll under way.
#include <gtest/gtest.h>

#include "map/LevelButton/UIScrollContent.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/RectTransform.h"
#include "tests/frame/FrameTestWorld.h"

using Game::UI::LevelButton::UIScrollContent;

namespace {

struct Strip {
  FrameTest::FrameTestWorld World;
  UIScrollContent* Scroll = nullptr;
  UI::RectTransform* Content = nullptr;
  Strip() {
    auto& objects = World.engine->GetWorld();
    auto& strip = objects.Create("Strip");
    strip.Add<UI::RectTransform>();
    Scroll = &strip.Add<UIScrollContent>(*World.tweens);
    auto& content = objects.Create("Content");
    content.SetParent(&strip);
    Content = &content.Add<UI::RectTransform>();
    Content->SetSizeDelta({1000, 300});
    Content->SetAnchoredPosition({0, 40});
    Scroll->Content = Engine::Handle<UI::RectTransform>(Content);
  }
  float X() const { return Content->AnchoredPosition().x; }
};

}  // namespace

TEST(UIScrollContent, MovesToTheStandsMirrorHeldWithinHalfTheStripInHalfASecond) {
  struct Case {
    float Target;
    float Reached;
  } cases[] = {{-300, -300}, {499, 499}, {-900, -500}, {750, 500}, {0, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Target);
    Strip strip;
    strip.Scroll->SetAlignment({c.Target, 80, 0});
    strip.World.Step(7);  // about a quarter of a second: under way, not there yet
    if (c.Reached != 0) {
      EXPECT_NE(strip.X(), 0);
      EXPECT_NE(strip.X(), c.Reached);
    }
    strip.World.Step(9);  // past half a second
    EXPECT_NEAR(strip.X(), c.Reached, 0.01);
    EXPECT_NEAR(strip.Content->AnchoredPosition().y, 0, 0.01) << "the strip scrolls along its line only";
  }
}

TEST(UIScrollContent, ANewSelectionFinishesTheScrollUnderWayFirst) {
  Strip strip;
  strip.Scroll->SetAlignment({-400, 0, 0});
  strip.World.Step(3);
  strip.Scroll->SetAlignment({200, 0, 0});
  // The new scroll starts from where the first was going.
  strip.World.Step(1);
  EXPECT_LT(strip.X(), -300);
  strip.World.Step(16);
  EXPECT_NEAR(strip.X(), 200, 0.01);
}

TEST(UIScrollContent, WithoutAStripNothingMoves) {
  Strip strip;
  strip.Scroll->Content = {};
  strip.Scroll->SetAlignment({-400, 0, 0});
  strip.World.Step(20);
  EXPECT_NEAR(strip.X(), 0, 0.01);
}
