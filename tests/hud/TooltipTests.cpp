/*
 * Checks the tooltip panel from both ends: simulated touches on HUD elements that must lead to
 * show and hide signals, and signals fired straight on the level's bus that must place, fill, show
 * or hide the panel. The panel reacts to a signal within the call that fires it, while touches,
 * hold times and fades need stepped frames. The panel starts listening only once a level is
 * entered, so a signal fired at the menu leaves it hidden.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "flow/GameManager/GameManager.h"
#include "frame/Cameras/CameraManager.h"
#include "frame/Cameras/MainCamera.h"
#include "frame/GameManager/GamePauseManager.h"
#include "hud/Tooltips/Signals/TooltipSignals.h"
#include "hud/Tooltips/UITooltipWindow.h"
#include "hud/UISpellBar/UISpellBar.h"
#include "hud/UISpellBar/UISpellButton.h"
#include "kernel/GameManager/GameState.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "tests/hud/HudWorld.h"
#include "tests/rules/RecordsFixture.h"

namespace {

using Game::Managers::GameManager::GameState;
using Game::UI::Signals::HideTooltipSignal;
using Game::UI::Signals::ShowTooltipSignal;
using Game::UI::Tooltip::UITooltipWindow;
using RulesTest::Heard;

constexpr int FramesPerSecond = 30;  // the level world's frame time

UITooltipWindow& Panel(HudTest::HudWorld& w) { return w.Level.App<UITooltipWindow>(); }
Engine::GameObject& PanelObject(HudTest::HudWorld& w) { return *Panel(w)._tooltipObject.Get(); }

// The screen point of the middle of a HUD element, where a finger presses it.
Engine::Vec2 ScreenPointOf(HudTest::HudWorld& w, Engine::GameObject& element) {
  auto* rect = element.Get<UI::RectTransform>();
  // The rectangle is in the canvas's world units with x and y at its low corner, so x 2 and width
  // 4 give a middle of 4; the canvas then turns that into screen pixels.
  const auto box = rect->WorldRect();
  const Engine::Vec3 middle{box.x + box.width / 2, box.y + box.height / 2, 0};
  return w.Canvas().Get<UI::Canvas>()->WorldToScreen(middle);
}

void Touch(HudTest::HudWorld& w, Engine::TouchPhase phase, Engine::Vec2 at) {
  // This only queues the event for the backend's next input; nothing reacts until the caller steps
  // the world.
  w.Level.Game->Backend->Next().Touches.push_back({0, phase, at, {}});
}

Engine::Vec2 WorldCameraScreenPoint(HudTest::HudWorld& w, Engine::Vec3 world) {
  auto& cameras = w.Level.App<Game::Managers::CameraManager::CameraManager>();
  // Climbs to the nearest ancestor with a Canvas, then on to the topmost object, whose own Canvas
  // supplies the screen size. That topmost object must carry a Canvas, as the result is used
  // without a check.
  auto* canvas = PanelObject(w).Parent();
  while (canvas && !canvas->Get<UI::Canvas>()) canvas = canvas->Parent();
  while (canvas && canvas->Parent()) canvas = canvas->Parent();
  return cameras.GetMainCamera().GetView()->WorldToScreen(world, canvas->Get<UI::Canvas>()->Screen());
}

// A level world the pointer reaches.
RulesTest::LevelWorldOptions Pointed() {
  RulesTest::LevelWorldOptions options;
  options.WithDrawing = true;
  return options;
}

}  // namespace

TEST(UITooltipProvider, AFingerHeldOnAStripSlotShowsItsTooltipOnceAfterHalfASecondUntilItLifts) {
  struct Case {
    const char* Slot;
    double HoldSeconds;
    bool Shows;
  };
  // At 30 frames a second the holds become 12, 21 and 60 frames, either side of the 15 frames that
  // make half a second. The 2 second row shows that a long hold does not repeat the signal.
  const Case cases[] = {
      {"Food", 0.4, false},
      {"Food", 0.7, true},
      {"Food", 2.0, true},
      {"goal.Food", 0.4, false},
      {"goal.Food", 0.7, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.Slot) + " held " + std::to_string(c.HoldSeconds) + " s");
    // A fresh world for each case keeps a shown panel or a running hold from leaking into the next
    // one.
    HudTest::HudWorld w(Pointed());
    if (!w.Play(0)) return;
    const bool goal = std::string(c.Slot).starts_with("goal.");
    Engine::GameObject& slot = goal ? w.Goals().Slots().at(0)->GetGameObject() : w.Stock().Slots().at(0)->GetGameObject();
    // Both recorders must be listening before the press, or the counts below would miss signals.
    Heard<ShowTooltipSignal> shown(w.Level.Bus());
    Heard<HideTooltipSignal> hidden(w.Level.Bus());

    const Engine::Vec2 at = ScreenPointOf(w, slot);
    Touch(w, Engine::TouchPhase::Began, at);
    w.Step(static_cast<int>(c.HoldSeconds * FramesPerSecond));
    // Asserted, not just expected, because the first element is indexed below.
    ASSERT_EQ(shown.All.size(), c.Shows ? 1u : 0u) << "once per press, however long it is held";
    EXPECT_TRUE(hidden.All.empty());
    EXPECT_EQ(PanelObject(w).ActiveSelf(), c.Shows);
    if (c.Shows) {
      EXPECT_EQ(shown.All[0].SignalTooltipId, c.Slot);
      EXPECT_FALSE(shown.All[0].IsGlobalCanvas);
      EXPECT_EQ(shown.All[0].SignalTooltipPosition, slot.Position());
      const std::string line = goal ? "Goal: gather this much food." : "Food: workers gather it from bushes and fields.";
      EXPECT_EQ(Panel(w)._infoText->GetText(), line);
    }

    Touch(w, Engine::TouchPhase::Ended, at);
    w.Step();
    // Two hides are expected even after a short hold that showed nothing, so hiding an already
    // hidden panel has to be harmless.
    EXPECT_EQ(hidden.All.size(), 2u) << "the finger's release and its exit each hide the tooltip";
    w.Step(FramesPerSecond / 2);
    EXPECT_FALSE(PanelObject(w).ActiveSelf()) << "faded out and put away";
  }
}

TEST(UITooltipWindow, APanelBesideAHudElementHangsFromTheCornerAwayFromTheScreenEdge) {
  struct Case {
    const char* Name;
    Engine::Vec3 At;
    bool IsGlobalCanvas;
    Engine::Vec2 Anchor, Pivot;
    Engine::Vec3 ScreenOf;  // the world point whose screen point the panel goes to
  };
  // The panel goes to a point offset from the element, and the offset depends on the element's
  // place: (3, 1) on the right moves by (-1.8, +0.8), (-3, 5) in the top row by (+2.5, +0.85), and
  // (-3, 2) lower down by (+1.2, -0.4). The exact middle gets no offset. Anchor and pivot share
  // the same corner.
  const Case cases[] = {
      {"right half", {3, 1, 7}, false, {1, 1}, {1, 1}, {1.2f, 1.8f, 0}},
      {"left, top row", {-3, 5, 0}, false, {0, 1}, {0, 1}, {-0.5f, 5.85f, 0}},
      {"left, lower", {-3, 2, 0}, false, {0, 1}, {0, 1}, {-1.8f, 1.6f, 0}},
      {"the middle", {0, 0, 0}, false, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0, 0}},
  };
  HudTest::HudWorld w(Pointed());
  if (!w.Play(0)) return;
  auto& bus = w.Level.Bus();
  auto& panel = Panel(w);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    bus.Fire(ShowTooltipSignal{c.At, "Wood", c.IsGlobalCanvas});
    auto* rect = panel.TooltipRect();
    ASSERT_NE(rect, nullptr);
    EXPECT_EQ(rect->AnchorMin(), c.Anchor);
    EXPECT_EQ(rect->AnchorMax(), c.Anchor);
    EXPECT_EQ(rect->Pivot(), c.Pivot);
    const Engine::Vec2 expected = WorldCameraScreenPoint(w, c.ScreenOf);
    EXPECT_NEAR(PanelObject(w).Position().x, expected.x, 0.01f);
    EXPECT_NEAR(PanelObject(w).Position().y, expected.y, 0.01f);
    // The first row passes a depth of 7, which must not reach the panel.
    EXPECT_EQ(PanelObject(w).Position().z, 0);
    EXPECT_EQ(panel._infoText->GetText(), "Wood: workers chop it.");
  }
  // A window's point is already one of the global canvas.
  bus.Fire(ShowTooltipSignal{{400, 300, 5}, "Gold", true});
  // A pivot of (0.5, 0) puts the middle of the panel's bottom edge on the point, so the panel
  // stands above it. The point is used unconverted, apart from its depth of 5 becoming 0.
  EXPECT_EQ(panel.TooltipRect()->Pivot(), (Engine::Vec2{0.5f, 0}));
  EXPECT_EQ(PanelObject(w).Position(), (Engine::Vec3{400, 300, 0}));
  EXPECT_EQ(panel.TooltipPrefix(), "gold");

  // An id without a line shows the missing key's answer; the panel fades in over 0.2 s.
  bus.Fire(ShowTooltipSignal{{400, 300, 0}, "NoSuchThing", true});
  EXPECT_EQ(panel._infoText->GetText(), "ui.window.tooltip.nosuchthing");
  // Ten frames are a third of a second, enough for the 0.2 s fade to finish.
  w.Step(FramesPerSecond / 3);
  EXPECT_FLOAT_EQ(panel.TooltipCanvasGroup()->Alpha(), 1);
}

TEST(UITooltipWindow, ListensFromTheFirstPreGameplayAndShowsHudTooltipsOnlyInGameplayPausedOrNot) {
  HudTest::HudWorld w(Pointed());
  auto& bus = w.Level.Bus();
  auto& panel = Panel(w);
  // Booted to the menu: nothing listens yet.
  bus.Fire(ShowTooltipSignal{{400, 300, 0}, "Food", true});
  EXPECT_FALSE(panel.IsInitialized());
  EXPECT_FALSE(PanelObject(w).ActiveSelf());

  struct Step {
    GameState State;
    bool Paused;
    bool IsGlobalCanvas;
    bool Shows;
  };
  // The rows run in order in one world, so each starts from the state the previous row left. HUD
  // tooltips and window tooltips differ only in the global canvas flag, and the flag alone decides
  // the outcome in PreGameplay and Victory.
  const Step steps[] = {
      {GameState::PreGameplay, false, false, false},
      {GameState::PreGameplay, false, true, true},
      {GameState::Gameplay, false, false, true},
      {GameState::Gameplay, true, false, true},
      {GameState::Victory, false, false, false},
      {GameState::Victory, false, true, true},
  };
  w.Level.EnterLevel(0);
  for (const auto& s : steps) {
    SCOPED_TRACE(Game::Managers::GameManager::ToString(s.State) + (s.IsGlobalCanvas ? " window" : " HUD"));
    // Rows that share a state skip the change, so the state is not entered twice.
    if (w.Level.Game->Manager().GetCurrentState() != s.State) w.Level.Game->Manager().ChangeState(s.State);
    w.Level.App<Game::Managers::GameManager::GamePauseManager>().SetGamePaused(s.Paused);
    // Puts away the panel from the previous row, so that the check below sees only this row's
    // signal. In the paused row this also requires the fade to run to its end while the game is
    // paused.
    bus.Fire(HideTooltipSignal{});
    w.Step(FramesPerSecond / 2);
    ASSERT_FALSE(PanelObject(w).ActiveSelf());
    bus.Fire(ShowTooltipSignal{{1, 1, 0}, "Food", s.IsGlobalCanvas});
    EXPECT_EQ(PanelObject(w).ActiveSelf(), s.Shows);
  }
  EXPECT_TRUE(panel.IsInitialized());
}

TEST(UISpellButton, AFingerHeldOnTheSpellButtonNamesItsSpellInTheTooltipAndAQuickTapShowsNone) {
  HudTest::HudWorld w(Pointed());
  if (!w.Play(2)) return;
  auto& bar = w.In<Game::UI::UISpellBar>();
  ASSERT_FALSE(bar.Buttons().empty());
  Engine::GameObject& button = bar.Buttons().at(0)->GetGameObject();
  Heard<ShowTooltipSignal> shown(w.Level.Bus());
  const Engine::Vec2 at = ScreenPointOf(w, button);

  // A tap is over before the half second: no tooltip.
  Touch(w, Engine::TouchPhase::Began, at);
  w.Step(3);
  Touch(w, Engine::TouchPhase::Ended, at);
  // Waits a full second after the release, so a hold timer that kept running would still be
  // caught.
  w.Step(FramesPerSecond);
  EXPECT_TRUE(shown.All.empty());

  Touch(w, Engine::TouchPhase::Began, at);
  // Multiplied before dividing: 30 * 7 / 10 is 21 frames, whereas 7 / 10 first would give 0 in
  // integers.
  w.Step(FramesPerSecond * 7 / 10);
  ASSERT_EQ(shown.All.size(), 1u);
  EXPECT_EQ(shown.All[0].SignalTooltipId, "Acceleration");
  EXPECT_FALSE(shown.All[0].IsGlobalCanvas) << "beside the bar on the level's canvas";
  EXPECT_EQ(shown.All[0].SignalTooltipPosition, button.Position());
  EXPECT_TRUE(PanelObject(w).ActiveSelf());
  EXPECT_EQ(Panel(w)._infoText->GetText(), "Acceleration: the workers walk and work faster for a while");
  Touch(w, Engine::TouchPhase::Ended, at);
  w.Step(FramesPerSecond / 2);
  EXPECT_FALSE(PanelObject(w).ActiveSelf());
}
