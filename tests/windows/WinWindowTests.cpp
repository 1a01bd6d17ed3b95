// The victory screen made from its packaged template: its texts and stars, its slow fade-in, Play's
// routes after a won level, Replay and Leaderboard, and its keys.
#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <stdexcept>
#include <string>
#include <vector>

#include "frame/Gamepad/PlayerActionTypes.h"
#include "frame/Input/Signals/InputKeyDownSignal.h"
#include "frame/Localization/LocalizationSystem.h"
#include "kernel/GameManager/IGameSettingsProvider.h"
#include "kernel/WindowManager/Signals/InputWindowsSignal.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "rules/LevelCompletedManager/LevelCompletedManager.h"
#include "rules/LevelCompletedManager/LevelProgression.h"
#include "services/SaveManager/ISaveStorage.h"
#include "tests/windows/LevelWindowsKit.h"
#include "windows/LeaderBoardWindow/LeaderBoardWindow.h"
#include "windows/RestartWindow/RestartWindow.h"
#include "windows/WinWindow/ResultTexts.h"
#include "windows/WinWindow/WinGoalSlot.h"
#include "windows/WinWindow/WinWindow.h"

namespace {

using Game::Managers::GameManager::GameSettings;
using Game::Managers::GameManager::GameState;
using Game::Managers::GamepadInputManager::PlayerActionTypes;
using Game::UI::Windows::EStar;
using Game::UI::Windows::WinWindowParams;
using Game::UI::Windows::WinWindow::WinWindow;
using WindowsTest::BootedWorld;
using WindowsTest::RecordingGameManager;

// Gives the window the same level numbers in every test, so the cases below can be checked against
// one line. Levels count from 0, so a chapter of 16 ends with level 15, the next with 31 and so
// on.
struct FixedGameSettings final : Game::Managers::GameManager::IGameSettingsProvider {
  // Chapters of 16, the bonus levels 64 to 68, the last chapter's bonus level 73, the highest 78.
  GameSettings Settings{78, 5, 16, 64, 68, 73};
  const GameSettings& GetGameSettings() const override { return Settings; }
};

// A victory screen of its own over the booted game, with the game states it asks for recorded and
// the level numbers the test chooses.
struct WinKit : BootedWorld {
  RecordingGameManager States;
  FixedGameSettings Settings;
  WinWindow* Window = nullptr;

  WinKit() {
    // Set before the window is constructed, so the window finds the game in its victory state from
    // the start.
    States.State = GameState::Victory;
    // This one stands in the packaged screen's place.
    World.Windows().UnregisterWindow(World.Windows().GetWindow<WinWindow>());
    // A new window from the template, constructed with the recorder and the fixed settings.
    // Construct has to come before Initialize, and both before a test opens it.
    Window = &Instantiate("prefabs/WinWindow.json").Add<WinWindow>();
    Window->Construct({World.Windows(), States, Settings, World.Saves(),
                       World.Resolve<Game::Localization::LocalizationSystem>(), World.Bus(), nullptr, *World.tweens,
                       World.engine->Time()});
    Window->Initialize();
  }
  // Dereferences the active storage, so a save has to be active; the booted world is expected to
  // have one.
  Game::Managers::SaveManager::ISaveStorage& Profile() { return *World.Saves().GetActiveStorage(); }
  // An empty argument means a plain lookup without one, so a text cannot be asked for with an
  // empty string filled in.
  std::string Text(const char* key, const std::string& argument = {}) {
    auto& loc = World.Resolve<Game::Localization::LocalizationSystem>();
    return argument.empty() ? loc._(key) : loc._(key, {argument});
  }
  // Wraps the record in std::any, the form in which the window takes its arguments; without the
  // record it refuses to open.
  void Open(WinWindowParams params) { World.Windows().Show<WinWindow>({std::any(params)}); }
  void Key(PlayerActionTypes key) {
    World.Bus().Fire(Game::Managers::InputManager::Signals::InputKeyDownSignal{key, World.Windows().HasOpenedWindows()});
  }
  // The indexes come out in rising order, so they can be compared directly with a sorted list of
  // expected stars.
  std::vector<int> ActiveStars() {
    std::vector<int> active;
    for (int i = 0; i < 3; ++i)
      if (Window->Star(i).ActiveSelf()) active.push_back(i);
    return active;
  }
};

// Builds a record. currentLevel is the level after the one just won, so Won(5) stands for winning
// level 4.
WinWindowParams Won(int currentLevel, EStar star = EStar::ThreeStars, bool puzzle = false) {
  WinWindowParams params;
  params.CompliteTime = 75.6f;
  params.LevelScore = 120;
  params.Resources = 18;
  params.CurrentLevel = currentLevel;
  params.Star = star;
  params.Puzzle = puzzle;
  return params;
}

}  // namespace

