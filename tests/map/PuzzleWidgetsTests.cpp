// The puzzle screen's widgets and the map's way in, over the booted game's saves, level records
// and texts, with a recording game manager: the titles, the way out, the chapter buttons' showing
// and turning, and the map's puzzle button.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "frame/DevModeManager/DevModeManager.h"
#include "frame/Gamepad/PlayerActionTypes.h"
#include "frame/Input/Signals/InputKeyDownSignal.h"
#include "frame/Localization/LocalizationSystem.h"
#include "hud/GamepadIcon/GamepadIcon.h"
#include "map/Puzzle/UIPuzzleButton.h"
#include "map/Puzzle/UIPuzzleCanvas.h"
#include "map/Puzzle/UIPuzzleChangeButton.h"
#include "map/Puzzle/UIPuzzleExitButton.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "rules/LevelCompletedManager/LevelCompletedManager.h"
#include "rules/LevelSettingsManager/Signals/LevelSettingsUpdatedSignal.h"
#include "tests/map/PuzzleBoardKit.h"

using Game::Managers::AudioManager::EUIAudioClip;
using Game::Managers::GameManager::GameState;
using Game::Managers::GamepadInputManager::PlayerActionTypes;
using Game::Managers::InputManager::Signals::InputKeyDownSignal;
using Game::UI::Buttons::UIPuzzleButton;
using Game::UI::Buttons::UIPuzzleChangeButton;
using PuzzleTest::BoardKit;
using PuzzleTest::RecordingGameManager;

namespace {

// Looks the key up in the LocalizationSystem the widgets are given, so the expected texts follow
// whatever language the game booted in.
std::string Text(BoardKit& kit, const std::string& key) {
  return kit.World->Resolve<Game::Localization::LocalizationSystem>()._(key);
}

// A button's object as the scenes author it: the button and its glyph's place.
UI::Button& MakeButton(BoardKit& kit, const char* name) {
  auto& object = kit.Objects().Create(name);
  // The glyph's object is a child named ButtonIcon and gets its Image before the button component
  // is added. Callers receive the UI::Button and reach the object through GetGameObject() to add
  // the widget under test. Each call makes a new object, even for a name used before.
  auto& icon = kit.Objects().Create("ButtonIcon", &object);
  icon.Add<UI::Image>();
  return object.Add<UI::Button>();
}

}  // namespace

TEST(UIPuzzleCanvas, TheHeaderNamesTheChapterAndTheBoardTheScreen) {
  BoardKit kit;
  ASSERT_TRUE(kit.Ready());
  for (int chapter : {0, 2, 4}) {
    SCOPED_TRACE(chapter);
    // The chapter is stored before the canvas is built, because the header is checked straight
    // after Construct with no frame run in between.
    kit.Storage().SetCurrentChapter(chapter);
    auto& object = kit.Objects().Create("PuzzleCanvas");
    auto& header = kit.Objects().Create("Header", &object).Add<UI::Text>();
    auto& name = kit.Objects().Create("Name", &object).Add<UI::Text>();
    auto& canvas = object.Add<Game::UI::Puzzle::UIPuzzleCanvas>();
    canvas.Construct(kit.World->Resolve<Game::Localization::LocalizationSystem>(), nullptr, kit.Saves(), &header, &name);
    const std::string key = "ui.puzzle.name." + std::to_string(chapter);
    EXPECT_EQ(header.GetText(), Text(kit, key));
    // Both sides of the check above go through the same lookup, so a key handed back untranslated
    // would pass it. This one rules that out.
    EXPECT_NE(header.GetText(), key) << "every chapter's title is in the tables";
    EXPECT_EQ(name.GetText(), Text(kit, "ui.window.puzzle.header"));
  }
}

// The requests pile up in one recorder through the whole test: the click makes one, the two keys
// that must be ignored leave it at one, and the last Reject makes it two.
TEST(UIPuzzleExitButton, AClickOrRejectWithNoWindowOpenGoesBackToTheMap) {
  BoardKit kit;
  ASSERT_TRUE(kit.Ready());
  RecordingGameManager states;
  auto& button = MakeButton(kit, "ExitButton");
  auto& caption = kit.Objects().Create("Text", &button.GetGameObject()).Add<UI::Text>();
  auto& exit = button.GetGameObject().Add<Game::UI::MainMenu::UIPuzzleExitButton>();
  exit.Construct(states, kit.Bus(), kit.World->Resolve<Game::Localization::LocalizationSystem>(), &caption, nullptr,
                 kit.World->App().TryResolve<Game::UI::GamepadIcon>());
  EXPECT_EQ(caption.GetText(), Text(kit, "ui.window.puzzle.close"));
  button.Click();
  EXPECT_EQ(states.Changes, std::vector<GameState>{GameState::Map});
  EXPECT_EQ(kit.Sounds, std::vector<EUIAudioClip>{EUIAudioClip::ButtonClick});
  // The signal's second value says whether a window is open. Each of these two breaks one
  // condition only: the right key under a window, then the wrong key with none.
  kit.Bus().Fire(InputKeyDownSignal{PlayerActionTypes::Reject, true});
  kit.Bus().Fire(InputKeyDownSignal{PlayerActionTypes::Accept, false});
  EXPECT_EQ(states.Changes.size(), 1u) << "not while a window is open, nor by another key";
  // Taken just before the key is fired, so that the click's sound from earlier is not mistaken for
  // the key's.
  const std::size_t sounds = kit.Sounds.size();
  kit.Bus().Fire(InputKeyDownSignal{PlayerActionTypes::Reject, false});
  EXPECT_EQ(states.Changes, (std::vector<GameState>{GameState::Map, GameState::Map}));
  EXPECT_GT(kit.Sounds.size(), sounds) << "the key clicks too";
}

