/*
 * Checks the replay confirmation in a booted game: the level line it writes, the level and chapter
 * it stores, and its answers to buttons, keys and a language change. Each test sets the profile's
 * level and chapter through the kit, shows the window with a level argument, then clicks or fires
 * a key signal and reads back the profile, the game state and the sounds heard. Stored levels and
 * chapters count from 0 while the line counts from 1. The last test needs no game and reads the
 * localization files directly.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "frame/Audio/Signals/UIAudioPlaySignal.h"
#include "frame/Gamepad/PlayerActionTypes.h"
#include "frame/Input/Signals/InputKeyDownSignal.h"
#include "frame/Localization/LocalizationSystem.h"
#include "frame/Localization/Signals/LocalizationChangedSignal.h"
#include "kernel/GameManager/GameSettings.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "services/SaveManager/ISaveManager.h"
#include "services/SaveManager/ISaveStorage.h"
#include "tests/windows/LevelWindowsKit.h"
#include "windows/RestartWindow/RestartWindow.h"

using Game::Managers::GameManager::GameState;
using Game::Managers::GamepadInputManager::PlayerActionTypes;
using Game::UI::Windows::RestartWindow::RestartWindow;
using WindowsTest::BootedWorld;

namespace {

// The booted game's replay confirmation over the menu, with its profile at a chosen level and chapter.
struct RestartKit : BootedWorld {
  // Declared before the subscriptions, so it is destroyed after them and their handlers never
  // write to a dead list.
  std::vector<std::string> Heard;
  std::vector<DI::Subscription> Listening;

  RestartKit(int level, int chapter) {
    Profile().SetCurrentLevel(level);
    Profile().SetCurrentChapter(chapter);
    Listening.push_back(World.Bus().Subscribe<Game::Managers::AudioManager::Signals::UIAudioPlaySignal>(
        [this] { Heard.push_back("click"); }));
  }
  // Dereferenced without a check: the booted game must already have an active profile.
  Game::Managers::SaveManager::ISaveStorage& Profile() {
    return *World.Resolve<Game::Managers::SaveManager::ISaveManager>().GetActiveStorage();
  }
  RestartWindow& Restart() { return World.Windows().GetWindow<RestartWindow>(); }
  // The path starts at the window's root and must name an existing object with a button, as
  // neither lookup is checked.
  UI::Button& ButtonAt(const char* path) { return *Restart().GetGameObject().Find(path)->Get<UI::Button>(); }
  std::string Text(const char* key, const std::string& argument) {
    return World.Resolve<Game::Localization::LocalizationSystem>()._(key, {argument});
  }
  GameState State() { return World.Manager().GetCurrentState(); }
  void Key(PlayerActionTypes key) {
    // The signal carries whether a window is open at the moment of firing, so a test must show or
    // close windows before it calls Key.
    World.Bus().Fire(Game::Managers::InputManager::Signals::InputKeyDownSignal{key, World.Windows().HasOpenedWindows()});
  }
};

}  // namespace

TEST(RestartWindow, TheLineNamesTheLevelInTheProfilesChapterAndReplayMakesItCurrentBeforeLoading) {
  // The authored settings: chapters of 15, bonus levels 60..63, the last chapter's bonus level from 73.
  struct Case {
    const char* Label;
    int Stored, Chapter;
    // The level handed to the window; -1 stands for the profile's current one. Any other value
    // wins over the stored level, as in the second case, where 5 is stored, 4 is offered and the
    // line reads 1.5.
    int Argument;
    const char* Key;
    // An ordinary line is chapter and place, both counted from 1: level 14 of chapter 0 is 1.15.
    // Level 64 comes after 60 ordinary and 4 bonus levels, so it opens chapter 4 and reads 5.1. A
    // bonus line has one number, the chapter after replay plus 1: 61 gives 3, and 73 gives 4.
    const char* Line;
    // Replay may write the chapter as well as the level: for level 73 the stored chapter goes from
    // 4 to 3, while every other case keeps its chapter.
    int LevelAfter, ChapterAfter;
  } cases[] = {
      {"the current level", 4, 0, -1, "ui.window.restart.level", "1.5", 4, 0},
      {"the level the win window just left", 5, 0, 4, "ui.window.restart.level", "1.5", 4, 0},
      {"a chapter's last level, still current after its win", 14, 0, 14, "ui.window.restart.level", "1.15", 14, 0},
      {"a bonus level keeps the chapter", 61, 2, -1, "ui.window.briefing.bonus", "3", 61, 2},
      {"past the bonus block", 64, 4, -1, "ui.window.restart.level", "5.1", 64, 4},
      {"the last chapter's bonus level", 73, 4, -1, "ui.window.briefing.bonus", "4", 73, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Label);
    RestartKit kit(c.Stored, c.Chapter);
    kit.World.Windows().Show<RestartWindow>({c.Argument});
    EXPECT_TRUE(kit.Restart().IsShowing());
    EXPECT_EQ(kit.Restart().LevelText().GetText(), kit.Text(c.Key, c.Line));
    // Needed beside the comparison above: if the translated text had no place for the number, both
    // sides would be equal and the number would still be missing.
    EXPECT_NE(kit.Restart().LevelText().GetText().find(c.Line), std::string::npos) << "the number shows";
    // Cleared after Show so that only the replay button's sound is compared.
    kit.Heard.clear();
    kit.ButtonAt("Panel/ReplayButton").Click();
    EXPECT_EQ(kit.Profile().GetCurrentLevel(), c.LevelAfter);
    EXPECT_EQ(kit.Profile().GetCurrentChapter(), c.ChapterAfter);
    EXPECT_EQ(kit.State(), GameState::LevelLoading);
    const auto& opened = kit.World.Windows().OpenedWindows;
    EXPECT_EQ(std::count(opened.begin(), opened.end(), &kit.Restart()), 0) << "closed behind the loading screen";
    EXPECT_EQ(kit.Heard, std::vector<std::string>{"click"}) << "after the handler";
  }
}

TEST(RestartWindow, ExitOnlyClosesAndTheKeysClickBeforeActingOnlyWhileItIsActive) {
  RestartKit kit(7, 0);
  const GameState before = kit.State();
  // Hidden: the keys do nothing (the menu's chapter button, which would take Accept while no
  // window is open, is put away).
  if (auto* chapters = kit.World.engine->GetWorld().FindByName("ChapterButton")) chapters->SetActive(false);
  kit.Key(PlayerActionTypes::Accept);
  kit.Key(PlayerActionTypes::Reject);
  EXPECT_EQ(kit.State(), before);
  EXPECT_TRUE(kit.Heard.empty());

  // Exit is checked against the stored level 7 and the state from before, since closing must write
  // nothing and load nothing.
  kit.World.Windows().Show<RestartWindow>({-1});
  kit.ButtonAt("Panel/ExitButton").Click();
  EXPECT_TRUE(kit.World.Windows().OpenedWindows.empty());
  EXPECT_EQ(kit.Profile().GetCurrentLevel(), 7);
  EXPECT_EQ(kit.State(), before);

  kit.World.Step(10);
  // Offers level 3 while 7 is stored, so a Reject that wrote the offered level would be seen.
  kit.World.Windows().Show<RestartWindow>({3});
  kit.Heard.clear();
  kit.Key(PlayerActionTypes::Reject);
  EXPECT_TRUE(kit.World.Windows().OpenedWindows.empty());
  EXPECT_EQ(kit.Profile().GetCurrentLevel(), 7);
  EXPECT_EQ(kit.Heard, std::vector<std::string>{"click"});

  kit.World.Step(10);
  kit.World.Windows().Show<RestartWindow>({3});
  std::vector<std::string> order;
  // The handler reads the game state while the sound signal is being fired, which fixes the order:
  // a state other than LevelLoading at that moment means that the click came before the replay
  // began.
  auto click = kit.World.Bus().Subscribe<Game::Managers::AudioManager::Signals::UIAudioPlaySignal>(
      [&] { order.push_back(kit.State() == GameState::LevelLoading ? "click after" : "click before"); });
  kit.Key(PlayerActionTypes::Accept);
  EXPECT_EQ(order, std::vector<std::string>{"click before"});
  // Accept does what the replay button does: the offered level 3 replaces the stored 7, and
  // loading starts.
  EXPECT_EQ(kit.Profile().GetCurrentLevel(), 3);
  EXPECT_EQ(kit.State(), GameState::LevelLoading);
}

TEST(RestartWindow, WithoutALevelArgumentItOffersTheCurrentLevelAndSaysSo) {
  // No argument and one of the wrong type are treated alike: the string "5" is not read as a
  // number, and the stored level 9 is offered, shown as 1.10.
  for (const std::vector<std::any>& args : {std::vector<std::any>{}, std::vector<std::any>{std::string("5")}}) {
    RestartKit kit(9, 0);
    kit.World.Windows().Show<RestartWindow>(args);
    EXPECT_EQ(kit.Restart().OfferedLevel(), 9);
    EXPECT_EQ(kit.Restart().LevelText().GetText(), kit.Text("ui.window.restart.level", "1.10"));
    EXPECT_TRUE(kit.World.Log->Contains(Engine::LogLevel::Error,
                                        "RestartWindow: shown without the level to offer (an int); the current "
                                        "level is offered"));
  }
}

TEST(RestartWindow, ALanguageChangeWritesThePlainLineOfTheCurrentLevel) {
  RestartKit kit(61, 2);
  // The window is never shown in this test, so the line can only have been written by the signal's
  // handler.
  kit.World.Bus().Fire(Game::Localization::Signals::LocalizationChangedSignal{});
  // No bonus case here: the plain formula numbers the bonus level against its chapter.
  EXPECT_EQ(kit.Restart().LevelText().GetText(), kit.Text("ui.window.restart.level", "3.32"));
  // The same signal also refreshes the replay button's caption.
  EXPECT_EQ(kit.Restart().ReplayText().GetText(),
            kit.World.Resolve<Game::Localization::LocalizationSystem>()._("ui.window.restart.replay"));
}

TEST(RestartWindow, EveryLanguagesLevelLinesCarryTheNumber) {
  for (const char* language : {"en", "de", "ru"}) {
    std::ifstream file(std::string(GAME_SOURCE_DIR) + "/content/localization/" + language + ".json");
    ASSERT_TRUE(file) << language;
    const auto table = nlohmann::json::parse(file);
    const auto& keys = table.at("Keys");
    for (const char* key : {"ui.window.restart.level", "ui.window.briefing.bonus"}) {
      // Keys and Values are parallel lists: the position of a key in the first is the position of
      // its text in the second.
      auto at = std::find(keys.begin(), keys.end(), key);
      // Must stop the test here, because a key that is not found would give an index one past the
      // last key.
      ASSERT_NE(at, keys.end()) << language << " " << key;
      const std::string value = table.at("Values").at(static_cast<size_t>(at - keys.begin()));
      // The number is put in place of {0}; a translation without it would show a line that names
      // no level.
      EXPECT_NE(value.find("{0}"), std::string::npos) << language << " " << key << ": \"" << value << "\"";
    }
  }
}
