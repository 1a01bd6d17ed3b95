// The packaged game over a fresh profile in a temporary folder, driven by touches through the
// headless back end: the menu's Settings button, the music slider dragged and the sound switched,
// and what a later run of the game finds of it.
#include <gtest/gtest.h>

#include "frame/Audio/AudioSettings.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioMixerGroup.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "tests/app/LevelTapper.h"
#include "tests/frame/FrameTestWorld.h"
#include "tests/platform/storage/TempFolder.h"
#include "tests/services/BuiltContent.h"
#include "windows/PauseWindow/PauseWindow.h"
#include "windows/SettingsWindow/SettingsWindow.h"

using Game::UI::Windows::PauseWindow::PauseWindow;
using Game::UI::Windows::SettingsWindow::SettingsWindow;

namespace {

// One run of the packaged game on the given preferences folder, booted to its menu.
struct GameRun {
  LevelPlay::PackagedGame Game;
  // The folder belongs to the test and only its path is passed on. It has to outlive the run, and
  // several runs in turn can share it.
  explicit GameRun(const TempFolder& prefs) : Game(FrameTest::BuiltContent::Get().Data(), prefs.Path()) {}
  bool Boot() { return FrameTest::BuiltContent::Get().Ok() && Game.BootToMenu(); }
  FrameTest::FrameTestWorld& World() { return Game.World(); }
  SettingsWindow& Settings() { return World().Windows().GetWindow<SettingsWindow>(); }
  Game::Managers::AudioManager::AudioSettings& Audio() {
    return World().Resolve<Game::Managers::AudioManager::AudioSettings>();
  }
  static Engine::Rect RectOf(Engine::GameObject& object) { return object.Get<UI::RectTransform>()->WorldRect(); }
  static Engine::Vec2 Centre(Engine::GameObject& object) {
    const Engine::Rect r = RectOf(object);
    return {r.x + r.width / 2, r.y + r.height / 2};
  }
  // One phase for each step: a tap or a drag reaches the interface as a sequence spread over
  // steps, never all at once.
  void Touch(Engine::TouchPhase phase, Engine::Vec2 at) {
    World().Backend->Next().Touches.push_back({0, phase, at, {}});
    World().Step();
  }
  void Tap(Engine::GameObject& object) {
    Touch(Engine::TouchPhase::Began, Centre(object));
    // The centre is computed again for the release, so an object that moved during the first step
    // is still hit.
    Touch(Engine::TouchPhase::Ended, Centre(object));
  }
  void OpenSettingsFromTheMenu() {
    // Works only while the menu is loaded, since the button is looked up under its canvas. The 15
    // steps after it give the window half a second to open.
    Tap(*World().engine->GetWorld().FindByName("MenuCanvas")->Find("SettingsButton"));
    World().Step(15);
  }
  // Drags the music slider's knob from where it is to `value` of the bar.
  void DragMusicTo(float value) {
    auto& bar = Settings().MusicSlider().GetGameObject();
    const Engine::Rect r = RectOf(bar);
    const float y = r.y + r.height / 2;
    // The finger has to land on the knob, so the slider's value is turned into a position: a bar
    // at x 100 with a width of 200 and a value of 0.8 is touched at x 260.
    Touch(Engine::TouchPhase::Began, {r.x + r.width * Settings().MusicSlider().Value(), y});
    for (int step = 1; step <= 4; ++step) {
      // The value is read again at each step, so each move covers a share of what is left. From
      // 0.8 to 0.3 the slider goes through 0.675, 0.4875 and about 0.347, and the fourth step,
      // with the full share, lands on 0.3.
      const float at = Settings().MusicSlider().Value() + (value - Settings().MusicSlider().Value()) * step / 4;
      Touch(Engine::TouchPhase::Moved, {r.x + r.width * at, y});
    }
    // The target is sent once more, computed directly, so that the last move and the release have
    // exactly the same x.
    Touch(Engine::TouchPhase::Moved, {r.x + r.width * value, y});
    Touch(Engine::TouchPhase::Ended, {r.x + r.width * value, y});
  }
  float MusicGain() { return World().audio->Mixer().FindGroup("Music")->Gain(); }
};

}  // namespace

