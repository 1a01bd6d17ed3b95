// The screen of a level lost on time, as the booted game makes it: its texts, the piece each time
// as the record says, its buttons and keys, and how it tells the input it closed.
#include <gtest/gtest.h>

#include <any>
#include <stdexcept>
#include <string>
#include <vector>

#include "frame/Gamepad/PlayerActionTypes.h"
#include "frame/Input/Signals/InputKeyDownSignal.h"
#include "frame/Localization/LocalizationSystem.h"
#include "kernel/WindowManager/Signals/InputWindowsSignal.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "tests/windows/LevelWindowsKit.h"
#include "windows/FailWindow/FailWindow.h"
#include "windows/LeaderBoardWindow/LeaderBoardWindow.h"
#include "windows/RestartWindow/RestartWindow.h"
#include "windows/WindowManager/OpenAnimationComponent.h"

namespace {

using Game::Managers::GameManager::GameState;
using Game::Managers::GamepadInputManager::PlayerActionTypes;
using Game::UI::Windows::FailWindowParams;
using Game::UI::Windows::FailWindow::FailWindow;
using Game::UI::Windows::LeaderBoardWindow::LeaderBoardWindow;
using Game::UI::Windows::RestartWindow::RestartWindow;
using WindowsTest::BootedWorld;

// Keeps the reports of open windows in the order they were sent, so a test can clear the list and
// check exactly what one action sends.
struct FailKit : BootedWorld {
  std::vector<bool> InputWindows;
  DI::Subscription Listening;
  FailKit() {
    Listening = World.Bus().Subscribe<Game::UI::Windows::Signals::InputWindowsSignal>(
        [this](const Game::UI::Windows::Signals::InputWindowsSignal& s) { InputWindows.push_back(s.IsWindowOpen); });
  }
  FailWindow& Fail() { return World.Windows().GetWindow<FailWindow>(); }
  void Open(FailWindowParams params) { World.Windows().Show<FailWindow>({std::any(params)}); }
  void Click(const char* path) { Fail().GetGameObject().Find(path)->Get<UI::Button>()->Click(); }
  // The flag is worked out before the signal is fired, so it tells of the windows open before the
  // key has done its work.
  void Key(PlayerActionTypes key) {
    World.Bus().Fire(Game::Managers::InputManager::Signals::InputKeyDownSignal{key, World.Windows().HasOpenedWindows()});
  }
  // An empty argument stands for none, and the key is then looked up without filling anything in.
  std::string Text(const char* key, const std::string& argument = {}) {
    auto& loc = World.Resolve<Game::Localization::LocalizationSystem>();
    return argument.empty() ? loc._(key) : loc._(key, {argument});
  }
};

// A lost level's record with fixed figures, so tests vary just the piece and the time. The default
// 75.6 s reads as 01:15, the fraction dropped and not rounded.
FailWindowParams Lost(bool puzzle, float played = 75.6f) {
  FailWindowParams params;
  params.CompliteTime = played;
  params.LevelScore = 46;
  params.Resources = 40;
  params.CurrentLevel = 3;
  params.Puzzle = puzzle;
  return params;
}

}  // namespace

TEST(FailWindow, ItShowsNoTimeLeftTheTimePlayedAndThePieceEachTimeAsTheRecordSays) {
  FailKit kit;
  // The third pass goes back to false, so a piece shown on the second opening has to be hidden
  // again on the same window.
  for (bool puzzle : {false, true, false}) {
    SCOPED_TRACE(puzzle);
    kit.Open(Lost(puzzle));
    EXPECT_EQ(kit.Fail().ScoreText().GetText(), "46");
    EXPECT_EQ(kit.Fail().TimeLeftText().GetText(), "0");
    EXPECT_EQ(kit.Fail().ResourcesText().GetText(), "40");
    EXPECT_EQ(kit.Fail().CurrentTimeText().GetText(), kit.Text("ui.window.final.current_time", "01:15"));
    EXPECT_EQ(kit.Fail().PassedText().GetText(), kit.Text("ui.window.final.fail"));
    EXPECT_EQ(kit.Fail().Puzzle().ActiveSelf(), puzzle);
    kit.World.Windows().Hide(kit.Fail());
    // Lets the fade-out end before the window is opened again.
    kit.World.Step(BootedWorld::FramesOf(0.3));
  }
}

