// Level 0 drawn by the SDL back end under SDL's dummy video driver: a click on the HUD's pause button
// opens the pause menu over the level, a click on its settings button the settings over it, and the
// frames read back show each window as the player sees it. The main menu shows the game's logo, and
// the exit window's character waves.
#include <gtest/gtest.h>

#include <string>

#include "frame/Canvases/UIGlobalCanvas.h"
#include "frame/Canvases/UIGameCanvas.h"
#include "hud/LogoLoader/LogoLoader.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "tests/app/FrameReadBack.h"
#include "tests/app/LevelTapper.h"
#include "tests/frame/FrameTestWorld.h"
#include "tests/services/BuiltContent.h"
#include "windows/ExitWindow/ExitWindow.h"
#include "windows/PauseWindow/PauseWindow.h"
#include "windows/SettingsWindow/SettingsWindow.h"

namespace {

using LevelPlay::Hex;
using LevelPlay::Near;
using Game::UI::Windows::PauseWindow::PauseWindow;
using Game::UI::Windows::SettingsWindow::SettingsWindow;

// The middle of an element of `canvas` on the screen, where a click lands.
Engine::Vec2 ScreenMiddle(const UI::Canvas& canvas, const Engine::GameObject& element) {
  // The middle is the rectangle's corner plus half its size: an element at x 100 and 40 wide gives
  // 120. That point is in canvas units, so it goes through the canvas that holds the element;
  // another canvas could place it elsewhere on the screen. The element must carry a RectTransform.
  const Engine::Rect r = element.Get<UI::RectTransform>()->WorldRect();
  return canvas.WorldToScreen({r.x + r.width / 2, r.y + r.height / 2, 0});
}

// Walks down and back up the window stack: HUD, pause menu, settings, then Cancel. Each stage is
// reached by a tap at a point worked out from the live layout, so a button that moves in the
// content is still hit, while one that is renamed or reparented breaks the path given to Find.
TEST(PauseSettingsWindow, Level0sPauseButtonClickedOpensThePauseMenuAndItsSettingsButtonTheSettingsInTheDrawnFrame) {
  LevelPlay::SdlLevelInPlay level;
  ASSERT_TRUE(level.Start(0)) << FrameTest::BuiltContent::Get().Output();
  auto& world = level.World();
  // Two canvases are in play. The HUD's is resolved from the level's own container, the windows'
  // from the world, and each tap or pixel below has to use the one its element hangs under.
  Engine::GameObject& gameCanvas = level.Sdl.Game.Level().Resolve<Game::UI::UIGameCanvas>().GetGameObject();
  const UI::Canvas* hudCanvas = gameCanvas.Get<UI::Canvas>();
  ASSERT_NE(hudCanvas, nullptr);
  const UI::Canvas& windowsCanvas = *world.Resolve<Game::UI::UIGlobalCanvas>().GetGameObject().Get<UI::Canvas>();
  auto& pause = world.Windows().GetWindow<PauseWindow>();
  auto& settings = world.Windows().GetWindow<SettingsWindow>();

  // The pause button belongs to the HUD, so this is the one tap converted through hudCanvas.
  level.Finger.Tap(ScreenMiddle(*hudCanvas, *gameCanvas.Find("VerticalScalarCanvas/Safe/PauseButton")));
  ASSERT_TRUE(level.RunUntil([&] { return pause.IsShowing(); }, 1));
  // IsShowing turns true before the fade has finished, and a half-transparent panel would blend
  // with the level behind it and miss the expected colours.
  world.Step(10);  // past the fade-in
  {
    const auto capture = level.Frame(APP_SCREENSHOT_DIR, "level0-pause.png");
    LevelPlay::Frame frame(*capture.Shot, windowsCanvas);
    Engine::GameObject& root = pause.GetGameObject();
    // The two numbers place the sample within the element as fractions of its width and height.
    // 0.03 and 0.12 stay close to one side, away from what is drawn across the middle; 0.5 is
    // halfway along the height.
    EXPECT_TRUE(Near(frame.At(*root.Find("Panel"), 0.03f, 0.5f), Hex(0xe8d8b0), "pause panel"));
    EXPECT_TRUE(Near(frame.At(*root.Find("Panel/Pause"), 0.12f, 0.5f), Hex(0x4a9a4a), "resume"));
    EXPECT_TRUE(Near(frame.At(*root.Find("Panel/Settings"), 0.12f, 0.5f), Hex(0x4a6a9a), "settings"));
    EXPECT_TRUE(Near(frame.At(*root.Find("Panel/IconM"), 0.12f, 0.5f), Hex(0x4a9a4a), "music on"));
  }

  // The settings button is part of the pause window, so the windows' canvas converts its middle,
  // not the HUD's.
  level.Finger.Tap(ScreenMiddle(windowsCanvas, *pause.GetGameObject().Find("Panel/Settings")));
  ASSERT_TRUE(level.RunUntil([&] { return settings.IsShowing(); }, 1));
  // Twelve steps make 0.4 s, so fifteen make 0.5 s and leave a small margin after the fade.
  world.Step(15);  // past the 0.4 s fade-in
  // Two open windows show that the settings were stacked on the pause menu instead of replacing
  // it. The Cancel check at the end depends on this.
  ASSERT_EQ(world.Windows().GetOpenedWindows().size(), 2u) << "the settings over the pause menu";
  {
    const auto capture = level.Frame(APP_SCREENSHOT_DIR, "level0-settings.png");
    LevelPlay::Frame frame(*capture.Shot, windowsCanvas);
    Engine::GameObject& root = settings.GetGameObject();
    EXPECT_TRUE(Near(frame.At(*root.Find("Panel"), 0.03f, 0.5f), Hex(0xe8d8b0), "settings panel"));
    // The knob is sampled at its centre, wherever the current volume has put it along the slider,
    // because Find gives the knob itself and not a fixed spot on the track.
    EXPECT_TRUE(Near(frame.At(*root.Find("Panel/Content/Music/Slider/Knob"), 0.5f, 0.5f), Hex(0xe8b030), "music knob"));
    EXPECT_TRUE(Near(frame.At(*root.Find("Panel/Content/Sfx/Slider/Knob"), 0.5f, 0.5f), Hex(0xe8b030), "sound knob"));
    EXPECT_TRUE(Near(frame.At(*root.Find("Panel/Content/SoundOn/Toggle"), 0.12f, 0.5f), Hex(0x4a9a4a), "sound on"));
    EXPECT_TRUE(Near(frame.At(*root.Find("Panel/CancelButton"), 0.08f, 0.5f), Hex(0xb04a3a), "cancel"));
    EXPECT_TRUE(Near(frame.At(*root.Find("Panel/SaveButton"), 0.08f, 0.5f), Hex(0x4a9a4a), "save"));
  }

  // Cancel puts the settings away and leaves the pause menu showing over the level.
  level.Finger.Tap(ScreenMiddle(windowsCanvas, *settings.GetGameObject().Find("Panel/CancelButton")));
  // Waits for the window to report itself hidden before counting, since the tap alone does not
  // promise that the closing is over.
  ASSERT_TRUE(level.RunUntil([&] { return !settings.IsShowing(); }, 1));
  EXPECT_TRUE(pause.IsShowing());
  // The count falls from two to one: Cancel closed the top window only.
  EXPECT_EQ(world.Windows().GetOpenedWindows().size(), 1u);
}

// Checks the logo twice over: by the sprite its image holds and by the colour that reaches the
// screen, so a right sprite drawn in the wrong place or not at all still fails.
TEST(MenuLogoWindow, TheMainMenuShowsTheGamesLogoAndItsRibbon) {
  ASSERT_TRUE(FrameTest::BuiltContent::Get().Ok()) << FrameTest::BuiltContent::Get().Output();
  LevelPlay::SdlPackagedGame sdl;
  ASSERT_TRUE(sdl.Game.BootToMenu());
  auto& world = sdl.Game.World();
  auto* logo = world.engine->GetWorld().FindFirst<Game::UI::UiGameLogo>();
  ASSERT_NE(logo, nullptr) << "the menu carries the logo";
  Engine::GameObject* main = logo->MainLogoImage.Get();
  Engine::GameObject* ribbon = logo->LogoRibbonImage.Get();
  ASSERT_NE(main, nullptr);
  ASSERT_NE(ribbon, nullptr);
  // Asserted before the name is read, because the next line goes through this sprite.
  ASSERT_TRUE(main->Get<UI::Image>()->GetSprite());
  EXPECT_EQ(main->Get<UI::Image>()->GetSprite()->Name(), "GameLogo");
  const UI::Canvas* canvas = nullptr;
  // Climbs from the logo through its parents and stops at the first object with a Canvas, or with
  // null past the root. The nearest canvas above the logo is the one whose coordinates turn its
  // rectangle into pixels.
  for (Engine::GameObject* o = main; o && !canvas; o = o->Parent()) canvas = o->Get<UI::Canvas>();
  ASSERT_NE(canvas, nullptr);
  world.Step(3);
  const auto capture = sdl.CaptureFrame(std::string(APP_SCREENSHOT_DIR) + "/menu-logo.png");
  ASSERT_TRUE(capture.Shot.has_value()) << "the frame could not be read back";
  LevelPlay::Frame frame(*capture.Shot, *canvas);
  EXPECT_TRUE(Near(frame.At(*main, 0.04f, 0.5f), Hex(0xc07830), "logo"));
  EXPECT_TRUE(Near(frame.At(*ribbon, 0.04f, 0.5f), Hex(0x3a6a9a), "ribbon"));
}

// Follows the wave by sprite name, which tells the frames apart, and uses the read-back picture
// only to show that the character is drawn at all.
TEST(ExitCharacterWindow, TheExitWindowsCharacterWavesInTheDrawnFrameAndStartsAgainAtEachOpening) {
  ASSERT_TRUE(FrameTest::BuiltContent::Get().Ok()) << FrameTest::BuiltContent::Get().Output();
  LevelPlay::SdlPackagedGame sdl;
  ASSERT_TRUE(sdl.Game.BootToMenu());
  auto& world = sdl.Game.World();
  using Game::UI::Windows::ExitWindow::ExitWindow;
  auto& exit = world.Windows().GetWindow<ExitWindow>();
  Engine::GameObject* character = exit.GetGameObject().Find("Panel/Character");
  ASSERT_NE(character, nullptr);
  auto* image = character->Get<UI::Image>();
  ASSERT_NE(image, nullptr);
  // The frame as set, or as drawn once the renderer has bound its atlas.
  auto frame = [&] {
    // The atlas sprite comes first because it is there only after binding; before that the name
    // comes from the image's own sprite. With neither, "(none)" is returned, so a failed
    // comparison prints something readable.
    if (image->AtlasSprite()) return image->AtlasSprite()->Name;
    return image->GetSprite() ? image->GetSprite()->Name() : std::string("(none)");
  };
  world.Windows().Show<ExitWindow>();
  world.Step();
  EXPECT_EQ(frame(), "ExitWave0");
  // Four frames in 1.2 s last 0.3 s each, so 0.4 s falls in the second one, from 0.3 to 0.6 s. The
  // single step taken before adds about 0.03 s and stays within it.
  world.Step(12);  // 0.4 s of a 1.2 s wave in four frames
  EXPECT_EQ(frame(), "ExitWave1");
  const UI::Canvas& canvas = *world.Resolve<Game::UI::UIGlobalCanvas>().GetGameObject().Get<UI::Canvas>();
  const auto capture = sdl.CaptureFrame(std::string(APP_SCREENSHOT_DIR) + "/exit-character.png");
  ASSERT_TRUE(capture.Shot.has_value()) << "the frame could not be read back";
  LevelPlay::Frame drawn(*capture.Shot, canvas);
  EXPECT_TRUE(Near(drawn.At(*character, 0.5f, 0.35f), Hex(0x4a7bd0), "the villager's coat"));
  // Hidden and shown with no step between, so no time passes in which the wave could come round to
  // its start by itself. Had it run on from some 0.4 s, the next step would still show ExitWave1;
  // ExitWave0 therefore means the opening reset it.
  world.Windows().Hide<ExitWindow>();
  world.Windows().Show<ExitWindow>();
  world.Step();
  EXPECT_EQ(frame(), "ExitWave0") << "the opening starts the wave again";
}

}  // namespace