// Minutes and seconds within the hour, with fractions cut off: 75.6 gives 1 minute 15, and 3725 is
// 1 hour, 2 minutes and 5 seconds, of which the hour is dropped. 1e12 is too large for a 32-bit
// int; it leaves 2800 seconds over whole hours, which is 46:40.
TEST(WinWindow, ATimeShowsItsMinutesAndWholeSecondsWithoutTheHours) {
  EXPECT_EQ(Game::UI::Windows::WinWindow::FormatTime(75.6), "01:15");
  EXPECT_EQ(Game::UI::Windows::WinWindow::FormatTime(3725), "02:05");
  EXPECT_EQ(Game::UI::Windows::WinWindow::FormatTime(0.4), "00:00");
  EXPECT_EQ(Game::UI::Windows::WinWindow::FormatTime(-12), "00:00") << "a negative record";
  EXPECT_EQ(Game::UI::Windows::WinWindow::FormatTime(1e12), "46:40") << "far past a day";
}

TEST(WinWindow, ShowWritesTheRecordsPointsAndTimeAndTheCaptions) {
  WinKit kit;
  kit.Open(Won(5));
  // 120 points for the time and 18 for the resources are shown as one sum, 138, and then
  // separately below.
  EXPECT_EQ(kit.Window->ScoreText().GetText(), "138") << "the time points and the stock's together";
  EXPECT_EQ(kit.Window->TimeLeftText().GetText(), "120");
  EXPECT_EQ(kit.Window->ResourcesText().GetText(), "18");
  EXPECT_EQ(kit.Window->CurrentTimeText().GetText(), kit.Text("ui.window.final.current_time", "01:15"));
  EXPECT_EQ(kit.Window->PassedText().GetText(), kit.Text("ui.window.final.win"));
  // Opening the screen also pauses the game.
  EXPECT_TRUE(kit.World.Pause().IsPaused());
}

// Which stars light depends on the count: three and two fill from the left, but a single star is
// the one at index 2. The value 0 belongs to no star and must light none.
TEST(WinWindow, TheStarsOfTheCountComeOneSecondApartAndThePiecePunchesBesideThem) {
  struct Case {
    EStar Star;
    std::vector<int> Lit;
  } cases[] = {{EStar::ThreeStars, {0, 1, 2}}, {EStar::TwoStars, {0, 1}}, {EStar::OneStar, {2}},
               {static_cast<EStar>(0), {}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.Star));
    WinKit kit;
    kit.Open(Won(5, c.Star, true));
    EXPECT_TRUE(kit.ActiveStars().empty()) << "none before the first step";
    // Each star lights at the start of its second.
    for (size_t n = 1; n <= 3; ++n) {
      // Two frames are enough for the first star, which comes at the start of the first second.
      // After that a whole second passes per round.
      kit.World.Step(n == 1 ? 2 : BootedWorld::FramesOf(1.0));
      // Takes the first n stars, or all of them once there are no more to come. For two stars the
      // third round takes min(3, 2) = 2, so the list stays {0, 1}.
      std::vector<int> expected(c.Lit.begin(), c.Lit.begin() + std::min(n, c.Lit.size()));
      EXPECT_EQ(kit.ActiveStars(), expected) << "second " << n;
    }
    EXPECT_TRUE(kit.Window->Puzzle().ActiveSelf());
    // The last star's punch is still running after the third round; this lets it finish before the
    // scale is compared.
    kit.World.Step(BootedWorld::FramesOf(1.5));
    for (int i : c.Lit) EXPECT_FLOAT_EQ(kit.Window->Star(i).LocalScale().x, 1) << "the punch ends where it began";
  }
}