TEST(FailWindow, HideTellsTheInputNoWindowIsOpenAtOnceEvenUnderAnother) {
  FailKit kit;
  kit.Open(Lost(false));
  kit.World.Windows().Show<RestartWindow>({-1});
  // Drops the reports sent by the two openings, leaving just what Hide sends.
  kit.InputWindows.clear();
  kit.World.Windows().Hide(kit.Fail());
  // The report is false while one window is still listed, so a listener cannot take it to mean
  // that the list is empty.
  EXPECT_EQ(kit.InputWindows, std::vector<bool>{false}) << "its own report, while the restart window stays";
  EXPECT_EQ(kit.World.Windows().OpenedWindows.size(), 1u);
  // Being listed and showing are separate: hiding removes the window from the list at once, and
  // IsShowing turns false when the fade has ended.
  EXPECT_TRUE(kit.Fail().IsShowing()) << "still fading out";
  kit.World.Step(BootedWorld::FramesOf(0.3));
  EXPECT_FALSE(kit.Fail().IsShowing());
}

TEST(FailWindow, ReplayOffersTheCurrentLevelMapLeavesAndLeaderboardOpensTheGeneralPage) {
  FailKit kit;
  kit.Open(Lost(false));
  kit.Click("Panel/ReplayButton");
  // The list is in opening order, so its last entry is the window on top.
  EXPECT_EQ(kit.World.Windows().OpenedWindows.back(), &kit.World.Windows().GetWindow<RestartWindow>());
  kit.World.Windows().Hide<RestartWindow>();
  kit.Click("Panel/LeaderBoardButton");
  auto& leaders = kit.World.Windows().GetWindow<LeaderBoardWindow>();
  EXPECT_EQ(kit.World.Windows().OpenedWindows.back(), &leaders);
  EXPECT_EQ(leaders.PageCounter(), 0);
  kit.World.Windows().Hide(leaders);
  kit.Click("Panel/MapButton");
  // Map closes the window and changes the state within the click; no frame is stepped.
  EXPECT_TRUE(kit.World.Windows().OpenedWindows.empty());
  EXPECT_EQ(kit.World.Manager().GetCurrentState(), GameState::Map);
}

TEST(FailWindow, KeysActOnlyWhileItIsTheOneOpenWindowAndItsCharacterHearsItsOpening) {
  FailKit kit;
  EXPECT_NE(kit.Fail().GetGameObject().GetInChildren<Game::UI::Windows::OpenAnimationComponent>(true), nullptr);
  // The menu's chapter button would take Accept while no window is open.
  if (auto* chapters = kit.World.engine->GetWorld().FindByName("ChapterButton")) chapters->SetActive(false);
  kit.Key(PlayerActionTypes::Accept);
  EXPECT_TRUE(kit.World.Windows().OpenedWindows.empty()) << "hidden: no key";
  kit.Open(Lost(false));
  kit.Key(PlayerActionTypes::Reject);
  // Reject opens the leaderboard on top of this window; from then on Square is ignored, and the
  // state stays Menu.
  ASSERT_EQ(kit.World.Windows().OpenedWindows.size(), 2u);
  EXPECT_EQ(kit.World.Windows().OpenedWindows.back(), &kit.World.Windows().GetWindow<LeaderBoardWindow>());
  kit.Key(PlayerActionTypes::Square);
  EXPECT_EQ(kit.World.Manager().GetCurrentState(), GameState::Menu) << "the leaderboard over it";
  kit.World.Windows().Hide<LeaderBoardWindow>();
  kit.World.Step(BootedWorld::FramesOf(0.4));
  kit.Key(PlayerActionTypes::Accept);
  // Accept opens the confirmation and could also confirm it. One frame brings out a closing put
  // off to the next frame, so two listed windows show that the confirmation left the key alone.
  kit.World.Step();
  ASSERT_EQ(kit.World.Windows().OpenedWindows.size(), 2u) << "the replay confirmation took the same key as its own";
  EXPECT_EQ(kit.World.Windows().OpenedWindows.back(), &kit.World.Windows().GetWindow<RestartWindow>());
  kit.World.Windows().Hide<RestartWindow>();
  kit.World.Step(BootedWorld::FramesOf(0.3));
  kit.Key(PlayerActionTypes::Square);
  EXPECT_EQ(kit.World.Manager().GetCurrentState(), GameState::Map);
}

TEST(FailWindow, WithoutItsRecordItRefusesToOpenAndNothingIsListedOrPaused) {
  FailKit kit;
  // Starts unpaused, so the last checks can show that a refused Show leaves nothing paused, listed
  // or active.
  kit.World.Pause().SetGamePaused(false);
  EXPECT_THROW(kit.World.Windows().Show<FailWindow>(), std::invalid_argument);
  // A std::any that holds some other type is refused just like a missing record.
  EXPECT_THROW(kit.World.Windows().Show<FailWindow>({std::string("record")}), std::invalid_argument);
  EXPECT_TRUE(kit.World.Windows().OpenedWindows.empty());
  EXPECT_FALSE(kit.World.Pause().IsPaused());
  EXPECT_FALSE(kit.Fail().GetGameObject().ActiveSelf());
}