TEST(UIPuzzleChangeButton, ShowsOnlyWhereThereIsAChapterToTurnTo) {
  BoardKit kit;
  ASSERT_TRUE(kit.Ready());
  const int L = kit.Settings().ChapterLength, N = kit.Settings().ChapterCount;
  // The table below is written for these two numbers: 15 records reach chapter 1, and 29 are one
  // short of chapter 2, which starts at level 30. With other settings its rows would mean
  // something else, so the test stops here.
  ASSERT_EQ(L, 15);
  ASSERT_EQ(N, 5);
  using Mode = UIPuzzleChangeButton::eMode;
  // Records is the total of levels recorded from level 0 up, not the number to add for the case.
  struct Case {
    const char* Why;
    Mode Way;
    int Chapter, Records;
    bool DevMode, Shown;
  } cases[] = {
      {"no way back from chapter 0", Mode::Backward, 0, 60, false, false},
      {"nor in developer mode", Mode::Backward, 0, 0, true, false},
      {"back from chapter 1", Mode::Backward, 1, 0, false, true},
      {"forward once the next chapter is reached", Mode::Forward, 0, 15, false, true},
      {"not a level short of it", Mode::Forward, 1, 29, false, false},
      {"developer mode does not wait", Mode::Forward, 1, 0, true, true},
      {"never forward from the last chapter", Mode::Forward, N - 1, 78, false, false},
      {"not even in developer mode", Mode::Forward, N - 1, 0, true, false},
  };
  RecordingGameManager states;
  Game::Helpers::DevModeManager::DevModeManager devMode;
  // The profile's records only grow: the cases run from the fewest records up.
  std::sort(std::begin(cases), std::end(cases), [](const Case& a, const Case& b) { return a.Records < b.Records; });
  // Carried from case to case, so each one only tops the records up to its total: after the row
  // with 15, the row with 29 adds levels 15 to 28. Rows with equal totals may run in either order,
  // since each sets its own chapter and developer mode.
  int recorded = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Why);
    auto& records = kit.World->Resolve<Game::Managers::LevelCompletedManager::LevelCompletedManager>();
    for (; recorded < c.Records; ++recorded) records.LevelCompleted(recorded, 1, 100, kit.Name, 30);
    kit.Storage().SetCurrentChapter(c.Chapter);
    devMode.DevModeFlag = c.DevMode;
    // A new button for every case, as its visibility is checked right after Construct. The
    // records, the chapter, developer mode and Mode must therefore all be in place before that
    // call.
    auto& button = MakeButton(kit, "ChangeButton");
    auto& change = button.GetGameObject().Add<UIPuzzleChangeButton>();
    change.Mode = c.Way;
    change.Construct({kit.Saves(), states, kit.Bus(), &devMode, records,
                      kit.World->Resolve<Game::Managers::GameManager::IGameSettingsProvider>(), nullptr});
    EXPECT_EQ(change.IsShown(), c.Shown);
    // The widget's own answer and the state of its object are checked apart, since a player sees
    // only the second.
    EXPECT_EQ(button.GetGameObject().ActiveSelf(), c.Shown);
  }
}

