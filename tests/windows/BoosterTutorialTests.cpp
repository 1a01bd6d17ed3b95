/*
 * Follows the booster tutorial through one run: shown for a slot, pointing at it, closed by the
 * pick, then shown again and closed by its button. The tutorial comes from the briefing's own
 * prefab and is constructed by the test, while TestSlot gives it a rect to aim at and keeps the
 * callback it registers. The kit's analytics log shows which screen calls the tutorial made.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "kernel/Async/AsyncManager.h"
#include "kernel/BoosterManager/IBoosterTutorialSlot.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "tests/windows/BriefingKit.h"
#include "windows/BriefingWindow/BoosterTutorial.h"

using namespace WindowsTest;
using Game::UI::Windows::BriefingWindow::BoosterTutorial;

namespace {

// A booster slot of the briefing's strip, as the tutorial sees one.
struct TestSlot final : Game::UI::IBoosterTutorialSlot {
  explicit TestSlot(UI::RectTransform& rect) : Rect(rect) {}
  UI::RectTransform& Rect;
  // Set by the tutorial when it is shown and emptied again after the pick, so the test reads it to
  // see whether a pick is still awaited.
  std::function<void()> Callback;
  UI::RectTransform& GetRectTransform() override { return Rect; }
  void SetCallback(std::function<void()> callback) override { Callback = std::move(callback); }
  // The player picks the booster.
  void Pick() {
    // Called through a copy because the callback clears this slot's Callback while it runs;
    // calling the member directly would destroy the function in the middle of its own call.
    auto callback = Callback;
    if (callback) callback();
  }
};

}  // namespace

TEST(BoosterTutorial, ItPointsAtTheSlotFromTheNextFrameAndGoesWhenThePlayerPicksThatBooster) {
  BriefingKit kit;
  auto& world = kit.World;
  auto& tutorial = *kit.Briefing().GetGameObject().GetInChildren<BoosterTutorial>(true);
  tutorial.Construct({world.Resolve<Game::Localization::LocalizationSystem>(), world.Bus(),
                      world.Resolve<Game::Managers::AsyncManager::AsyncManager>(), &kit.Analytics, *world.tweens,
                      world.engine->Time()});
  kit.Briefing().Show({});
  EXPECT_FALSE(tutorial.GetGameObject().ActiveSelf()) << "hidden from its making";
  EXPECT_EQ(tutorial.ContinueText().GetText(), kit.Text("ui.window.briefing.tutorial.continue"));
  // Holds whether the briefing's own opening recorded nothing or ended with its visit.
  EXPECT_TRUE(kit.Analytics.Calls.empty() || kit.Analytics.Calls.back() == "visit 0") << "no tutorial screen yet";

  auto& slotObject = world.engine->GetWorld().Create("BoosterSlot", &kit.Briefing().GetGameObject());
  auto& rect = slotObject.Add<UI::RectTransform>();
  // Offset on both axes so that the direction is slanted. From the arrow's place at this moment,
  // the way back from the slot is (-120, 160), of length 200, which gives an up axis of (-0.6,
  // 0.8).
  slotObject.SetPosition({tutorial.Arrow().Position().x + 120, tutorial.Arrow().Position().y - 160, 0});
  TestSlot slot(rect);
  // Both places are taken before Show, which moves the background and sets the arrow going, so
  // that the return to them can be checked.
  const Engine::Vec3 backgroundAt = tutorial.Background().Position();
  const Engine::Vec3 arrowAt = tutorial.Arrow().LocalPosition();

  tutorial.Show(slot);
  EXPECT_EQ(kit.Analytics.Calls.back(), "visit 7");
  EXPECT_FALSE(tutorial.GetGameObject().ActiveSelf()) << "it waits a frame";
  world.Step();
  ASSERT_TRUE(tutorial.GetGameObject().ActiveSelf());
  EXPECT_EQ(tutorial.TutorialText().GetText(), kit.Text("tutorial.boosters"));
  EXPECT_FLOAT_EQ(tutorial.Background().Position().x, slotObject.Position().x);
  EXPECT_FLOAT_EQ(tutorial.Background().Position().y, backgroundAt.y);
  // The arrow's up axis points from the slot to the arrow: it points at the slot.
  const Engine::Vec3 away = tutorial.Arrow().Position() - slotObject.Position();
  const float length = std::sqrt(away.x * away.x + away.y * away.y);
  const Engine::Vec3 up = tutorial.Arrow().Up();
  EXPECT_NEAR(up.x, away.x / length, 1e-3);
  EXPECT_NEAR(up.y, away.y / length, 1e-3);
  EXPECT_TRUE(tutorial.IsPointing());
  world.Step(10);
  const Engine::Vec3 moved = tutorial.Arrow().LocalPosition();
  // The arrow's shift projected on its up axis. That axis points away from the slot, so a negative
  // result means it came closer, by more than one unit here.
  EXPECT_LT((moved.x - arrowAt.x) * up.x + (moved.y - arrowAt.y) * up.y, -1) << "towards the slot";

  ASSERT_TRUE(slot.Callback);
  // With the ten frames before, 70 frames at 30 a second make about 2.33 s, reported below as 2
  // whole seconds.
  world.Step(60);
  slot.Pick();
  EXPECT_FALSE(tutorial.GetGameObject().ActiveSelf());
  EXPECT_FALSE(slot.Callback) << "the pick's call is cleared";
  EXPECT_FALSE(tutorial.IsPointing());
  EXPECT_FLOAT_EQ(tutorial.Arrow().LocalPosition().x, arrowAt.x) << "back where the pointing started";
  EXPECT_FLOAT_EQ(tutorial.Arrow().LocalPosition().y, arrowAt.y);
  EXPECT_FLOAT_EQ(tutorial.Arrow().LocalRotation().ZDegrees(), 0);
  EXPECT_FLOAT_EQ(tutorial.Background().Position().x, backgroundAt.x);
  EXPECT_EQ(kit.Analytics.Calls.back(), "spent 7 2") << "about 2.3 s on screen";

  // Its continue button closes it too.
  tutorial.Show(slot);
  world.Step();
  ASSERT_TRUE(tutorial.GetGameObject().ActiveSelf());
  tutorial.ContinueButton().Click();
  EXPECT_FALSE(tutorial.GetGameObject().ActiveSelf());
}
