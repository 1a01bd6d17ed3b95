// The stock and goal strips of level 0's HUD over the real stock, goals and icon locator.
#include <gtest/gtest.h>

#include "hud/Canvases/TemplateParts.h"
#include "hud/UIResourceDisplay/UIResourcesLabel.h"
#include "kernel/Tasks/Signals/TaskCreationFailedNotEnoughResourcesSignal.h"
#include "platform/core/World.h"
#include "platform/di/SignalBus.h"
#include "rules/GoalManager/GoalManager.h"
#include "rules/GoalManager/Signals/GoalCompleteSignal.h"
#include "rules/GoalManager/Signals/HighlightGoalsSignal.h"
#include "rules/LevelSettingsManager/Signals/LevelSettingsInitializedSignal.h"
#include "rules/ResourceManager/ResourceManager.h"
#include "tests/hud/HudWorld.h"

namespace {

using Game::Entities::ResourceStack;
using Game::Entities::Enums::EResourceType;
using Game::UI::UIResourceDisplaySlot;
using HudTest::SpriteOf;
using HudTest::TextOf;

// Plays level 0 and checks the two strips of its HUD against the live stock and goals. The tests
// change the stock through its manager or fire signals on the level's buses, step frames, and then
// read texts, sprites, colours and tween handles from the slots. Time moves only through Step, so
// every expected number follows from the frame length and the count of frames. Each test that
// needs a HUD builds its own world, because stock, goals and running tweens would otherwise carry
// over.
UI::Text* CountOf(Engine::GameObject& slot) { return slot.GetInChildren<UI::Text>(true); }

TEST(HudStrips, Level0ShowsItsFoodStockAndItsFoodGoalWithTheirIconsAndCaptions) {
  HudTest::HudWorld hud;
  if (!hud.Play(0)) return;
  auto slots = hud.Stock().Slots();
  // Fatal, because the lines below index the first slot and would read past an empty list.
  ASSERT_EQ(slots.size(), 1u);
  EXPECT_EQ(slots[0]->GetResourceType(), EResourceType::Food);
  EXPECT_EQ(TextOf(CountOf(slots[0]->GetGameObject())), "2");
  EXPECT_EQ(SpriteOf(Game::UI::FindNamed<UI::Image>(slots[0]->GetGameObject(), "Icon")), "Food");
  EXPECT_EQ(slots[0]->GetGameObject().Parent(), &hud.Node("Static/SafeHorizontal/ResourceDisplay"));

  auto goals = hud.Goals().Slots();
  ASSERT_EQ(goals.size(), 1u);
  EXPECT_EQ(TextOf(goals[0]->TextField()), "10");
  EXPECT_EQ(SpriteOf(goals[0]->Icon()), "Food");
  EXPECT_FALSE(goals[0]->Mark()->Enabled());
  EXPECT_EQ(hud.Goals().GetGoalIcon(goals[0]->GetId()), "Food");
  EXPECT_EQ(hud.Goals().GetGoalIconPosition(goals[0]->GetId()), goals[0]->GetGameObject().Position());

  EXPECT_EQ(SpriteOf(hud.Node("Static/ResourcesLabel").Get<UI::Image>()), "Resources_en");
  EXPECT_EQ(SpriteOf(hud.Node("Static/GoalsLabel").Get<UI::Image>()), "Goals_en");
  // One type shown: the strip keeps its own background, and the caption stands 150/490 of its
  // authored distance from the canvas's centre.
  EXPECT_NE(SpriteOf(hud.Node("Static/SafeHorizontal/ResourceDisplay").Get<UI::Image>()), "ResourcesBackground3");
  auto& caption = hud.Node("Static/ResourcesLabel");
  const float centre = hud.Canvas().Position().x;
  // LossyScale turns the template's canvas units into world units, the space in which Position
  // answers. In canvas units the caption ends at 600 × 150 / 490, about 184 right of the centre.
  const float authored = 600 * hud.Canvas().LossyScale().x;  // the template puts it 600 units right of the centre
  EXPECT_NEAR(caption.Position().x - centre, authored * 150 / 490, 1e-3f);

  // Nothing of a type or goal the strips do not show.
  EXPECT_EQ(hud.Stock().GetResourceIconPosition(EResourceType::Gold), (Engine::Vec3{}));
  EXPECT_EQ(hud.Stock().GetResourceIcon(EResourceType::Gold), nullptr);
  // An unknown goal id comes back unchanged as its own icon name, while its position falls back to
  // the zero vector.
  EXPECT_EQ(hud.Goals().GetGoalIcon("no such goal"), "no such goal");
  EXPECT_EQ(hud.Goals().GetGoalIconPosition("no such goal"), (Engine::Vec3{}));
}

TEST(HudStrips, ACounterEasesToTheStockAndEveryCounterPunches) {
  RulesTest::LevelWorldOptions options;
  // The texts expected below depend on this frame length. At 1/60 each frame closes a sixth of the
  // gap to the stock; a longer frame would close more and show other numbers.
  options.FrameDelta = 1.0 / 60;
  HudTest::HudWorld hud(options);
  if (!hud.Play(0)) return;
  auto& stock = hud.In<Game::Managers::ResourceManager::ResourceManager>();
  UIResourceDisplaySlot& food = *hud.Stock().Slots().at(0);
  ASSERT_EQ(TextOf(CountOf(food.GetGameObject())), "2");
  ASSERT_EQ(food.CurrentValue(), 2);
  stock.Push({ResourceStack{10, EResourceType::Food, {}}});
  // Read before any frame is stepped, so the punch must be started by the stock change itself. It
  // runs on the text's object, not on the slot.
  EXPECT_TRUE(hud.Level.Game->tweens->IsTweening(CountOf(food.GetGameObject())->GetGameObject())) << "no punch";
  // 2 + 1/60 × 10 × 10 ≈ 3.67 after one frame; 12 after 17, the inner value about 11.55.
  const char* expected[] = {"4", "5"};
  // The gap starts at 10 and shrinks by a sixth each frame: 12 - 10 × 5/6 is 3.67, shown as 4, and
  // 12 - 10 × 25/36 is 5.06, shown as 5.
  for (const char* text : expected) {
    hud.Step();
    EXPECT_EQ(TextOf(CountOf(food.GetGameObject())), text);
  }
  // With the two frames above this makes 17, the first count at which the value rounds to 12:
  // after 16 it is about 11.46 and still reads 11.
  hud.Step(15);
  EXPECT_EQ(TextOf(CountOf(food.GetGameObject())), "12");
  EXPECT_NEAR(food.CurrentValue(), 11.55f, 0.05f);
  EXPECT_EQ(food.RealValue(), 12);
  // The fraction left over stays: nothing moves while the rounded value is the stock.
  hud.Step(5);
  EXPECT_NEAR(food.CurrentValue(), 11.55f, 0.05f);
}

TEST(HudStrips, ARefusedOrderFlashesTheCounterOfItsCostAndShakesItsArrowOnce) {
  HudTest::HudWorld hud;
  if (!hud.Play(0)) return;
  UIResourceDisplaySlot& food = *hud.Stock().Slots().at(0);
  EXPECT_FALSE(food.IsArrowShown());
  auto& bus = hud.Level.Level().Resolve<DI::SignalBus>();
  using Refused = Game::Managers::TaskManager::Signals::TaskCreationFailedNotEnoughResourcesSignal;
  bus.Fire(Refused{nullptr, {ResourceStack{3, EResourceType::Wood, {}}}});
  EXPECT_FALSE(food.FlashSequence().IsActive()) << "a cost without food leaves the food counter alone";
  bus.Fire(Refused{nullptr, {ResourceStack{3, EResourceType::Food, {}}, ResourceStack{2, EResourceType::Wood, {}}}});
  hud.Step();
  // The handle is kept so that the next refusal can be judged by identity: an equal handle means
  // the running flash was neither replaced nor begun again.
  const Tween::Sequence first = food.FlashSequence();
  EXPECT_TRUE(first.IsPlaying());
  EXPECT_TRUE(food.IsArrowShown());
  bus.Fire(Refused{nullptr, {ResourceStack{3, EResourceType::Food, {}}}});
  EXPECT_EQ(food.FlashSequence(), first) << "a second refusal restarted the flash";
  hud.Step(40);  // over a second at 30 frames a second
  EXPECT_FALSE(food.FlashSequence().IsActive());
  EXPECT_FALSE(food.IsArrowShown());
  // The flash tints the slot's own image, so ending it must also bring the colour back to white.
  EXPECT_EQ(food.GetGameObject().Get<UI::Image>()->GetColor(), Engine::Color::White());

  food.VisibleSlot();
  const Tween::Sequence loop = food.FlashSequence();
  // Unlike a refusal, which leaves a running flash alone, a repeated VisibleSlot ends the earlier
  // sequence and starts a new one. The old handle is kept to prove that it ended.
  food.VisibleSlot();
  EXPECT_FALSE(loop.IsActive()) << "two highlights at once";
  EXPECT_TRUE(food.FlashSequence().IsPlaying());
  hud.Step(10);
  // The highlight is stopped while it is still playing, so the slot has to restore white itself
  // and cannot count on the tween reaching its end.
  food.UnvisibleSlot();
  EXPECT_FALSE(food.FlashSequence().IsActive());
  EXPECT_EQ(food.GetGameObject().Get<UI::Image>()->GetColor(), Engine::Color::White());
}

TEST(HudStrips, ALaterSettingsAnnouncementRebuildsTheStockStripInsteadOfAddingASecondSet) {
  HudTest::HudWorld hud;
  if (!hud.Play(0)) return;
  auto& bus = hud.Level.Bus();
  // Play has already built the strip, so this announcement reaches a strip that has its slot.
  bus.Fire(Game::Managers::LevelSettingsManager::Signals::LevelSettingsInitializedSignal{});
  hud.Step(2);
  EXPECT_EQ(hud.Stock().Slots().size(), 1u);
  // Counting children as well as slots catches an old slot object that has left the list but still
  // hangs under the strip.
  EXPECT_EQ(hud.Node("Static/SafeHorizontal/ResourceDisplay").ChildCount(), 1);
}

TEST(HudStrips, AMetGoalShowsItsTickAndTheHighlightSweepIsNotRestarted) {
  HudTest::HudWorld hud;
  if (!hud.Play(0)) return;
  auto& slot = *hud.Goals().Slots().at(0);
  auto& bus = hud.Level.Level().Resolve<DI::SignalBus>();
  bus.Fire(Game::Managers::GoalManager::Signals::HighlightGoalsSignal{});
  hud.Step(2);
  ASSERT_TRUE(slot.IsHighlighting());
  auto material = slot.Icon()->Materials().Shared();
  ASSERT_NE(material, nullptr);
  // The sweep lowers this value as it runs. A restart would lift it again, so a smaller reading
  // one frame after the second signal shows that the first sweep carried on.
  const float u = material->GetFloat("_HighlightU");
  EXPECT_LT(u, 1);
  bus.Fire(Game::Managers::GoalManager::Signals::HighlightGoalsSignal{});
  hud.Step();
  EXPECT_LT(material->GetFloat("_HighlightU"), u) << "the sweep started over";
  hud.Step(40);
  EXPECT_FALSE(slot.IsHighlighting());
  // The finished sweep leaves the material at its resting values, with the highlight's visibility
  // at zero so that nothing of it stays on the icon.
  EXPECT_NEAR(material->GetFloat("_HighlightU"), -0.2f, 1e-4f);
  EXPECT_NEAR(material->GetFloat("_HighlightV"), 0.5f, 1e-4f);
  EXPECT_NEAR(material->GetFloat("_HighlightVisibility"), 0, 1e-4f);

  auto* goal = hud.In<Game::Managers::GoalManager::GoalManager>().GetCurrentGoals().at(0);
  // The goal is the manager's own object, but the signal is fired by hand, without the goal being
  // met. No frame follows, so the number must give way to the tick within the signal's handling.
  bus.Fire(Game::Managers::GoalManager::Signals::GoalCompleteSignal{goal});
  EXPECT_FALSE(slot.TextField()->Enabled());
  EXPECT_TRUE(slot.Mark()->Enabled());
}

// Three types are the reference and keep the authored distance; each type more or fewer moves the
// caption by 170. So one type gives 490 - 2 × 170 = 150, the figure level 0's caption is checked
// with above, and four give 660.
TEST(HudStrips, TheStockCaptionStandsByTheNumberOfTypesShown) {
  struct Case {
    int Count;
    float Expected;
  } cases[] = {{3, 490}, {2, 320}, {1, 150}, {4, 660}};
  for (const auto& c : cases) EXPECT_FLOAT_EQ(Game::UI::UIResourcesLabel::PositionFor(490, c.Count), c.Expected) << c.Count;
}

}  // namespace