// The steps add up: the checks stand at 0, 0.4, 0.6, 1.0 and 1.6 seconds after opening, and the
// last one at 4.6. Changing one step moves all the later checks.
TEST(WinWindow, ItCountsAsShowingOnlyOnceTheTwoSecondFadeIsPastNineTenthsAndTheCharacterComesAfterHalfASecond) {
  WinKit kit;
  kit.Open(Won(5));
  auto& group = *kit.Window->GetGameObject().Get<UI::CanvasGroup>();
  // The group takes input from the first moment, although the window does not yet count as
  // showing.
  EXPECT_TRUE(group.Interactable());
  EXPECT_FALSE(kit.Window->IsShowing());
  EXPECT_FALSE(kit.Window->Character().ActiveSelf());
  kit.World.Step(BootedWorld::FramesOf(0.4));
  EXPECT_FALSE(kit.Window->Character().ActiveSelf()) << "before half a second";
  kit.World.Step(BootedWorld::FramesOf(0.2));
  EXPECT_TRUE(kit.Window->Character().ActiveSelf());
  auto* character = kit.Window->Character().Get<UI::Image>();
  // At 0.6 seconds the character has been active for about a tenth of a second, so it must still
  // be nearly clear.
  EXPECT_LT(character->GetColor().a, 0.2f) << "it fades in from clear";
  kit.World.Step(BootedWorld::FramesOf(0.4));
  EXPECT_LT(group.Alpha(), 0.9f);
  EXPECT_FALSE(kit.Window->IsShowing()) << "a second into the fade";
  kit.World.Step(BootedWorld::FramesOf(0.6));
  EXPECT_GT(group.Alpha(), 0.9f);
  EXPECT_TRUE(kit.Window->IsShowing());
  kit.World.Step(BootedWorld::FramesOf(3.0));
  EXPECT_FLOAT_EQ(character->GetColor().a, 1);
}

// The cases stand on both sides of each bound: 63 and 64, 68 and 69, and 73 with 74 after it. The
// middle of the bonus range is covered by 66.
TEST(WinWindow, ThePuzzleSectionHidesOnBonusLevelsAndTheLastChaptersBonusLevel) {
  struct Case {
    int WonLevel;
    bool Shown;
  } cases[] = {{4, true}, {63, true}, {64, false}, {66, false}, {68, false}, {69, true}, {73, false}, {74, true}};
  WinKit kit;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.WonLevel);
    // The window gets the level after the won one and has to go back by one itself. Without that,
    // winning 63 would be taken for the bonus level 64.
    kit.Open(Won(c.WonLevel + 1));
    EXPECT_EQ(kit.Window->PuzzleGroup().ActiveSelf(), c.Shown);
    kit.World.Windows().Hide(*kit.Window);
    // The same window is opened for the next case, so its fade-out gets time to end first.
    kit.World.Step(BootedWorld::FramesOf(0.3));
  }
}

