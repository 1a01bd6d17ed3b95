/*
 * Plays the pause and settings windows with a pad in the booted game, and checks which key glyph
 * each window's buttons show. PadKit boots to the menu, switches pad control on, plugs a pad in
 * and turns each press into stepped frames. The tests then read the outcome from three places: the
 * event system's selection, the manager's open list and the stored audio settings.
 */
#include <gtest/gtest.h>

#include <string>

#include "frame/Audio/AudioSettings.h"
#include "frame/Gamepad/ControllSettings.h"
#include "frame/Gamepad/PlayerActionTypes.h"
#include "hud/GamepadIcon/GamepadIcon.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/gamepad/Control.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "tests/windows/LevelWindowsKit.h"
#include "windows/ExitWindow/ExitWindow.h"
#include "windows/PauseWindow/PauseWindow.h"
#include "windows/RestartWindow/RestartWindow.h"
#include "windows/SettingsWindow/SettingsWindow.h"

using Game::Managers::GamepadInputManager::PlayerActionTypes;
using Game::UI::Windows::ExitWindow::ExitSimpleWindow;
using Game::UI::Windows::PauseWindow::PauseWindow;
using Game::UI::Windows::RestartWindow::RestartWindow;
using Game::UI::Windows::SettingsWindow::SettingsWindow;

namespace {

// The booted game with a pad plugged in and switched on; presses go through the gamepad layer as a
// player's would, one frame down and one frame up.
struct PadKit {
  // The real content delivery brings the icon source the glyphs are drawn from.
  static FrameTest::WorldOptions Options() {
    // The function is static because its result is needed to initialise World, before the rest of
    // the kit has been set up.
    FrameTest::WorldOptions options = WindowsTest::BootedWorld::Options();
    options.ContentDelivery = true;
    return options;
  }
  FrameTest::FrameTestWorld World{Options()};
  int64_t Pad = 0;

  PadKit() {
    // The boot comes first, as the settings are resolved from the running game. Pad control is
    // switched on before the device is added, and two frames pass before any window is opened.
    World.BootToMenu();
    World.Resolve<Game::UserSettings::ControllSettings>().SetGamepad(true);
    Pad = World.gamepads.AddDevice(Gamepad::DeviceStyle::Xbox);
    World.Step(2);
    // Opening and closing the settings once leaves their controls showing the settings as they are.
    World.Windows().Show<SettingsWindow>();
    World.Windows().Hide<SettingsWindow>();
    World.Step(20);
  }
  // The release gets a frame of its own, so two calls in a row count as two presses. Two DPadLeft
  // calls, for example, move a slider by two steps.
  void Press(Gamepad::Control control) {
    World.gamepads.SetControl(Pad, control, true);
    World.Step();
    World.gamepads.SetControl(Pad, control, false);
    World.Step();
  }
  // The scene that is loaded must hold an event system, since the result is used without a check.
  UI::EventSystem& Events() { return *World.engine->GetWorld().FindFirst<UI::EventSystem>(); }
  // The parent's name is included because controls in different rows share a name: the music and
  // sound rows both call theirs Slider. With nothing selected the result is empty.
  std::string Selected() {
    auto* s = Events().CurrentSelected();
    return s ? s->Parent()->Name() + "/" + s->Name() : "";
  }
  Game::Managers::AudioManager::AudioSettings& Audio() {
    return World.Resolve<Game::Managers::AudioManager::AudioSettings>();
  }
  PauseWindow& Pause() { return World.Windows().GetWindow<PauseWindow>(); }
  SettingsWindow& Settings() { return World.Windows().GetWindow<SettingsWindow>(); }
};

}  // namespace

