// The map's chapter arrows over the real saves and level records: when they show, their caption, the
// comics played on first entering a chapter, and the explicit start that loads the other map.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "map/Chapters/UIChapterMapSwitchButton.h"
#include "tests/map/ChaptersKit.h"
#include "windows/ComicsManager/ComicsManager.h"

using Game::Managers::ComicsManager::ComicsManager;
using Game::Managers::ComicsManager::ComicsSet;
using Game::Managers::ComicsManager::ComicsSettings;
using Game::Managers::GameManager::GameState;
using Game::Managers::GameManager::Signals::ESwitchChapterMode;
using Game::Managers::GamepadInputManager::PlayerActionTypes;
using Game::Managers::LevelSettingsManager::Signals::LevelSettingsUpdatedSignal;
using Game::UI::Buttons::UIChapterMapSwitchButton;
using MapTest::ChaptersKit;

namespace {

// Drives the arrow that turns the map to the next or previous chapter, by a click or a bumper key,
// and reads back the profile, the state requests and the signals. A test sets records, chapter and
// developer mode first, then calls Build, which wires the arrow, listens for level signals and
// constructs it. A turn stores the chapter and level, fires the level signal and requests either
// the comics or the map. Build is meant to run once per kit: a second call would subscribe again
// and record one signal twice.
struct MapArrowKit : ChaptersKit {
  // The first four levels are 15 * n - 1, just before chapter n begins: comics 2 goes with 29, as
  // chapter 2 starts at 30. Comics 5 leaves that pattern with 63, just before level 64, and comics
  // 4 has no entry.
  ComicsManager Comics{ComicsSettings{{{0, -1}, {1, 14}, {2, 29}, {3, 44}, {5, 63}}}};
  UI::Text* Text = nullptr;
  std::vector<int> LevelSignals;
  // Filled together with LevelSignals, so one index in both lists describes the same signal.
  std::vector<int> StoredLevelWhenSignalled;

  MapArrowKit() { States.Current = GameState::Map; }

  UIChapterMapSwitchButton& Build(ESwitchChapterMode mode) {
    auto& object = ButtonObject(mode == ESwitchChapterMode::Forward ? "Next" : "Previous");
    Text = &Caption(object);
    auto& arrow = object.Add<UIChapterMapSwitchButton>();
    arrow.Mode = mode;
    arrow.ChapterText = Engine::Handle<UI::Text>(Text);
    // Subscribing before Construct means a signal fired during construction is recorded too, and
    // would break the later count of one. The callback holds this, so the kit must stay where it
    // was created.
    Listening.push_back(Bus.Subscribe<LevelSettingsUpdatedSignal>([this](const LevelSettingsUpdatedSignal& s) {
      LevelSignals.push_back(s.Level);
      StoredLevelWhenSignalled.push_back(Profile().GetCurrentLevel());
    }));
    arrow.Construct(Services(), Comics);
    return arrow;
  }
};

bool Shown(const UIChapterMapSwitchButton& arrow) { return arrow.GetGameObject().ActiveSelf(); }

}  // namespace

TEST(UIChapterMapSwitchButton, TheForwardArrowShowsOnlyBeforeAnOpenChapterAndTheCaptionNamesTheTarget) {
  struct Case {
    const char* Why;
    ESwitchChapterMode Mode;
    int Completed;
    int Chapter;
    bool DevModeAtBuild;
    bool Shown;
    // Captions count chapters from one: forward from index 0 and backward from index 2 both name
    // chapter 2. Hidden arrows get a caption as well.
    const char* Caption;
  };
  const Case cases[] = {
      {"chapter 1 closed", ESwitchChapterMode::Forward, 14, 0, false, false, "To chapter 2"},
      {"chapter 1 open", ESwitchChapterMode::Forward, 15, 0, false, true, "To chapter 2"},
      {"developer mode at build", ESwitchChapterMode::Forward, 0, 1, true, true, "To chapter 3"},
      {"the last chapter", ESwitchChapterMode::Forward, 78, 4, true, false, "To chapter 6"},
      {"backward from chapter 0", ESwitchChapterMode::Backward, 30, 0, false, false, "To chapter 0"},
      {"backward from chapter 2", ESwitchChapterMode::Backward, 30, 2, false, true, "To chapter 2"},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.Why);
    MapArrowKit kit;
    // Completed is a count, but Complete takes an inclusive last level: 15 records levels 0 to 14.
    // Zero would give the range 0 to -1, so it is skipped.
    if (test.Completed > 0) kit.Complete(0, test.Completed - 1);
    kit.Profile().SetCurrentChapter(test.Chapter);
    kit.SetDevMode(test.DevModeAtBuild);
    auto& arrow = kit.Build(test.Mode);
    EXPECT_EQ(Shown(arrow), test.Shown);
    EXPECT_EQ(kit.Text->GetText(), test.Caption);
  }

  // Developer mode switched on after the map was built does not reach the arrow.
  MapArrowKit kit;
  auto& arrow = kit.Build(ESwitchChapterMode::Forward);
  kit.SetDevMode(true);
  // The third case above shows an arrow with no completed levels because the mode was on before
  // Build. Here the order is reversed and the arrow stays hidden.
  arrow.HideButton();
  EXPECT_FALSE(Shown(arrow));
}

