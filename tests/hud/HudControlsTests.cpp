// The player's controls in the level HUD, over the packaged levels: the pause button, the level
// number and the gamepad glyphs beside the controls.
#include <gtest/gtest.h>

#include "frame/Audio/Signals/UIAudioPlaySignal.h"
#include "frame/Gamepad/ControllSettings.h"
#include "frame/Input/Signals/GamepadDisconnectSignal.h"
#include "frame/Input/Signals/GamepadIsAtachedSignal.h"
#include "frame/Input/Signals/InputKeyDownSignal.h"
#include "frame/Localization/Signals/LocalizationChangedSignal.h"
#include "frame/DevModeManager/Signals/DevModeChangedSignal.h"
#include "frame/Localization/LocalizationSystem.h"
#include "hud/GamepadIcon/GamepadIcon.h"
#include "hud/UIStatusLabels/ScoreUI.h"
#include "hud/UIStatusLabels/UIVersionDisplay.h"
#include "kernel/Configuration/GameVersion.h"
#include "kernel/GameManager/Signals/GamePauseChangedSignal.h"
#include "platform/core/World.h"
#include "rules/LevelCompletedManager/LevelCompletedManager.h"
#include "hud/UIGamePauseButton/UIGamePauseButton.h"
#include "hud/UILevelNumber/UILevelNumber.h"
#include "kernel/UIGamePauseButton/Signals/UIGamePauseButtonToggleSignal.h"
#include "kernel/WindowManager/IPauseWindow.h"
#include "platform/ui/Button.h"
#include "tests/hud/HudWorld.h"
#include "windows/WindowManager/WindowManager.h"

namespace {

using Game::Managers::GameManager::GameState;
using Game::Managers::GamepadInputManager::PlayerActionTypes;
using Game::Managers::LevelSettingsManager::ELevelType;
namespace Input = Game::Managers::InputManager::Signals;

// Sends taps, keys, pads and signals to the HUD's controls and labels and reads the outcome from
// windows, texts and images. The pause test counts click sounds through the fixture's subscription
// and looks for the pause window among the opened ones, closing it before the next input. Keys,
// sounds, language and developer mode travel on Level.Bus(), while the permission to pause goes to
// the bus that In resolves. The glyph tests switch the gamepad setting on before they attach a
// pad. The version and score labels are built by hand on new objects and filled by Construct.
struct PauseButtonWorld : HudTest::HudWorld {
  PauseButtonWorld() {
    _sounds = Level.Bus().Subscribe<Game::Managers::AudioManager::Signals::UIAudioPlaySignal>(
        [this](const Game::Managers::AudioManager::Signals::UIAudioPlaySignal& s) {
          // Other clips, such as those a window might play, are left out, so Clicks counts button
          // clicks alone.
          if (s.AudioClip == Game::Managers::AudioManager::EUIAudioClip::ButtonClick) ++Clicks;
        });
  }
  Game::UI::UIGamePauseButton& Pause() { return In<Game::UI::UIGamePauseButton>(); }
  UI::Button& Button() { return *Node("VerticalScalarCanvas/Safe/PauseButton").Get<UI::Button>(); }
  bool PauseOpen() {
    auto& windows = Level.Game->Windows();
    // Asks by interface, so whichever window class implements IPauseWindow counts as the pause
    // window.
    for (auto* window : windows.GetOpenedWindows())
      if (dynamic_cast<Game::UI::Windows::IPauseWindow*>(window)) return true;
    return false;
  }
  void ClosePause() { Level.Game->Windows().Hide<Game::UI::Windows::IPauseWindow>(); }
  int Clicks = 0;