TEST(PauseWindow, APadWalksItsButtonRowAndAcceptPressesThePickedButtonInsteadOfResuming) {
  PadKit kit;
  kit.World.Windows().Show<PauseWindow>();
  kit.World.Step(10);
  // The first direction press only lands on the row's first button; it takes the second to move
  // one place to the right.
  kit.Press(Gamepad::Control::DPadRight);
  EXPECT_EQ(kit.Selected(), "Panel/Pause") << "the first control of the menu";
  kit.Press(Gamepad::Control::DPadRight);
  EXPECT_EQ(kit.Selected(), "Panel/Settings");
  kit.Press(Gamepad::Control::FaceButton1);
  // This is a reference to the manager's own list, so the later checks see it shrink without
  // fetching it again. The windows stand in the order they were opened.
  const auto& opened = kit.World.Windows().OpenedWindows;
  ASSERT_EQ(opened.size(), 2u) << "the menu did not resume";
  EXPECT_EQ(opened[0], &kit.Pause());
  EXPECT_EQ(opened[1], &kit.Settings());
  EXPECT_EQ(kit.Selected(), "Music/Slider") << "the settings give the music slider the focus";
  // Reject cancels the settings; with the selection left in the closed window, accept resumes.
  kit.Press(Gamepad::Control::FaceButton2);
  kit.World.Step(20);
  ASSERT_EQ(opened.size(), 1u);
  // The same button opened the settings earlier, when a button of the menu was selected. Here no
  // control of the open menu is selected, so it acts on the menu as a whole and closes it.
  kit.Press(Gamepad::Control::FaceButton1);
  EXPECT_TRUE(opened.empty());
}

TEST(SettingsWindow, APadStepsTheSlidersFlipsTheSoundAndCancelPutsEverythingBack) {
  PadKit kit;
  // The values are set before the window opens, so they are what cancel has to bring back.
  // Starting at 50 leaves room for steps both ways.
  kit.Audio().SetMusicVolume(50);
  kit.Audio().SetSoundVolume(50);
  kit.Audio().SetMusicEnabled(true);
  kit.Audio().SetSoundEnabled(true);
  kit.World.Windows().Show<PauseWindow>();
  kit.World.Step(10);
  // The trigger opens the settings straight from the pause menu, without moving the selection to
  // their button first.
  kit.Press(Gamepad::Control::RightTrigger);
  ASSERT_TRUE(kit.Settings().IsShowing());
  kit.World.Step(15);

  // The music slider already has the focus, so the first press moves it one step of 10, from 50 to
  // 60. The two presses to the left below take the sound slider from 50 to 30.
  kit.Press(Gamepad::Control::DPadRight);
  EXPECT_NEAR(kit.Audio().MusicVolume(), 60, 1e-3) << "a step of the music slider is stored at once";
  kit.Press(Gamepad::Control::LeftStickDown);
  EXPECT_EQ(kit.Selected(), "Sfx/Slider");
  kit.Press(Gamepad::Control::DPadLeft);
  kit.Press(Gamepad::Control::DPadLeft);
  EXPECT_NEAR(kit.Audio().SoundVolume(), 30, 1e-3);
  EXPECT_NEAR(kit.Audio().MusicVolume(), 60, 1e-3) << "only the selected slider moves";
  kit.Press(Gamepad::Control::DPadDown);
  EXPECT_EQ(kit.Selected(), "SoundOn/Toggle") << "the hidden rows are passed over";
  // One toggle governs both flags: a single accept turns off the music as well as the sound.
  kit.Press(Gamepad::Control::FaceButton1);
  EXPECT_FALSE(kit.Audio().MusicEnabled());
  EXPECT_FALSE(kit.Audio().SoundEnabled());
  EXPECT_TRUE(kit.Settings().IsShowing()) << "accept on a control is no save";
  kit.Press(Gamepad::Control::DPadDown);
  EXPECT_NE(kit.Selected().find("Button"), std::string::npos) << "then the buttons";
  kit.Press(Gamepad::Control::DPadDown);
  // This holds the selection to some button, not to a particular one.
  EXPECT_NE(kit.Selected().find("Button"), std::string::npos) << "nothing further down";

  // Each change was stored as it was made, so cancel has to write the old values back: 60 and 30
  // both return to 50, and both flags to on.
  kit.Press(Gamepad::Control::FaceButton2);
  EXPECT_NEAR(kit.Audio().MusicVolume(), 50, 1e-3);
  EXPECT_NEAR(kit.Audio().SoundVolume(), 50, 1e-3);
  EXPECT_TRUE(kit.Audio().MusicEnabled());
  EXPECT_TRUE(kit.Audio().SoundEnabled());
  EXPECT_EQ(kit.World.Windows().OpenedWindows.size(), 1u) << "the pause menu stays";
}

