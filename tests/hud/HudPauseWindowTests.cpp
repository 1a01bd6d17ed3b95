// The HUD's pause button in a level opens the game's own pause menu, which resumes the level again.
#include <gtest/gtest.h>

#include "frame/GameManager/GamePauseManager.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "tests/hud/HudWorld.h"
#include "windows/PauseWindow/PauseWindow.h"
#include "windows/WindowManager/WindowManager.h"

namespace {

// Clicks the HUD's pause button on level 0 and follows the result through two objects of the
// running level: the window manager, whose list must hold exactly the menu fetched by type, and
// the pause manager, whose flag must turn on with it. Clicking the button inside the menu must
// then undo both. The closed, unpaused start is asserted first, since the later checks mean
// nothing without it.
TEST(HudPauseButton, InALevelItOpensThePauseMenuOverThePausedLevelAndTheMenusResumeGoesBackToPlay) {
  HudTest::HudWorld hud;
  if (!hud.Play(0)) return;
  auto& windows = hud.Level.Game->Windows();
  auto& pause = windows.GetWindow<Game::UI::Windows::PauseWindow::PauseWindow>();
  auto& paused = hud.Level.Game->Pause();
  ASSERT_FALSE(paused.IsPaused());
  ASSERT_FALSE(pause.IsShowing());

  hud.Node("VerticalScalarCanvas/Safe/PauseButton").Get<UI::Button>()->Click();
  ASSERT_EQ(windows.GetOpenedWindows().size(), 1u);
  EXPECT_EQ(windows.GetOpenedWindows().front(), &pause) << "the menu the window manager installed";
  EXPECT_TRUE(pause.IsShowing());
  EXPECT_TRUE(pause.GetGameObject().ActiveInHierarchy());
  EXPECT_TRUE(paused.IsPaused());
  EXPECT_EQ(HudTest::TextOf(&pause.Title()), "Pause");

  pause.GetGameObject().Find("Panel/Pause")->Get<UI::Button>()->Click();
  // Opening is checked straight after its click, but closing is given ten frames before the window
  // list and the pause flag are read.
  hud.Step(10);
  EXPECT_TRUE(windows.GetOpenedWindows().empty());
  EXPECT_FALSE(pause.IsShowing());
  EXPECT_FALSE(paused.IsPaused()) << "the level plays on";
}

}  // namespace