// Play chooses by the level just won, and the comics go before the map: winning 63 also ends a
// chapter of 16, since 64 is 4 times 16, yet it leads to the comics.
TEST(WinWindow, PlayGoesToTheComicsTheMapOrTheNextLevel) {
  struct Case {
    const char* Name;
    int CurrentLevel;  // the won level + 1
    int Chapter;
    GameState Then;
    int Comics;  // -1: unchanged
  };
  // The won levels are 63, 78, 15, 65, 68, 4 and 69. 65 and 68 lie within the bonus levels and go
  // to the map, while 69 is the first level past them and loads the next one.
  for (Case c : {Case{"the last level before the bonus levels", 64, 3, GameState::Comics, 4},
                 Case{"the highest level", 79, 4, GameState::Comics, 6},
                 Case{"the last level of the chapter", 16, 0, GameState::Map, -1},
                 Case{"a bonus level", 66, 3, GameState::Map, -1},
                 Case{"the last bonus level", 69, 3, GameState::Map, -1},
                 Case{"inside a chapter", 5, 0, GameState::LevelLoading, -1},
                 Case{"inside the fifth chapter", 70, 4, GameState::LevelLoading, -1}}) {
    SCOPED_TRACE(c.Name);
    WinKit kit;
    kit.Profile().SetCurrentChapter(c.Chapter);
    // A known value that neither comics case ends with, so a case that must leave it alone can be
    // told from one that sets it.
    kit.Profile().SetCurrentComics(2);
    kit.Open(Won(c.CurrentLevel));
    kit.World.Step(BootedWorld::FramesOf(2.1));
    kit.Window->GetGameObject().Find("Panel/PlayButton")->Get<UI::Button>()->Click();
    // The whole list is compared, so a second request after the right one would fail too.
    EXPECT_EQ(kit.States.Asked, std::vector<GameState>{c.Then});
    EXPECT_EQ(kit.Profile().GetCurrentComics(), c.Comics < 0 ? 2 : c.Comics);
    // The screen leaves the list on the click, before its fade-out has run.
    EXPECT_TRUE(kit.World.Windows().OpenedWindows.empty());
    kit.World.Step(BootedWorld::FramesOf(0.3));
    EXPECT_FALSE(kit.Window->IsShowing());
  }
}

// Here the profile is brought forward by the real progression instead of being set by hand, to
// show that its result and the screen's route agree at the end of a chapter.
TEST(WinWindow, AfterAChaptersLastLevelTheRealProgressionKeepsTheChapterAndPlayGoesToTheMap) {
  WinKit kit;
  auto& records = kit.World.Resolve<Game::Managers::LevelCompletedManager::LevelCompletedManager>();
  const std::string profile = kit.World.Saves().GetActiveStorageReference()->DisplayName;
  for (int chapter : {0, 1, 2}) {
    SCOPED_TRACE(chapter);
    // The last level of chapters 0, 1 and 2: 15, 31 and 47.
    const int won = (chapter + 1) * 16 - 1;
    kit.Profile().SetCurrentChapter(chapter);
    kit.Profile().SetCurrentLevel(won);
    // The record is written first, because the progression is then applied over the same records.
    records.LevelCompleted(won, 3, 100, profile, 60);
    Game::Managers::LevelCompletedManager::LevelProgression::Apply(records, kit.Profile(), kit.Settings.Settings, won,
                                                                    profile, 60);
    // One kit serves the three chapters, so the request of the chapter before has to go.
    kit.States.Asked.clear();
    kit.Open(Won(won + 1));
    // Called directly and without waiting for the fade-in; only the route is of interest here.
    kit.Window->OnPlayClick();
    EXPECT_EQ(kit.States.Asked, std::vector<GameState>{GameState::Map});
    // The chapter must still be the one just finished when the map opens; moving it on already
    // would make Play take another route.
    EXPECT_EQ(kit.Profile().GetCurrentChapter(), chapter);
  }
}

TEST(WinWindow, ReplayOffersTheWonLevelAndLeaderboardOpensItsPageOverTheScreen) {
  WinKit kit;
  kit.Open(Won(5));
  kit.Window->GetGameObject().Find("Panel/ReplayButton")->Get<UI::Button>()->Click();
  auto& restart = kit.World.Windows().GetWindow<Game::UI::Windows::RestartWindow::RestartWindow>();
  // Won(5) means that level 4 was won, and that level is offered again, not the next one.
  EXPECT_EQ(restart.OfferedLevel(), 4);
  // Closed first, so that the two windows counted below are the victory screen and the
  // leaderboard.
  kit.World.Windows().Hide(restart);
  kit.Window->GetGameObject().Find("Panel/LeaderBoardButton")->Get<UI::Button>()->Click();
  auto& leaders = kit.World.Windows().GetWindow<Game::UI::Windows::LeaderBoardWindow::LeaderBoardWindow>();
  // The pages count from 1 and the levels from 0, so level 4 is on page 5.
  EXPECT_EQ(leaders.PageCounter(), 5) << "the won level's page";
  EXPECT_EQ(kit.World.Windows().OpenedWindows.size(), 2u);
  EXPECT_TRUE(kit.Window->IsShowing() || kit.Window->GetGameObject().ActiveSelf()) << "the screen stays under it";
}