// One kit serves the whole test, so each step starts from the chapter the last one left, and the
// counts of restarts run on.
TEST(UIPuzzleChangeButton, TurnsToTheNextChapterByClickOrBumperAndStartsItsScreen) {
  BoardKit kit;
  ASSERT_TRUE(kit.Ready());
  RecordingGameManager states;
  Game::Helpers::DevModeManager::DevModeManager devMode;
  // Nothing is recorded here, so without developer mode chapter 2 would not be reached and the
  // forward button would be hidden on chapter 1.
  devMode.DevModeFlag = true;
  std::vector<int> heard;
  auto listening = kit.Bus().Subscribe<Game::Managers::LevelSettingsManager::Signals::LevelSettingsUpdatedSignal>(
      [&](const Game::Managers::LevelSettingsManager::Signals::LevelSettingsUpdatedSignal& s) { heard.push_back(s.Level); });
  auto make = [&](UIPuzzleChangeButton::eMode mode) -> UIPuzzleChangeButton& {
    auto& button = MakeButton(kit, "ChangeButton");
    auto& change = button.GetGameObject().Add<UIPuzzleChangeButton>();
    change.Mode = mode;
    change.Construct({kit.Saves(), states, kit.Bus(), &devMode,
                      kit.World->Resolve<Game::Managers::LevelCompletedManager::LevelCompletedManager>(),
                      kit.World->Resolve<Game::Managers::GameManager::IGameSettingsProvider>(),
                      kit.World->App().TryResolve<Game::UI::GamepadIcon>()});
    return change;
  };
  kit.Storage().SetCurrentChapter(1);
  auto& forward = make(UIPuzzleChangeButton::eMode::Forward);
  forward.Button->Click();
  EXPECT_EQ(kit.Storage().GetCurrentChapter(), 2);
  // The turn also moves the current level to the new chapter's first one, 2 * 15 = 30, and the
  // signal heard carries the same number.
  EXPECT_EQ(kit.Storage().GetCurrentLevel(), 30);
  EXPECT_EQ(heard, std::vector<int>{30});
  EXPECT_EQ(states.Changes, std::vector<GameState>{GameState::Puzzle});
  EXPECT_EQ(states.Restarts, 1) << "the running screen starts again on the new chapter";
  EXPECT_EQ(kit.Sounds, std::vector<EUIAudioClip>{EUIAudioClip::ButtonClick});

  // The bumpers: each button hears its own, only with no window open.
  auto& backward = make(UIPuzzleChangeButton::eMode::Backward);
  kit.Bus().Fire(InputKeyDownSignal{PlayerActionTypes::LeftBumper, true});
  EXPECT_EQ(kit.Storage().GetCurrentChapter(), 2);
  kit.Bus().Fire(InputKeyDownSignal{PlayerActionTypes::LeftBumper, false});
  // Had the forward button answered the left bumper as well, the chapter would not have ended one
  // lower. The level follows it down to 1 * 15 = 15.
  EXPECT_EQ(kit.Storage().GetCurrentChapter(), 1) << "only the backward button turns back";
  EXPECT_EQ(kit.Storage().GetCurrentLevel(), 15);
  EXPECT_EQ(states.Restarts, 2);
  // A hidden button's key does nothing.
  kit.Storage().SetCurrentChapter(0);
  // The chapter was changed through the storage and not by a turn, so the button is told to look
  // again. Chapter 0 hides the backward button even in developer mode, which is still on.
  backward.UpdateVisibility();
  ASSERT_FALSE(backward.IsShown());
  kit.Bus().Fire(InputKeyDownSignal{PlayerActionTypes::LeftBumper, false});
  EXPECT_EQ(kit.Storage().GetCurrentChapter(), 0);
  // From the last chapter forward wraps to the first (the button is hidden there, but a click is a click).
  kit.Storage().SetCurrentChapter(4);
  // Called directly, past the UI button, to reach the arithmetic itself: the chapter after 4 of 5
  // is 0, and its first level is 0.
  forward.OnButtonClick();
  EXPECT_EQ(kit.Storage().GetCurrentChapter(), 0);
  EXPECT_EQ(kit.Storage().GetCurrentLevel(), 0);
}

TEST(UIPuzzleButton, TheMapOpensItsChaptersPuzzleByClickOrRightTrigger) {
  BoardKit kit;
  ASSERT_TRUE(kit.Ready());
  RecordingGameManager states;
  // A chapter other than the first, so that the check after the click would notice the button
  // resetting it.
  kit.Storage().SetCurrentChapter(3);
  auto& button = MakeButton(kit, "PuzzleButton");
  auto& puzzle = button.GetGameObject().Add<UIPuzzleButton>();
  puzzle.Construct(states, kit.Saves(), kit.Bus(), kit.World->App().TryResolve<Game::UI::GamepadIcon>());
  button.Click();
  EXPECT_EQ(states.Changes, std::vector<GameState>{GameState::Puzzle});
  EXPECT_EQ(kit.Storage().GetCurrentChapter(), 3);
  EXPECT_EQ(kit.Sounds, std::vector<EUIAudioClip>{EUIAudioClip::ButtonClick});
  // The right key under a window, then the neighbouring key with none: neither may add a request
  // to the one the click made.
  kit.Bus().Fire(InputKeyDownSignal{PlayerActionTypes::RightTrigger, true});
  kit.Bus().Fire(InputKeyDownSignal{PlayerActionTypes::RightBumper, false});
  EXPECT_EQ(states.Changes.size(), 1u);
  const std::size_t sounds = kit.Sounds.size();
  kit.Bus().Fire(InputKeyDownSignal{PlayerActionTypes::RightTrigger, false});
  EXPECT_EQ(states.Changes.size(), 2u);
  EXPECT_GT(kit.Sounds.size(), sounds) << "the key clicks too";
}
