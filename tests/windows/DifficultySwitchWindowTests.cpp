/*
 * Checks the window in which the player picks a difficulty: what it opens on, how keys and taps
 * move the choice, and what closing it stores. The choice lives in the window as NewDifficulty
 * until OK or cancel writes to the active profile's storage and fires the difficulty signal;
 * writing the file is left to others. Input counts only once the window has faded in, so most
 * tests go through ShowDifficulty, which waits for that.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/Gamepad/PlayerActionTypes.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "tests/windows/ProfileWindowsKit.h"

using Game::Managers::GameManager::EGameDifficulty;
using Game::Managers::GamepadInputManager::PlayerActionTypes;
using Game::UI::Windows::DifficultySwitchWindow::DifficultySwitchWindow;
using Game::UI::Windows::DifficultySwitchWindow::DifficultySwitchWindowParams;
using WindowsTest::ProfileKit;

namespace {

// With fadeIn off the window is left at the start of its fade, for the test that presses keys too
// early.
void ShowDifficulty(ProfileKit& kit, bool hiddenClose, bool fadeIn = true) {
  kit.World.Windows().Show<DifficultySwitchWindow>({std::any(DifficultySwitchWindowParams{hiddenClose})});
  if (fadeIn) kit.World.Step(20);
}

::UI::RectTransform& RectOf(::UI::Button& button) { return *button.GetGameObject().Get<::UI::RectTransform>(); }

}  // namespace

// The choices form a ring: Right goes from Challenge to Hard to Relax and back to Challenge, and
// Left goes the other way. The cases cross the seam from both sides.
TEST(DifficultySwitchWindow, OpensOnTheStoredValueOrChallengeAndLeftAndRightWrap) {
  struct Case {
    std::optional<EGameDifficulty> Stored;
    PlayerActionTypes Key;
    EGameDifficulty Opened, After;
  };
  const Case cases[] = {
      {std::nullopt, PlayerActionTypes::Left, EGameDifficulty::Challenge, EGameDifficulty::Relax},
      {EGameDifficulty::Challenge, PlayerActionTypes::Right, EGameDifficulty::Challenge, EGameDifficulty::Hard},
      {EGameDifficulty::Hard, PlayerActionTypes::Left, EGameDifficulty::Hard, EGameDifficulty::Challenge},
      {EGameDifficulty::Relax, PlayerActionTypes::Right, EGameDifficulty::Relax, EGameDifficulty::Challenge},
  };
  for (const auto& c : cases) {
    ProfileKit kit;
    // Without a stored value the storage is left alone and reads as Challenge, both in the window
    // and in the last check.
    if (c.Stored) kit.Storage("Player").SetGameDifficulty(*c.Stored);
    ShowDifficulty(kit, false);
    auto& window = kit.Difficulty();
    EXPECT_EQ(window.NewDifficulty(), c.Opened);
    kit.Key(c.Key);
    EXPECT_EQ(window.NewDifficulty(), c.After);
    EXPECT_EQ(kit.Storage("Player").GetGameDifficulty(), c.Stored.value_or(EGameDifficulty::Challenge))
        << "choosing stores nothing";
  }
}

TEST(DifficultySwitchWindow, TheChosenButtonGrowsTheMarkerMovesUnderItAndItsDescriptionShows) {
  ProfileKit kit;
  ShowDifficulty(kit, false);
  auto& window = kit.Difficulty();
  auto& texts = kit.World.Resolve<Game::Localization::LocalizationSystem>();
  // Taken before the first tap: the marker follows the buttons on x only and must keep this
  // height.
  const float markerY = window.Marker().AnchoredPosition().y;
  // Challenge comes last because the window opens on it; this way each tap really changes the
  // choice.
  const std::pair<::UI::Button*, const char*> choices[] = {
      {&window.RelaxButton(), "Relax"}, {&window.HardButton(), "Hard"}, {&window.ChallengeButton(), "Challenge"}};
  for (const auto& [button, name] : choices) {
    kit.Tap(button->GetGameObject());
    EXPECT_EQ(window.Marker().AnchoredPosition().x, RectOf(*button).AnchoredPosition().x) << name;
    EXPECT_EQ(window.Marker().AnchoredPosition().y, markerY) << name;
    for (auto* other : {&window.ChallengeButton(), &window.HardButton(), &window.RelaxButton()})
      EXPECT_EQ(RectOf(*other).SizeDelta(), other == button ? window.PressedButtonSize() : window.DefaultButtonSize())
          << name;
    EXPECT_EQ(window.Description().GetText(), texts._(std::string("ui.window.difficulty.description.") + name));
  }
  // The loop compares the window with the same lookup, so both sides would agree even if it merely
  // handed the key back. This shows there is a real text behind one of them.
  EXPECT_NE(texts._("ui.window.difficulty.description.Relax"), "ui.window.difficulty.description.Relax");
}

// Hard is stored and Relax is tapped, so the two ways out give different results: OK leaves Relax
// in the storage, cancel leaves Hard.
TEST(DifficultySwitchWindow, OkStoresTheChoiceCancelTheOpeningValueBothSignalAndNeitherSaves) {
  for (const bool ok : {true, false}) {
    ProfileKit kit;
    kit.Storage("Player").SetGameDifficulty(EGameDifficulty::Hard);
    kit.Saves().Save();
    // The bytes as saved with Hard. They must be the same at the end even after OK, which changes
    // the profile in memory only.
    const std::string stored = kit.StoredBytes();
    ShowDifficulty(kit, false);
    kit.Tap(kit.Difficulty().RelaxButton().GetGameObject());
    // Cleared after the tap on Relax, so the one signal expected comes from closing.
    kit.Heard.clear();
    kit.Tap((ok ? kit.Difficulty().OkButton() : kit.Difficulty().CancelButton()).GetGameObject());
    EXPECT_EQ(kit.Storage("Player").GetGameDifficulty(), ok ? EGameDifficulty::Relax : EGameDifficulty::Hard);
    EXPECT_EQ(kit.Heard, (std::vector<std::string>{"difficulty"})) << (ok ? "OK" : "cancel");
    EXPECT_FALSE(kit.Difficulty().GetGameObject().ActiveSelf()) << "gone at once";
    EXPECT_TRUE(kit.Difficulty().IsShowing()) << "until its fade has ended";
    kit.World.Step(20);
    EXPECT_FALSE(kit.Difficulty().IsShowing());
    EXPECT_EQ(kit.StoredBytes(), stored);
  }
}

// Reject depends on the cancel button: with it the press cancels, and without it the choice on
// screen is confirmed, as there is nothing to go back to.
TEST(DifficultySwitchWindow, KeysAndTapsCountOnlyOnceFadedInAndRejectConfirmsWithoutCancel) {
  struct Case {
    bool HiddenClose;
    // The value expected after Reject, not the one the window opens with; that is Hard in both
    // cases.
    EGameDifficulty Stored;
  };
  for (const auto& c : {Case{false, EGameDifficulty::Hard}, Case{true, EGameDifficulty::Relax}}) {
    ProfileKit kit;
    kit.Storage("Player").SetGameDifficulty(EGameDifficulty::Hard);
    ShowDifficulty(kit, c.HiddenClose, false);
    auto& window = kit.Difficulty();
    EXPECT_EQ(window.CancelButton().GetGameObject().ActiveSelf(), !c.HiddenClose);
    // Both inputs would move the choice to Relax if they were taken, so a value of Hard proves
    // that both were ignored.
    kit.Key(PlayerActionTypes::Right);
    kit.Tap(window.RelaxButton().GetGameObject());
    EXPECT_EQ(window.NewDifficulty(), EGameDifficulty::Hard) << "still fading in";
    kit.World.Step(20);
    kit.Key(PlayerActionTypes::Right);
    EXPECT_EQ(window.NewDifficulty(), EGameDifficulty::Relax);
    kit.Key(PlayerActionTypes::Reject);
    EXPECT_EQ(kit.Storage("Player").GetGameDifficulty(), c.Stored) << (c.HiddenClose ? "confirms" : "cancels");
    EXPECT_FALSE(window.GetGameObject().ActiveSelf());
    kit.World.Step(20);
    // The hidden button is restored when the window goes, so that a later showing does not inherit
    // its absence.
    EXPECT_TRUE(window.CancelButton().GetGameObject().ActiveSelf()) << "shown again once hidden";
  }
}