 private:
  // Declared after Clicks, so it is destroyed before the counter its listener writes to.
  DI::Subscription _sounds;
};

TEST(HudPauseButton, ATapOrTheOptionsKeyOpensThePauseWindowOnlyWhileTheLevelIsPlayedAndAllowed) {
  PauseButtonWorld hud;
  if (!hud.Play(0)) return;
  EXPECT_EQ(HudTest::TextOf(hud.Node("VerticalScalarCanvas/Safe/PauseButton/Text").Get<UI::Text>()), "Pause");

  hud.Button().Click();
  EXPECT_TRUE(hud.PauseOpen());
  EXPECT_EQ(hud.Clicks, 1);
  hud.ClosePause();

  // A key with a window open, or another key, opens nothing and makes no sound.
  hud.Level.Bus().Fire(Input::InputKeyDownSignal{PlayerActionTypes::Options, true});
  hud.Level.Bus().Fire(Input::InputKeyDownSignal{PlayerActionTypes::Accept, false});
  EXPECT_FALSE(hud.PauseOpen());
  EXPECT_EQ(hud.Clicks, 1);
  // The same key as the refused one above, now with the flag false: this one opens the window and
  // brings the clicks from 1 to 2.
  hud.Level.Bus().Fire(Input::InputKeyDownSignal{PlayerActionTypes::Options, false});
  EXPECT_TRUE(hud.PauseOpen());
  EXPECT_EQ(hud.Clicks, 2);
  hud.ClosePause();

  // The tutorial forbids pausing: a tap still clicks, the window stays shut; then it allows it again.
  hud.In<DI::SignalBus>().Fire(Game::UI::Signals::UIGamePauseButtonToggleSignal{false});
  hud.Button().Click();
  hud.Level.Bus().Fire(Input::InputKeyDownSignal{PlayerActionTypes::Options, false});
  EXPECT_FALSE(hud.PauseOpen());
  // Two more than before: the tap and the key each click, although neither may open the window.
  EXPECT_EQ(hud.Clicks, 4);
  // Pausing is allowed again here, so that in the next step only the hidden button can be what
  // stops the key.
  hud.In<DI::SignalBus>().Fire(Game::UI::Signals::UIGamePauseButtonToggleSignal{true});

  // A hidden button takes no key.
  hud.Node("VerticalScalarCanvas/Safe/PauseButton").SetActive(false);
  hud.Level.Bus().Fire(Input::InputKeyDownSignal{PlayerActionTypes::Options, false});
  EXPECT_FALSE(hud.PauseOpen());
  hud.Node("VerticalScalarCanvas/Safe/PauseButton").SetActive(true);

  // Once the level is won the button opens nothing.
  hud.Level.Game->Manager().ChangeState(GameState::Victory);
  hud.Button().Click();
  EXPECT_FALSE(hud.PauseOpen());
}

TEST(HudLevelNumber, ShowsTheLevelAsThePlayerCountsItForEachLevelType) {
  HudTest::HudWorld hud;
  if (!hud.Play(2)) return;
  auto* label = hud.Node("Static/LevelNumber").Get<UI::Text>();
  EXPECT_EQ(HudTest::TextOf(label), "Play level 3") << "the stored level 2 is the third";
  // Current counts from zero, so 4 shows as 5; Previous shows its 4 unchanged; Random ignores the
  // current level and shows the random number 9 as it is.
  struct Case {
    ELevelType Type;
    int Current, Random;
    const char* Shown;
  } cases[] = {
      {ELevelType::Current, 4, 9, "Play level 5"},
      // The previous level's number is already counted from one.
      {ELevelType::Previous, 4, 9, "Play level 4"},
      {ELevelType::Random, 4, 9, "Play level 9"},
  };
  auto& profile = hud.Level.Profile();
  for (const auto& c : cases) {
    profile.SetTypeLevel(c.Type);
    profile.SetCurrentLevel(c.Current);
    profile.SetRandomLevel(c.Random);
    // The label writes its text anew on this signal and so picks up the profile values just set.
    hud.Level.Bus().Fire(Game::Localization::Signals::LocalizationChangedSignal{});
    EXPECT_EQ(HudTest::TextOf(label), c.Shown) << static_cast<int>(c.Type);
  }
  EXPECT_EQ(Game::UI::UILevelNumber::NumberFor(nullptr), 1) << "without a profile";
}

TEST(HudGamepadGlyphs, ThePauseGlyphShowsTheAttachedPadsFamilyAndHidesWithoutAPad) {
  HudTest::HudWorld hud;
  if (!hud.Play(0)) return;
  hud.Level.App<Game::UserSettings::ControllSettings>().SetGamepad(true);
  auto& glyphs = hud.Level.App<Game::UI::GamepadIcon>();
  auto* glyph = hud.Node("VerticalScalarCanvas/Safe/PauseButton/ButtonIcon").Get<UI::Image>();
  ASSERT_NE(glyph, nullptr);
  EXPECT_FALSE(glyph->Enabled()) << "no pad yet";
  // An Unknown pad falls back to the Xbox picture. The sprite name is the action, an underscore
  // and the family.
  struct Case {
    Gamepad::DeviceStyle Style;
    const char* Sprite;
  } cases[] = {{Gamepad::DeviceStyle::PlayStation, "Options_PS"},
               {Gamepad::DeviceStyle::Xbox, "Options_XBOX"},
               {Gamepad::DeviceStyle::Nintendo, "Options_NINTENDO"},
               {Gamepad::DeviceStyle::Unknown, "Options_XBOX"}};
  for (const auto& c : cases) {
    const int64_t pad = hud.Level.Game->gamepads.AddDevice(c.Style);
    // The pad is added to the device list, not announced by a signal, so a few steps must pass
    // before the HUD notices it.
    hud.Step(2);
    EXPECT_TRUE(glyphs.IsGamepadAttached);
    EXPECT_TRUE(glyph->Enabled());
    EXPECT_EQ(HudTest::SpriteOf(glyph), c.Sprite);
    // Each pad is removed before the next is added, so every case starts with the glyph hidden.
    hud.Level.Game->gamepads.RemoveDevice(pad);
    hud.Step(2);
    EXPECT_FALSE(glyph->Enabled()) << c.Sprite;
    EXPECT_EQ(HudTest::SpriteOf(glyph), c.Sprite) << "the picture stays";
  }
  // A family we have no glyphs for: the pad counts as attached with the bare pictures, said once.
  const auto odd = static_cast<Gamepad::DeviceStyle>(9);
  // Sent twice on purpose: the log line must still be counted once.
  hud.Level.Bus().Fire(Input::GamepadIsAtachedSignal{odd});
  hud.Level.Bus().Fire(Input::GamepadIsAtachedSignal{odd});
  EXPECT_TRUE(glyph->Enabled());
  EXPECT_EQ(HudTest::SpriteOf(glyph), "Options");
  EXPECT_EQ(hud.Level.Game->Log->Count("GamepadIcon: device style 9 is out of range; the bare glyphs are shown"), 1);
  // Hides the glyph again, so that the last check can tell whether the later pad switched it on.
  hud.Level.Bus().Fire(Input::GamepadDisconnectSignal{});

  // Leaving the level's states forgets the registrations: a later pad touches no glyph.
  hud.Level.Game->Manager().ChangeState(GameState::Victory);
  // With the list empty, no icon is left for a pad to change, even though the glyph's object still
  // exists.
  EXPECT_TRUE(glyphs.Icons().empty());
  hud.Level.Game->gamepads.AddDevice(Gamepad::DeviceStyle::PlayStation);
  hud.Step(2);
  EXPECT_FALSE(glyph->Enabled());
}

}  // namespace