TEST(WindowGlyphs, ThePauseRestartExitAndSettingsButtonsShowTheGlyphsOfTheirKeysWhileAPadIsAttached) {
  PadKit kit;
  auto& windows = kit.World.Windows();
  auto& glyphs = kit.World.Resolve<Game::UI::GamepadIcon>();
  struct Case {
    const char* Button;
    PlayerActionTypes Key;
  };
  // Two frames pass first so that the icons can follow the window just shown. A failed ASSERT
  // leaves only this lambda, so the test still goes on to the next window.
  auto expect = [&](Engine::GameObject& window, std::initializer_list<Case> cases) {
    kit.World.Step(2);
    for (const auto& c : cases) {
      auto* icon = window.Find(std::string("Panel/") + c.Button + "/ButtonIcon");
      ASSERT_NE(icon, nullptr) << window.Name() << " " << c.Button;
      auto* image = icon->Get<UI::Image>();
      EXPECT_TRUE(image->Enabled()) << c.Button;
      const Game::UI::GamepadIconData* found = nullptr;
      // The glyph is matched by the address of its image and not by name, because each window has
      // its own ButtonIcon objects. The loop doesn't stop at a match, so the last entry for an
      // image would count.
      for (const auto& registered : glyphs.Icons())
        if (registered.Image.Get() == image) found = &registered;
      ASSERT_NE(found, nullptr) << window.Name() << " " << c.Button << ": no glyph registered";
      EXPECT_EQ(found->ActionType, c.Key) << window.Name() << " " << c.Button;
    }
  };
  windows.Show<PauseWindow>();
  expect(kit.Pause().GetGameObject(), {{"Settings", PlayerActionTypes::RightTrigger},
                                       {"Pause", PlayerActionTypes::Accept},
                                       {"Restart", PlayerActionTypes::Triangle},
                                       {"Exit", PlayerActionTypes::LeftTrigger},
                                       {"Skip", PlayerActionTypes::Square}});
  windows.Show<RestartWindow>({-1});
  // A key belongs to a window and not to one action: Accept marks Pause in the menu, ReplayButton
  // here and YesButton in the exit window.
  expect(windows.GetWindow<RestartWindow>().GetGameObject(),
         {{"ReplayButton", PlayerActionTypes::Accept}, {"ExitButton", PlayerActionTypes::Reject}});
  windows.Show<ExitSimpleWindow>();
  expect(windows.GetWindow<ExitSimpleWindow>().GetGameObject(),
         {{"NoButton", PlayerActionTypes::Reject}, {"YesButton", PlayerActionTypes::Accept}});
  windows.Show<SettingsWindow>();
  expect(kit.Settings().GetGameObject(),
         {{"CancelButton", PlayerActionTypes::Reject}, {"SaveButton", PlayerActionTypes::Square}});
  // Pulled out, the pad takes its glyphs with it.
  kit.World.gamepads.RemoveDevice(kit.Pad);
  kit.World.Step(2);
  // One icon stands for the rest. It was checked as enabled when the menu opened, so finding it
  // off shows a change.
  EXPECT_FALSE(kit.Pause().GetGameObject().Find("Panel/Skip/ButtonIcon")->Get<UI::Image>()->Enabled());
}