TEST(SettingsWindowApp, TheMenusSettingsChangeTheVolumeAndSoundForLaterRunsAndCancelRestoresWhatItOpenedWith) {
  TempFolder prefs;
  float firstGain = 0;
  {
    // Each run lives in its own block and is destroyed before the next one boots. What a later run
    // knows can then only come from the shared folder.
    GameRun run(prefs);
    ASSERT_TRUE(run.Boot()) << FrameTest::BuiltContent::Get().Output();
    firstGain = run.MusicGain();
    run.OpenSettingsFromTheMenu();
    ASSERT_TRUE(run.Settings().IsShowing());
    // The hidden rows are there but not shown.
    for (const char* row : {"Fullscreen", "Cursor", "Gamepad"}) {
      auto* object = run.Settings().GetGameObject().Find(std::string("Panel/Content/") + row);
      ASSERT_NE(object, nullptr) << row;
      EXPECT_FALSE(object->ActiveSelf()) << row;
    }
    run.DragMusicTo(0.3f);
    // The slider goes from 0 to 1 and the volume from 0 to 100. A position made of screen
    // coordinates need not hit 0.3 exactly, so 29 to 31 passes.
    EXPECT_NEAR(run.Audio().MusicVolume(), 30, 1);
    EXPECT_LT(run.MusicGain(), firstGain) << "quieter at once";
    run.Tap(run.Settings().SoundOnToggle().GetGameObject());
    EXPECT_FALSE(run.Audio().SoundEnabled());
    // The single sound switch has to turn off the music as well.
    EXPECT_FALSE(run.Audio().MusicEnabled());
    run.Tap(*run.Settings().GetGameObject().Find("Panel/SaveButton"));
    run.World().Step(15);
    EXPECT_FALSE(run.Settings().IsShowing());
  }
  {
    GameRun run(prefs);
    ASSERT_TRUE(run.Boot());
    EXPECT_NEAR(run.Audio().MusicVolume(), 30, 1) << "the dragged volume was stored";
    EXPECT_FALSE(run.Audio().SoundEnabled());
    // Changed and cancelled: what the window opened with comes back.
    run.OpenSettingsFromTheMenu();
    run.DragMusicTo(0.9f);
    run.Tap(run.Settings().SoundOnToggle().GetGameObject());
    // The change applies before anything is confirmed, which gives Cancel something to undo.
    EXPECT_TRUE(run.Audio().SoundEnabled());
    run.Tap(*run.Settings().GetGameObject().Find("Panel/CancelButton"));
  }
  {
    // The third run proves that Cancel also restored what is stored: the volume must be 30 again,
    // not the 90 dragged in the second run.
    GameRun run(prefs);
    ASSERT_TRUE(run.Boot());
    EXPECT_NEAR(run.Audio().MusicVolume(), 30, 1);
    EXPECT_FALSE(run.Audio().SoundEnabled());
    EXPECT_FALSE(run.Audio().MusicEnabled());
  }
}

TEST(SettingsWindowApp, TheSameWindowOpensFromThePauseMenuInLevel0) {
  TempFolder prefs;
  GameRun run(prefs);
  ASSERT_TRUE(run.Boot());
  ASSERT_TRUE(run.Game.StartLevel(0));
  LevelPlay::LevelTapper finger{run.World(), {}};
  ASSERT_TRUE(finger.StartPlay());
  auto& windows = run.World().Windows();
  // The pause menu is opened by a call; the way from there to the settings is again a real touch.
  windows.Show<PauseWindow>();
  run.World().Step(10);
  EXPECT_TRUE(run.World().Pause().IsPaused());
  run.Tap(*windows.GetWindow<PauseWindow>().GetGameObject().Find("Panel/Settings"));
  run.World().Step(15);
  ASSERT_EQ(windows.OpenedWindows.size(), 2u);
  // Windows are listed in the order they opened: the pause menu is at 0 and the settings lie over
  // it at 1.
  EXPECT_EQ(windows.OpenedWindows[1], &run.Settings());
  // The drag is made with the pause menu still open beneath, so the slider has to answer there
  // just as it does in the main menu.
  run.DragMusicTo(0.5f);
  EXPECT_NEAR(run.Audio().MusicVolume(), 50, 1);
}
