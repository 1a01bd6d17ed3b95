/*
 * Checks in a single booted world that the prompt is active but fully transparent before any show,
 * and that showing and hiding it take effect at once, with no frame stepped in between.
 */
#include <gtest/gtest.h>

#include "kernel/WindowManager/Signals/InputWindowsSignal.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "tests/windows/LevelWindowsKit.h"
#include "windows/PreGameplayWindow/PreGameplayWindow.h"

using namespace WindowsTest;
using Game::UI::Windows::PreGameplayWindow::PreGameplayWindow;

TEST(PreGameplayWindow, ItStaysActiveAndInvisibleFromItsMakingThenShowsAndHidesAtOnce) {
  BootedWorld w;
  auto& windows = w.World.Windows();
  auto& prompt = windows.GetWindow<PreGameplayWindow>();
  auto& object = prompt.GetGameObject();
  EXPECT_TRUE(object.ActiveSelf());
  EXPECT_EQ(w.Alpha(object), 0);
  EXPECT_FALSE(prompt.IsShowing());
  EXPECT_EQ(object.Parent()->Name(), "Windows");
  EXPECT_EQ(prompt.Prompt().GetText(), w.World.Resolve<Game::Localization::LocalizationSystem>()._(
                                           "ui.window.pregameplaymobile.text"));

  // Collects the flag of each signal heard. One show has to give two entries, both true, and they
  // are compared before the hide so that nothing it fires is counted.
  std::vector<bool> input;
  auto heard = w.World.Bus().Subscribe<Game::UI::Windows::Signals::InputWindowsSignal>(
      [&](const Game::UI::Windows::Signals::InputWindowsSignal& s) { input.push_back(s.IsWindowOpen); });
  windows.Show<PreGameplayWindow>();
  EXPECT_EQ(w.Alpha(object), 1);
  EXPECT_TRUE(prompt.IsShowing());
  EXPECT_TRUE(object.Get<UI::CanvasGroup>()->BlocksRaycasts());
  EXPECT_EQ(input, (std::vector<bool>{true, true})) << "its own, then the manager's";

  windows.Hide<PreGameplayWindow>();
  EXPECT_EQ(w.Alpha(object), 0);
  EXPECT_FALSE(prompt.IsShowing());
  // Hiding does not bring back the starting state: the prompt is now inactive, not merely
  // transparent.
  EXPECT_FALSE(object.ActiveSelf());
}
