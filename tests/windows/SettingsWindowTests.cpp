/*
 * Tests the settings window by setting its controls, clicking its buttons and firing key signals,
 * with no touches involved. Each test builds its own SettingsKit, so no settings leak from one to
 * another, and compares the window with the audio, screen and gamepad settings, the stored profile
 * or the mixer behind it. The rule under most checks is that a control applies its change at once.
 * Save therefore only has to close the window, while Cancel must put back the values that were in
 * force once the window had opened.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/Audio/AudioSettings.h"
#include "frame/Audio/Signals/UIAudioPlaySignal.h"
#include "frame/Cameras/ScreenSettings.h"
#include "frame/Gamepad/ControllSettings.h"
#include "frame/Gamepad/PlayerActionTypes.h"
#include "frame/Input/Signals/InputKeyDownSignal.h"
#include "frame/Localization/LocalizationSystem.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioMixerGroup.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "services/SaveManager/ISaveManager.h"
#include "services/SaveManager/ISaveStorage.h"
#include "tests/windows/CountingPrefs.h"
#include "tests/windows/LevelWindowsKit.h"
#include "windows/PauseWindow/PauseWindow.h"
#include "windows/SettingsWindow/SettingsWindow.h"

using Game::Managers::GamepadInputManager::PlayerActionTypes;
using Game::UI::Windows::PauseWindow::PauseWindow;
using Game::UI::Windows::SettingsWindow::SettingsWindow;

namespace {

// The settings window of the booted game over the real audio, screen and gamepad settings.
struct SettingsKit : WindowsTest::CountedWorld {
  // Gets one "click" for each interface sound, whichever clip the signal names, so tests compare
  // how many there were.
  std::vector<std::string> Heard;
  // Holds the subscription for as long as the kit lives. It is declared after Heard and so
  // destroyed before it, and the callback can't write into a list that is already gone.
  std::vector<DI::Subscription> Listening;

  SettingsKit() {
    Listening.push_back(World.Bus().Subscribe<Game::Managers::AudioManager::Signals::UIAudioPlaySignal>(
        [this] { Heard.push_back("click"); }));
  }
  SettingsWindow& Settings() { return World.Windows().GetWindow<SettingsWindow>(); }
  Game::Managers::AudioManager::AudioSettings& Audio() {
    return World.Resolve<Game::Managers::AudioManager::AudioSettings>();
  }
  Game::UserSettings::ScreenSettings& Screen() { return World.Resolve<Game::UserSettings::ScreenSettings>(); }
  Game::UserSettings::ControllSettings& Pad() { return World.Resolve<Game::UserSettings::ControllSettings>(); }
  UI::Button& ButtonNamed(const char* name) {
    return *Settings().GetGameObject().Find(std::string("Panel/") + name)->Get<UI::Button>();
  }
  Engine::GameObject& Row(const char* name) {
    return *Settings().GetGameObject().Find(std::string("Panel/Content/") + name);
  }
  // Fires the signal straight onto the bus in place of the input manager. Whether a window is open
  // is asked anew for each key, so the flag turns false once the last window has closed.
  void Key(PlayerActionTypes key) {
    World.Bus().Fire(Game::Managers::InputManager::Signals::InputKeyDownSignal{key, World.Windows().HasOpenedWindows()});
  }
  float GroupGain(const char* group) { return World.audio->Mixer().FindGroup(group)->Gain(); }
  // The world may hold several event systems. Focus is checked on the first enabled one, and null
  // means that none is enabled.
  UI::EventSystem* Events() {
    for (auto* events : World.engine->GetWorld().FindAll<UI::EventSystem>())
      if (events->Enabled()) return events;
    return nullptr;
  }
};

}  // namespace

TEST(SettingsWindow, OnlyTheVolumesAndTheSoundSwitchShowAndTheRowsTakeFourFifthsOfTheirHeight) {
  SettingsKit kit;
  kit.World.Windows().Show<SettingsWindow>();
  for (const char* shown : {"Music", "Sfx", "SoundOn"}) EXPECT_TRUE(kit.Row(shown).ActiveSelf()) << shown;
  for (const char* hidden : {"Fullscreen", "Cursor", "Gamepad"}) EXPECT_FALSE(kit.Row(hidden).ActiveSelf()) << hidden;
  auto& content = *kit.Settings().GetGameObject().Find("Panel/Content")->Get<UI::RectTransform>();
  // Only the height shrinks: 310 * 0.8 = 248, while the width stays at 380.
  EXPECT_FLOAT_EQ(content.Size().y, 310 * 0.8f);
  EXPECT_FLOAT_EQ(content.Size().x, 380);
  // The texts under the window's prefix.
  auto& texts = kit.World.Resolve<Game::Localization::LocalizationSystem>();
  EXPECT_EQ(kit.Row("Music").Find("Text")->Get<UI::Text>()->GetText(), texts._("ui.window.settings.music"));
  EXPECT_EQ(kit.Settings().GetGameObject().Find("Panel/Header")->Get<UI::Text>()->GetText(),
            texts._("ui.window.settings.header"));
}

TEST(SettingsWindow, ShowReadsEverySettingIntoItsControlsAndHandsTheFocusToTheMusicSlider) {
  SettingsKit kit;
  auto& audio = kit.Audio();
  audio.SetMusicVolume(30);
  audio.SetSoundVolume(55);
  kit.Screen().SetFullscreen(false);
  kit.Screen().SetCustomCursor(true);
  kit.Pad().SetGamepad(true);
  kit.World.Windows().Show<SettingsWindow>();
  auto& w = kit.Settings();
  // Volumes are kept as 0 to 100 and sliders as 0 to 1, so 30 has to show as 0.30.
  EXPECT_FLOAT_EQ(w.MusicSlider().Value(), 0.30f);
  EXPECT_FLOAT_EQ(w.SfxSlider().Value(), 0.55f);
  EXPECT_TRUE(w.SoundOnToggle().IsOn());
  // The hidden rows get their values too.
  EXPECT_FALSE(w.FullscreenToggle().IsOn());
  EXPECT_FALSE(w.CursorToggle().IsOn()) << "the system cursor is off while the custom one is on";
  EXPECT_TRUE(w.GamepadToggle().IsOn());
  ASSERT_NE(kit.Events(), nullptr);
  EXPECT_EQ(kit.Events()->CurrentSelected(), &w.MusicSlider().GetGameObject());
  // Settings changed while it is closed show at the next opening.
  kit.ButtonNamed("SaveButton").Click();
  // The close fade takes 0.4 s, or 12 steps of 1/30 s, so 20 steps let it finish before the window
  // is opened again.
  kit.World.Step(20);
  audio.SetMusicVolume(90);
  kit.World.Windows().Show<SettingsWindow>();
  EXPECT_FLOAT_EQ(w.MusicSlider().Value(), 0.90f);
}

TEST(SettingsWindow, EveryStepOfASliderStoresSavesAndSetsTheGroupsGainAndCancelPutsTheOpeningBack) {
  SettingsKit kit;
  auto& audio = kit.Audio();
  audio.SetMusicVolume(80);
  audio.SetSoundVolume(80);
  const float musicGain = kit.GroupGain("Music");
  kit.World.Windows().Show<SettingsWindow>();
  auto& w = kit.Settings();
  // Taken after Show, so that saves made while opening are not mistaken for the slider's.
  int saves = kit.Prefs.Saves;
  for (float value : {0.7f, 0.5f, 0.2f}) {
    w.MusicSlider().SetValue(value);
    EXPECT_FLOAT_EQ(audio.MusicVolume(), value * 100);
    // The profile is compared exactly: the product of the slider's value and 100 must reach the
    // storage without being rounded to a whole number.
    EXPECT_EQ(kit.World.Resolve<Game::Managers::SaveManager::ISaveManager>().GetActiveStorage()->GetMusicVolume(),
              value * 100);
    // Each step needs at least one save of its own; how many is left open. The count is taken
    // again after each step, so an early burst of saves can't cover for a later step without one.
    EXPECT_GT(kit.Prefs.Saves, saves) << "saved at this step";
    saves = kit.Prefs.Saves;
  }
  EXPECT_LT(kit.GroupGain("Music"), musicGain) << "quieter at once";
  w.SfxSlider().SetValue(0.1f);
  // Together with the two sliders this leaves three controls changed, and one Cancel has to undo
  // them all.
  w.SoundOnToggle().SetIsOn(false);
  EXPECT_FALSE(audio.MusicEnabled());
  EXPECT_FALSE(audio.SoundEnabled());
  kit.ButtonNamed("CancelButton").Click();
  EXPECT_TRUE(kit.World.Windows().OpenedWindows.empty());
  EXPECT_FLOAT_EQ(audio.MusicVolume(), 80);
  EXPECT_FLOAT_EQ(audio.SoundVolume(), 80);
  EXPECT_TRUE(audio.MusicEnabled());
  EXPECT_TRUE(audio.SoundEnabled());
  // Restoring the number is not enough: the mixer group must be as loud as it was before the
  // window opened.
  EXPECT_FLOAT_EQ(kit.GroupGain("Music"), musicGain);
}

TEST(SettingsWindow, AMixedMusicAndSoundStateIsTurnedOffAtShowAndTheSwitchTurnsBothOnAndCancelBothOff) {
  struct Case {
    bool Music, Sound;
  } cases[] = {{true, false}, {false, true}};
  // Each case gets a new kit, because the result depends on the switch still standing at on from
  // before the first opening.
  for (const auto& c : cases) {
    SettingsKit kit;
    auto& audio = kit.Audio();
    audio.SetMusicEnabled(c.Music);
    audio.SetSoundEnabled(c.Sound);
    kit.World.Windows().Show<SettingsWindow>();
    auto& w = kit.Settings();
    EXPECT_FALSE(w.SoundOnToggle().IsOn());
    EXPECT_FALSE(audio.MusicEnabled()) << "the switch that last showed on applied its off";
    EXPECT_FALSE(audio.SoundEnabled());
    // Drops any sounds of the opening, so the single click expected below belongs to the flip.
    kit.Heard.clear();
    w.SoundOnToggle().Flip();
    EXPECT_TRUE(audio.MusicEnabled());
    EXPECT_TRUE(audio.SoundEnabled());
    EXPECT_EQ(kit.Heard, std::vector<std::string>{"click"});
    kit.ButtonNamed("CancelButton").Click();
    // Cancel goes back to the state after opening, not to the mixed one before it. With music on
    // and sound off, both go off at Show, on at the flip and off again here.
    EXPECT_FALSE(audio.MusicEnabled());
    EXPECT_FALSE(audio.SoundEnabled());
  }
}

TEST(SettingsWindow, CancelStoresTheHiddenRowsBackAndTheGamepadFlagUnchanged) {
  SettingsKit kit;
  // Each flag starts opposite to what its toggle is about to ask for, so every change, or lack of
  // one, can be seen.
  kit.Screen().SetFullscreen(true);
  kit.Screen().SetCustomCursor(false);
  kit.Pad().SetGamepad(false);
  kit.World.Windows().Show<SettingsWindow>();
  auto& w = kit.Settings();
  w.FullscreenToggle().SetIsOn(false);
  EXPECT_FALSE(kit.Screen().Fullscreen());
  // This row stands for the system cursor, so its value is the reverse of the setting: off here
  // means that the custom cursor is on.
  w.CursorToggle().SetIsOn(false);
  EXPECT_TRUE(kit.Screen().CustomCursor());
  w.GamepadToggle().SetIsOn(true);
  EXPECT_FALSE(kit.Pad().Gamepad()) << "the gamepad row only shows the flag";
  // The Reject key takes the same way out as the Cancel button.
  kit.Key(PlayerActionTypes::Reject);
  EXPECT_TRUE(kit.Screen().Fullscreen());
  EXPECT_FALSE(kit.Screen().CustomCursor());
  EXPECT_FALSE(kit.Pad().Gamepad());
}

TEST(SettingsWindow, ADamagedVolumeIsShownAndStoredClamped) {
  struct Case {
    // A stored 150 would put the slider at 1.5, which is held to 1 and written back as 100; -20
    // would give -0.2, held to 0 and written back as 0.
    float Stored, Shown;
  } cases[] = {{150, 1}, {-20, 0}};
  for (const auto& c : cases) {
    SettingsKit kit;
    auto* profile = kit.World.Resolve<Game::Managers::SaveManager::ISaveManager>().GetActiveStorage();
    kit.Audio().SetMusicVolume(c.Stored);
    kit.World.Windows().Show<SettingsWindow>();
    EXPECT_FLOAT_EQ(kit.Settings().MusicSlider().Value(), c.Shown);
    // Opening the window is enough to repair the value. No control is touched, yet both the
    // settings and the profile must hold the clamped volume.
    EXPECT_FLOAT_EQ(kit.Audio().MusicVolume(), c.Shown * 100);
    EXPECT_FLOAT_EQ(profile->GetMusicVolume(), c.Shown * 100);
  }
}

TEST(SettingsWindow, KeysCancelSaveOrOnlyClickAndAnyKeyGivesALostFocusBackToTheMusicSlider) {
  SettingsKit kit;
  auto& windows = kit.World.Windows();
  windows.Show<SettingsWindow>();
  kit.Heard.clear();
  // Takes the focus away on purpose, as nothing would be proved if the slider still had it from
  // the opening.
  kit.Events()->ClearSelected();
  for (auto key : {PlayerActionTypes::Accept, PlayerActionTypes::Up, PlayerActionTypes::Down}) kit.Key(key);
  // One click for each of the three keys, and none of them may close the window.
  EXPECT_EQ(kit.Heard.size(), 3u);
  EXPECT_EQ(kit.Events()->CurrentSelected(), &kit.Settings().MusicSlider().GetGameObject());
  EXPECT_EQ(windows.OpenedWindows.size(), 1u);
  // The volume is changed after the opening so that Save and Cancel can be told apart: a cancel
  // would bring back the opening value instead of 40.
  kit.Audio().SetMusicVolume(40);
  kit.Key(PlayerActionTypes::Square);
  EXPECT_TRUE(windows.OpenedWindows.empty());
  EXPECT_FLOAT_EQ(kit.Audio().MusicVolume(), 40) << "save keeps what was set";
  // Hidden at the end of its 0.4 s fade, it hears no keys.
  kit.World.Step(14);
  ASSERT_FALSE(kit.Settings().GetGameObject().ActiveSelf());
  kit.Heard.clear();
  kit.Key(PlayerActionTypes::Reject);
  EXPECT_TRUE(kit.Heard.empty());
}

TEST(SettingsWindow, OverThePauseMenuItSilencesThePauseKeys) {
  SettingsKit kit;
  auto& windows = kit.World.Windows();
  windows.Show<PauseWindow>();
  windows.GetWindow<PauseWindow>().GetGameObject().Find("Panel/Settings")->Get<UI::Button>()->Click();
  ASSERT_EQ(windows.OpenedWindows.size(), 2u);
  EXPECT_EQ(windows.OpenedWindows[1], &kit.Settings());
  kit.Key(PlayerActionTypes::Accept);
  EXPECT_EQ(windows.OpenedWindows.size(), 2u) << "Accept does not resume under the settings";
  // One Reject closes only the upper window. The pause menu must not react to the same key and has
  // to be left as the single open window.
  kit.Key(PlayerActionTypes::Reject);
  ASSERT_EQ(windows.OpenedWindows.size(), 1u);
  EXPECT_EQ(windows.OpenedWindows[0], &windows.GetWindow<PauseWindow>());
}