// With another window on top the keys must do nothing here. Alone, Reject opens the leaderboard,
// Square the restart window, and Accept plays.
TEST(WinWindow, KeysActOnlyWhileItIsTheOneOpenWindow) {
  WinKit kit;
  kit.Open(Won(5));
  auto& leaders = kit.World.Windows().GetWindow<Game::UI::Windows::LeaderBoardWindow::LeaderBoardWindow>();
  // Opened by the test and not by the screen, so that the keys below meet a window the screen did
  // not ask for.
  kit.World.Windows().Show<Game::UI::Windows::LeaderBoardWindow::LeaderBoardWindow>();
  kit.Key(PlayerActionTypes::Accept);
  kit.Key(PlayerActionTypes::Square);
  EXPECT_TRUE(kit.States.Asked.empty()) << "the leaderboard over it";
  EXPECT_EQ(kit.World.Windows().OpenedWindows.size(), 2u);
  kit.World.Windows().Hide(leaders);

  kit.Key(PlayerActionTypes::Reject);
  // Fatal, because back() is read next and needs the list to hold the newly opened window.
  ASSERT_EQ(kit.World.Windows().OpenedWindows.size(), 2u);
  EXPECT_EQ(kit.World.Windows().OpenedWindows.back(), &leaders);
  EXPECT_EQ(leaders.PageCounter(), 5);
  kit.World.Windows().Hide(leaders);
  kit.Key(PlayerActionTypes::Square);
  EXPECT_EQ(kit.World.Windows().OpenedWindows.back(),
            &kit.World.Windows().GetWindow<Game::UI::Windows::RestartWindow::RestartWindow>());
  kit.World.Windows().Hide<Game::UI::Windows::RestartWindow::RestartWindow>();
  // Lets the restart window finish closing before Accept is pressed.
  kit.World.Step(BootedWorld::FramesOf(0.3));
  kit.Key(PlayerActionTypes::Accept);
  EXPECT_EQ(kit.States.Asked, std::vector<GameState>{GameState::LevelLoading});
  // Fading out behind the loading screen, it takes no second Play.
  kit.World.Windows().Show<Game::UI::Windows::RestartWindow::RestartWindow>({-1});
  // Another window has now opened and closed while the screen fades out, leaving the list empty.
  // That must not make the screen take Accept again, so the request count stays at 1.
  kit.World.Windows().Hide<Game::UI::Windows::RestartWindow::RestartWindow>();
  kit.Key(PlayerActionTypes::Accept);
  EXPECT_EQ(kit.States.Asked.size(), 1u);
}

TEST(WinWindow, WithoutItsRecordItRefusesToOpenAndNothingIsListedOrPaused) {
  WinKit kit;
  // Starts unpaused, so a pause found afterwards could only come from the refused opening.
  kit.World.Pause().SetGamePaused(false);
  // No argument at all, and an int where the record belongs. Both must throw invalid_argument with
  // the window's name in the message.
  for (const std::vector<std::any>& args : {std::vector<std::any>{}, std::vector<std::any>{5}}) {
    try {
      kit.World.Windows().Show<WinWindow>(args);
      ADD_FAILURE() << "no error";
    } catch (const std::invalid_argument& e) {
      EXPECT_NE(std::string(e.what()).find("WinWindow"), std::string::npos) << e.what();
    }
    EXPECT_TRUE(kit.World.Windows().OpenedWindows.empty());
    EXPECT_FALSE(kit.World.Pause().IsPaused());
    // The object has to stay inactive as well, so a failed opening leaves nothing on screen.
    EXPECT_FALSE(kit.Window->GetGameObject().ActiveSelf());
  }
}

// Setting the flag must have no other effect: no window opens and no game state is asked for.
TEST(WinWindow, AllowMovingForwardOnlyStores) {
  WinKit kit;
  kit.Window->AllowMovingForward(true);
  EXPECT_TRUE(kit.Window->IsMovingForwardAllowed());
  EXPECT_TRUE(kit.World.Windows().OpenedWindows.empty());
  EXPECT_TRUE(kit.States.Asked.empty());
}
