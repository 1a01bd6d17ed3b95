/*
 * Drives the pause menu in a booted game world and checks what each of its five actions leaves
 * open, which signals are heard and in what order, when its gamepad keys count, and how its title
 * and audio icons keep up with the state behind them. The action test walks one table, running
 * each entry once by button and once by key in a newly booted world, and hands both results to a
 * shared outcome check. The last test boots worlds by hand from an edited window template and
 * reads the boot failure from the log.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "frame/Audio/AudioSettings.h"
#include "frame/Audio/Signals/UIAudioPlaySignal.h"
#include "frame/Gamepad/PlayerActionTypes.h"
#include "frame/Input/Signals/InputKeyDownSignal.h"
#include "frame/Localization/LocalizationSystem.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "rules/GoalManager/Signals/AllGoalsSkipSignal.h"
#include "services/SaveManager/ISaveManager.h"
#include "services/SaveManager/ISaveStorage.h"
#include "tests/windows/LevelWindowsKit.h"
#include "windows/ExitWindow/ExitWindow.h"
#include "windows/PauseWindow/PauseWindow.h"
#include "windows/RestartWindow/RestartWindow.h"
#include "windows/SettingsWindow/SettingsWindow.h"

using Game::Managers::GamepadInputManager::PlayerActionTypes;
using Game::UI::Windows::ExitWindow::ExitSimpleWindow;
using Game::UI::Windows::ExitWindow::ExitWindow;
using Game::UI::Windows::PauseWindow::PauseWindow;
using Game::UI::Windows::RestartWindow::RestartWindow;
using Game::UI::Windows::SettingsWindow::SettingsWindow;
using WindowsTest::BootedWorld;

namespace {

// The booted game's pause menu, with what its actions leave behind: skips, click sounds, and what
// each action did in the order it came.
struct PauseKit : BootedWorld {
  // "skip" and "click" in the order they arrive. Tests clear it once the windows they need are
  // open, so that it holds only what the action under test caused.
  std::vector<std::string> Heard;
  // Keeps the subscriptions for the kit's life. Declared after Heard, they are destroyed before it
  // and before the world in the base, while everything their handlers touch still exists.
  std::vector<DI::Subscription> Listening;

  PauseKit() {
    // The settings' controls already show the settings, so opening them plays no switch's click.
    World.Windows().Show<SettingsWindow>();
    World.Windows().Hide<SettingsWindow>();
    // These frames pass before the subscriptions below are made, so nothing fired by this first
    // show and hide ends up in Heard.
    World.Step(20);
    Listening.push_back(World.Bus().Subscribe<Game::Managers::GoalManager::Signals::AllGoalsSkipSignal>(
        [this] { Heard.push_back("skip"); }));
    Listening.push_back(World.Bus().Subscribe<Game::Managers::AudioManager::Signals::UIAudioPlaySignal>(
        [this] { Heard.push_back("click"); }));
  }
  Game::Managers::SaveManager::ISaveStorage& Profile() {
    return *World.Resolve<Game::Managers::SaveManager::ISaveManager>().GetActiveStorage();
  }
  PauseWindow& Pause() { return World.Windows().GetWindow<PauseWindow>(); }
  // The name must be that of an object under Panel that carries a Button, because both lookups are
  // dereferenced at once; "Skip" is looked up as "Panel/Skip".
  UI::Button& ButtonNamed(const char* name) { return *Pause().GetGameObject().Find(std::string("Panel/") + name)->Get<UI::Button>(); }
  UI::Image& ImageNamed(const char* name) { return *Pause().GetGameObject().Find(std::string("Panel/") + name)->Get<UI::Image>(); }
  // Fires the key signal straight on the bus, with no input device involved. Its second field
  // tells whether a window is open at the moment of the press, so it is worked out anew for each
  // key.
  void Key(PlayerActionTypes key) {
    World.Bus().Fire(Game::Managers::InputManager::Signals::InputKeyDownSignal{key, World.Windows().HasOpenedWindows()});
  }
  std::string Text(const char* key) { return World.Resolve<Game::Localization::LocalizationSystem>()._(key); }
};

// What each of the five actions leaves open, by its button and by its gamepad key.
struct Action {
  const char* Button;
  PlayerActionTypes Key;
  // Names the entry in failure traces and also picks the branch in ExpectOutcome, where a label
  // that is not matched falls through to the restart checks.
  const char* Label;
};
const Action Actions[] = {{"Pause", PlayerActionTypes::Accept, "resume"},
                          {"Skip", PlayerActionTypes::Square, "skip"},
                          {"Exit", PlayerActionTypes::LeftTrigger, "exit"},
                          {"Settings", PlayerActionTypes::RightTrigger, "settings"},
                          {"Restart", PlayerActionTypes::Triangle, "restart"}};

// Must be called right after the action, with no frame stepped in between: the list of open
// windows is expected to change at once, while a closing menu still reports itself as showing
// until its fade-out has run.
void ExpectOutcome(PauseKit& kit, const Action& a) {
  auto& windows = kit.World.Windows();
  const auto& opened = windows.OpenedWindows;
  const std::string label = a.Label;
  if (label == "resume" || label == "skip") {
    EXPECT_TRUE(opened.empty());
    kit.World.Step(10);
    EXPECT_FALSE(kit.Pause().IsShowing());
    return;
  }
  // The entries are indexed below, so a wrong size has to stop here. The assertion leaves only
  // this function; the caller still goes on to compare the signals it heard.
  ASSERT_EQ(opened.size(), 2u);
  EXPECT_EQ(opened[0], &kit.Pause()) << "the menu stays under it";
  if (label == "exit") {
    EXPECT_EQ(opened[1], &windows.GetWindow<ExitSimpleWindow>());
    EXPECT_EQ(windows.GetWindow<ExitSimpleWindow>().ExitType(), ExitWindow::EExitType::Menu) << "shown without arguments";
    EXPECT_FALSE(windows.GetWindow<ExitWindow>().IsShowing()) << "the plain exit window is another window";
  } else if (label == "settings") {
    EXPECT_EQ(opened[1], &windows.GetWindow<SettingsWindow>());
  } else {
    auto& restart = windows.GetWindow<RestartWindow>();
    EXPECT_EQ(opened[1], &restart);
    // The 6 is the level callers give the profile before they show the menu, so the two numbers
    // must change together.
    EXPECT_EQ(restart.OfferedLevel(), 6) << "the profile's current level";
    // The fallback would offer the current level too, which is also 6, so the check above cannot
    // tell it from a level that was passed in. The missing error in the log can.
    EXPECT_FALSE(kit.World.Log->Contains(Engine::LogLevel::Error,
                                         "RestartWindow: shown without the level to offer (an int); the current "
                                         "level is offered"));
  }
}

}  // namespace

TEST(PauseWindow, ShowingItPausesTheGameAndTitlesItAtEveryShow) {
  PauseKit kit;
  ASSERT_FALSE(kit.Pause().GetGameObject().ActiveSelf()) << "made inactive";
  auto& title = *kit.Pause().GetGameObject().Find("Panel/Text")->Get<UI::Text>();
  kit.World.Windows().Show<PauseWindow>();
  EXPECT_TRUE(kit.Pause().IsShowing());
  EXPECT_TRUE(kit.World.Pause().IsPaused());
  EXPECT_EQ(title.GetText(), kit.Text("ui.window.pause.pause"));
  // Spoils the title so that the second show has to write it again; otherwise the last title check
  // would pass on text left from the first show.
  title.SetText("stale");
  kit.World.Windows().Hide<PauseWindow>();
  kit.World.Step(10);
  EXPECT_FALSE(kit.Pause().GetGameObject().ActiveSelf());
  kit.World.Windows().Show<PauseWindow>();
  EXPECT_EQ(title.GetText(), kit.Text("ui.window.pause.pause"));
  // The level rules find the menu by the interface they know it by.
  EXPECT_EQ(&kit.World.Windows().GetWindow<Game::UI::Windows::IPauseWindow>(), &kit.Pause());
}

TEST(PauseWindow, EachButtonRunsItsActionThenTheClickAndEachKeyTheSameActionWithoutTheClick) {
  for (const auto& a : Actions) {
    SCOPED_TRACE(a.Label);
    const bool skip = std::string(a.Label) == "skip";
    // Lists compare whole and in order: the skip button must give "skip" and then "click", its key
    // "skip" alone, while the other actions give just "click" by button and nothing by key.
    const std::vector<std::string> byButton = skip ? std::vector<std::string>{"skip", "click"}
                                                   : std::vector<std::string>{"click"};
    const std::vector<std::string> byKey = skip ? std::vector<std::string>{"skip"} : std::vector<std::string>{};
    {
      PauseKit kit;
      kit.Profile().SetCurrentLevel(6);
      kit.World.Windows().Show<PauseWindow>();
      kit.Heard.clear();
      kit.ButtonNamed(a.Button).Click();
      ExpectOutcome(kit, a);
      // For resume and skip the outcome check has stepped ten frames by now, so a signal fired
      // late during the fade-out would show up here as well.
      EXPECT_EQ(kit.Heard, byButton);
    }
    {
      PauseKit kit;
      kit.Profile().SetCurrentLevel(6);
      kit.World.Windows().Show<PauseWindow>();
      kit.Heard.clear();
      kit.Key(a.Key);
      ExpectOutcome(kit, a);
      EXPECT_EQ(kit.Heard, byKey);
    }
  }
}

TEST(PauseWindow, KeysActOnlyWhileItIsTheOneOpenWindow) {
  PauseKit kit;
  auto& windows = kit.World.Windows();
  // Hidden: nothing.
  kit.Key(PlayerActionTypes::Triangle);
  EXPECT_TRUE(windows.OpenedWindows.empty());
  // With the settings over it, Accept does not resume and the other keys open nothing more.
  windows.Show<PauseWindow>();
  kit.Key(PlayerActionTypes::RightTrigger);
  ASSERT_EQ(windows.OpenedWindows.size(), 2u);
  kit.Heard.clear();
  // A resume would take the menu out of the open list, and a restart or exit would add a window to
  // it; the count has to stay at two.
  for (auto key : {PlayerActionTypes::Accept, PlayerActionTypes::Triangle, PlayerActionTypes::LeftTrigger})
    kit.Key(key);
  EXPECT_EQ(windows.OpenedWindows.size(), 2u);
  EXPECT_EQ(std::count(kit.Heard.begin(), kit.Heard.end(), "skip"), 0);
  // The settings gone, the keys are back.
  windows.Hide<SettingsWindow>();
  kit.Key(PlayerActionTypes::Accept);
  EXPECT_TRUE(windows.OpenedWindows.empty());
  // During its fade-out it is still active but no longer open: a key opens nothing.
  ASSERT_TRUE(kit.Pause().GetGameObject().ActiveSelf());
  // No frame is stepped since Accept, which keeps the menu in its fade-out. Stepping here would
  // let it turn inactive and only repeat the hidden case from the start of the test.
  kit.Key(PlayerActionTypes::Triangle);
  EXPECT_TRUE(windows.OpenedWindows.empty());
  EXPECT_FALSE(windows.GetWindow<RestartWindow>().IsShowing());
}

// The menu is never shown here, so the icons have to follow the settings even while it is hidden.
TEST(PauseWindow, TheMusicAndSoundIconsFollowTheAudioSettings) {
  PauseKit kit;
  auto& audio = kit.World.Resolve<Game::Managers::AudioManager::AudioSettings>();
  auto& music = kit.ImageNamed("IconM");
  auto& sound = kit.ImageNamed("IconS");
  // From one row to the next just one setting changes, so an icon that reacts to the other icon's
  // setting is caught.
  struct Case {
    bool Music, Sound;
    const char* MusicSprite;
    const char* SoundSprite;
  } cases[] = {{false, true, "MusicOff", "SoundOn"},
               {false, false, "MusicOff", "SoundOff"},
               {true, false, "MusicOn", "SoundOff"},
               {true, true, "MusicOn", "SoundOn"}};
  for (const auto& c : cases) {
    audio.SetMusicEnabled(c.Music);
    audio.SetSoundEnabled(c.Sound);
    ASSERT_TRUE(music.AtlasSprite().has_value());
    ASSERT_TRUE(sound.AtlasSprite().has_value());
    EXPECT_EQ(music.AtlasSprite()->Name, c.MusicSprite);
    EXPECT_EQ(sound.AtlasSprite()->Name, c.SoundSprite);
    EXPECT_EQ(music.AtlasSprite()->Atlas, "WindowsUI");
  }
}

TEST(PauseWindowInstaller, ATemplateWithoutOneOfItsNamedPartsStopsTheBootNamingIt) {
  std::ifstream in(std::string(GAME_SOURCE_DIR) + "/content/prefabs/PauseWindow.json");
  std::stringstream read;
  read << in.rdbuf();
  const std::string original = read.str();
  struct Case {
    std::string Name, Type;
  } cases[] = {{"Pause", "Button"}, {"Skip", "Button"}, {"Text", "Text"}, {"IconM", "Image"}, {"IconS", "Image"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    std::string pause = original;
    const std::string quoted = "\"" + c.Name + "\"";
    const auto at = pause.find("\"name\": " + quoted);
    ASSERT_NE(at, std::string::npos);
    // The key, its colon and the space take 8 characters, so only the quoted value is replaced:
    // "name": "Skip" becomes "name": "Renamed". The search relies on that exact spacing in the
    // template, and the assertion above stops before npos is used as an offset.
    pause.replace(at + 8, quoted.size(), "\"Renamed\"");
    FrameTest::WorldOptions options = BootedWorld::Options();
    // The edited text stands in for the template in this world only; the file on disk is left
    // alone, and each case starts again from the original with one name changed.
    options.Files = {{"prefabs/PauseWindow.json", pause}};
    FrameTest::FrameTestWorld world(options);
    world.engine->Scenes().LoadSceneAsync("boot", Engine::LoadSceneMode::Single);
    world.Step(20);
    EXPECT_TRUE(world.Log->Contains(Engine::LogLevel::Error,
                                    "Scene 'empty' failed to load: window template PauseWindow: no " + c.Type + " named '" +
                                                                 c.Name + "'"));
  }
}
