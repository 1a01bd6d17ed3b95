// The guide arrows' idle animation on level 2's HUD.
#include <algorithm>

#include "hud/RecArrows/RecArrowAnimation.h"
#include "hud/RecArrows/UIShinyEffect.h"
#include "platform/ui/Image.h"
#include "tests/hud/GuideWorld.h"

namespace {

using namespace GuideTest;
using Game::UI::RecArrows::RecArrowAnimation;
using Game::UI::RecArrows::UIShinyEffect;

TEST(RecArrowAnimation, TheHolderPulsesTheGlowBreathesAndAShineSweepsEveryEightToTwelveSeconds) {
  GuideWorld hud;
  if (!hud.Play({TaskRec("Bush_1")})) return;
  Engine::GameObject& holder = *hud.Guide().FirstRecArrow();
  Engine::GameObject& arrow = *holder.Find("Arrow");
  auto* animation = arrow.Get<RecArrowAnimation>();
  ASSERT_NE(animation, nullptr);
  auto* shine = arrow.Get<UIShinyEffect>();
  ASSERT_NE(shine, nullptr);
  UI::Image& glow = *arrow.Find("Glow")->Get<UI::Image>();

  // The arrow has run since the level was made, so the loops stand at any phase: over two seconds
  // (frames of 1/30 s) each runs its whole way and back.
  float minScale = 2, maxScale = 0, minGlow = 2, maxGlow = 0;
  for (int frame = 0; frame < 62; ++frame) {
    hud.Step();
    minScale = std::min(minScale, holder.LocalScale().x);
    maxScale = std::max(maxScale, holder.LocalScale().x);
    minGlow = std::min(minGlow, glow.GetColor().a);
    maxGlow = std::max(maxGlow, glow.GetColor().a);
  }
  EXPECT_NEAR(minScale, 0.9f, 0.01f);
  EXPECT_NEAR(maxScale, 1.0f, 0.01f);
  EXPECT_NEAR(minGlow, 0.2f, 0.02f);
  EXPECT_NEAR(maxGlow, 1.0f, 0.02f);

  // Frame by frame until the sweep starts: the shine jumps to 1 and runs back to 0 over 1.8 s.
  int frames = 0;
  while (shine->Location() < 0.5f && frames < 400) {
    hud.Step();
    ++frames;
  }
  ASSERT_LT(frames, 400) << "no shine within ten seconds";
  const float next = animation->SecondsToNextShine();
  EXPECT_GE(next, 7.9f);
  EXPECT_LE(next, 12.0f);
  hud.Step(27);
  EXPECT_GT(shine->Location(), 0.0f);
  EXPECT_LT(shine->Location(), 1.0f);
  hud.Step(28);
  EXPECT_EQ(shine->Location(), 0);
  EXPECT_EQ(animation->GetBounds().Center, arrow.Position());
}

}  // namespace