namespace {

TEST(HudGamepadGlyphs, TheBriefingsPlayShowsTheAcceptGlyphOfTheAttachedPad) {
  HudTest::HudWorld hud;
  // EnterLevel leaves the briefing open, which is where this glyph sits.
  hud.Level.EnterLevel(2);
  if (testing::Test::HasFatalFailure()) return;
  hud.Level.App<Game::UserSettings::ControllSettings>().SetGamepad(true);
  auto* briefing = hud.Level.Game->engine->GetWorld().FindByName("BriefingWindow(Clone)");
  ASSERT_NE(briefing, nullptr);
  auto* glyph = briefing->Find("Panel/PlayButton/ButtonIcon")->Get<UI::Image>();
  EXPECT_FALSE(glyph->Enabled());
  hud.Level.Game->gamepads.AddDevice(Gamepad::DeviceStyle::PlayStation);
  hud.Step(2);
  EXPECT_TRUE(glyph->Enabled());
  // The play button takes the Accept glyph, with the same family ending as the pause glyph.
  EXPECT_EQ(HudTest::SpriteOf(glyph), "Accept_PS");
}

}  // namespace

namespace {

TEST(HudStatusLabels, TheDeveloperReadoutShowsInDeveloperModeAndWritesTheProgressOnEachPause) {
  HudTest::HudWorld hud;
  if (!hud.Play(0)) return;
  Engine::GameObject& readout = hud.Node("Static/DevProgress");
  EXPECT_FALSE(readout.ActiveSelf());
  hud.Level.Bus().Fire(Game::Helpers::DevModeManager::Signals::DevModeChangedSignal{true});
  EXPECT_TRUE(readout.ActiveSelf());
  // The text is written when the pause state changes, not when developer mode shows the readout.
  hud.Level.Bus().Fire(Game::Managers::GameManager::Signals::GamePauseChangedSignal{true});
  EXPECT_EQ(HudTest::TextOf(readout.Get<UI::Text>()), "Level progress: 0%");
  hud.Level.Bus().Fire(Game::Helpers::DevModeManager::Signals::DevModeChangedSignal{false});
  EXPECT_FALSE(readout.ActiveSelf());
}

TEST(HudStatusLabels, TheVersionShowsInAQABuildAndElsewhereOnlyWhenTheSceneAsksAndTheScoreIsTheProfilesTotal) {
  HudTest::HudWorld hud;
  auto& world = hud.Level.Game->engine->GetWorld();
  using Game::Configuration::GameVersionType;
  // QA with the flag set shows, Prod with the flag set hides, and Stage shows because its flag is
  // off.
  struct Case {
    GameVersionType Type;
    bool OnlyInQA, Shown;
  } cases[] = {{GameVersionType::QA, true, true}, {GameVersionType::Prod, true, false},
               {GameVersionType::Stage, false, true}};
  for (const auto& c : cases) {
    Engine::GameObject& object = world.Create("Version");
    // The text component must be on the object before Construct runs, since the version is written
    // into it.
    auto& label = object.Add<UI::Text>();
    auto& version = object.Add<Game::UI::UIVersionDisplay>();
    // Set before Construct, which decides from this flag and the build type whether the object
    // stays active.
    version.ShowOnlyInQA = c.OnlyInQA;
    version.Construct(Game::Configuration::GameVersion{"2.0.15", c.Type});
    EXPECT_EQ(object.ActiveSelf(), c.Shown) << static_cast<int>(c.Type) << c.OnlyInQA;
    // The text is filled in even where the object is hidden, as in the Prod case.
    EXPECT_EQ(label.GetText(), "v2.0.15");
  }
  Engine::GameObject& scoreObject = world.Create("Score");
  auto& scoreText = world.Create("Text", &scoreObject).Add<UI::Text>();
  auto& score = scoreObject.Add<Game::UI::ScoreUI>();
  // The score finds its text through this handle, so it has to be set before Construct writes the
  // total.
  score.ScoreText = Engine::Handle<Engine::GameObject>(&scoreText.GetGameObject());
  score.Construct(hud.Level.Saves(), hud.Level.App<Game::Managers::LevelCompletedManager::LevelCompletedManager>(),
                  hud.Level.App<Game::Localization::LocalizationSystem>());
  EXPECT_EQ(scoreText.GetText(), "Total score: 0") << "a new profile has completed nothing";
}

}  // namespace