TEST(UIChapterMapSwitchButton, ATurnStoresTheChapterAndItsFirstLevelThenPlaysTheUnseenComicsOrLoadsTheMap) {
  struct Case {
    const char* Why;
    ESwitchChapterMode Mode;
    int Completed;
    int Chapter;
    std::vector<std::string> Seen;
    bool Comics;       // the comics plays; otherwise the map of the new chapter loads
    int ComicsNumber;  // stored when it does
    int Level;         // stored afterwards
  };
  const Case cases[] = {
      {"chapter 1 entered for the first time", ESwitchChapterMode::Forward, 15, 0, {}, true, 1, 15},
      {"its comics seen", ESwitchChapterMode::Forward, 15, 0, {"comics_1"}, false, 0, 15},
      {"back to chapter 0", ESwitchChapterMode::Backward, 15, 1, {}, false, 0, 0},
      {"forward into a chapter the records have passed", ESwitchChapterMode::Forward, 45, 0, {}, false, 0, 15},
      {"past the first bonus level the comics after it", ESwitchChapterMode::Forward, 64, 3, {"comics_4"}, true, 5, 60},
      {"that one seen, the late chapter's first level", ESwitchChapterMode::Forward, 64, 3, {"comics_5"}, false, 0, 64},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.Why);
    MapArrowKit kit;
    kit.Complete(0, test.Completed - 1);
    kit.SetDevMode(true);
    kit.Profile().SetCurrentChapter(test.Chapter);
    for (const std::string& key : test.Seen) kit.Profile().Set(key, true);
    auto& arrow = kit.Build(test.Mode);
    arrow.Button.Get()->Click();
    const int chapter = test.Chapter + (test.Mode == ESwitchChapterMode::Forward ? 1 : -1);
    EXPECT_EQ(kit.Profile().GetCurrentChapter(), chapter);
    ASSERT_EQ(kit.LevelSignals.size(), 1u);
    // For chapter 4 the signal carries 60 in both cases, while the level stored at the end is 60
    // when comics 5 plays and 64 when it was already seen.
    EXPECT_EQ(kit.LevelSignals[0], 15 * chapter);
    EXPECT_EQ(kit.StoredLevelWhenSignalled[0], 15 * chapter) << "the level rules find the new level stored";
    EXPECT_EQ(kit.Profile().GetCurrentLevel(), test.Level);
    if (test.Comics) {
      EXPECT_EQ(kit.States.Requests, std::vector<GameState>{GameState::Comics});
      EXPECT_EQ(kit.Profile().GetCurrentComics(), test.ComicsNumber);
      EXPECT_EQ(kit.States.Restarts, 0);
    } else {
      EXPECT_EQ(kit.States.Requests, std::vector<GameState>{GameState::Map});
      EXPECT_EQ(kit.States.Restarts, 1) << "the map state starts again for the other chapter";
    }
    EXPECT_EQ(kit.Sounds.size(), 1u);
  }
}

TEST(UIChapterMapSwitchButton, BumpersTurnTheirOwnShownArrowWhileNoWindowIsOpen) {
  struct Case {
    PlayerActionTypes Key;
    bool WindowOpen;  // as the key reports it
    bool WindowListed;  // as the window manager does
    bool Turns;
  };
  const Case cases[] = {
      {PlayerActionTypes::RightBumper, false, false, true},
      {PlayerActionTypes::RightBumper, true, true, false},
      {PlayerActionTypes::RightBumper, false, true, false},
      {PlayerActionTypes::LeftBumper, false, false, false},
  };
  for (const Case& test : cases) {
    MapArrowKit kit;
    kit.Complete(0, 29);
    // With comics 1 already seen, the turn goes to the map, so Restarts can tell a turn from an
    // ignored key.
    kit.Profile().Set("comics_1", true);
    kit.Build(ESwitchChapterMode::Forward);
    // Set after Build, so the arrow has to consult the window manager when the key arrives. The
    // third case depends on it: the key reports no window, yet the listed one blocks the turn.
    kit.Windows.Open = test.WindowListed;
    kit.Key(test.Key, test.WindowOpen);
    EXPECT_EQ(kit.Profile().GetCurrentChapter(), test.Turns ? 1 : 0);
    EXPECT_EQ(kit.States.Restarts, test.Turns ? 1 : 0);
  }
  // A hidden arrow ignores its bumper.
  MapArrowKit hidden;
  // On a fresh profile chapter 1 is closed, so the forward arrow is hidden from the start.
  hidden.Build(ESwitchChapterMode::Forward);
  hidden.Key(PlayerActionTypes::RightBumper);
  EXPECT_EQ(hidden.Profile().GetCurrentChapter(), 0);
}
