// The player's HUD controls drawn by the SDL back end under SDL's dummy video driver: the frame read
// back shows level 0's pause button, its bar of bonus slots with the locked hammer and its level
// number, and level 2's spell bar with its dark button; a click on the pause button opens the pause
// window. Taps go through the headless input, as in the other packaged-game tests.
#include <gtest/gtest.h>

#include <string>

#include "hud/Canvases/TemplateParts.h"
#include "hud/UIBonusDisplay/UIBonusDisplay.h"
#include "kernel/WindowManager/IPauseWindow.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "tests/app/FrameReadBack.h"
#include "tests/app/LevelTapper.h"
#include "tests/frame/FrameTestWorld.h"
#include "tests/hud/HudWorld.h"
#include "tests/services/BuiltContent.h"
#include "windows/WindowManager/WindowManager.h"

namespace {

using LevelPlay::CapturePass;
using LevelPlay::Frame;
using LevelPlay::Hex;
using LevelPlay::Near;

// Plays the packaged game up to a running level and compares single pixels of one captured frame
// with expected colours. Both tests keep the same order: boot to the menu, start the level, get
// past its start, step a few frames, capture, and then look nodes up on the canvas to find where
// to sample. Here a missing node throws with its path as the message, so the test ends with the
// name of the node instead of following a null pointer.
Engine::GameObject& NodeOf(Engine::GameObject& canvas, const char* path) {
  Engine::GameObject* found = canvas.Find(path);
  if (!found) throw std::logic_error(path);
  return *found;
}

TEST(HudControlsWindow, Level0ShowsThePauseButtonTheLockedHammerAndTheLevelNumberAndAClickPauses) {
  // Checked first, so that a failed content build shows its own output and not a puzzling boot
  // failure.
  ASSERT_TRUE(FrameTest::BuiltContent::Get().Ok()) << FrameTest::BuiltContent::Get().Output();
  LevelPlay::SdlPackagedGame sdl;
  auto& game = sdl.Game;
  ASSERT_TRUE(game.BootToMenu());
  ASSERT_TRUE(game.StartLevel(0));
  LevelPlay::LevelTapper finger(game.World(), {});
  ASSERT_TRUE(finger.StartPlay());
  // A few frames pass after the start of play, so the HUD is set up before the capture.
  game.World().Step(3);

  const CapturePass capture = sdl.CaptureFrame(std::string(HUD_SCREENSHOT_DIR) + "/level0-controls.png");
  ASSERT_TRUE(capture.Shot.has_value()) << "the frame could not be read back";
  Engine::GameObject& canvas = game.Level().Resolve<Game::UI::UIGameCanvas>().GetGameObject();
  Frame frame(*capture.Shot, *canvas.Get<UI::Canvas>());
  Engine::GameObject& pause = NodeOf(canvas, "VerticalScalarCanvas/Safe/PauseButton");
  // The two numbers are fractions of the node's rect: on a button 100 pixels wide, 0.2 samples 20
  // pixels from the left edge.
  EXPECT_TRUE(Near(frame.At(pause, 0.2f, 0.5f), Hex(0x5060a0), "pause button"));
  // The slot is asked for by bonus type, so the test does not depend on its place in the bar.
  auto* hammer = game.Level().Resolve<Game::UI::UIBonusDisplay>().GetBonusSlot(
      Game::Managers::BonusManager::BonusType::MultifunctionalHammer);
  ASSERT_NE(hammer, nullptr) << "no hammer slot";
  auto* slot = hammer;
  EXPECT_TRUE(Near(frame.At(*slot->Find("IconOff"), 0.5f, 0.2f), Hex(0x7a7a7a), "the hammer's dull picture"));
  EXPECT_TRUE(Near(frame.At(*slot->Find("Lock"), 0.5f, 0.15f), Hex(0x505050), "the hammer's lock"));
  EXPECT_EQ(HudTest::TextOf(NodeOf(canvas, "Static/LevelNumber").Get<UI::Text>()), "Play level 1");

  // The button's world position is turned into a screen point, so the tap has to reach the button
  // through the input, not by a direct Click.
  finger.Tap(canvas.Get<UI::Canvas>()->WorldToScreen(pause.Position()));
  game.World().Step(2);
  bool paused = false;
  for (auto* window : game.World().Windows().GetOpenedWindows())
    paused |= dynamic_cast<Game::UI::Windows::IPauseWindow*>(window) != nullptr;
  EXPECT_TRUE(paused) << "a click on the pause button opens the pause window";
}

TEST(HudControlsWindow, Level2ShowsItsSpellBarWithTheDarkAccelerationButton) {
  ASSERT_TRUE(FrameTest::BuiltContent::Get().Ok()) << FrameTest::BuiltContent::Get().Output();
  LevelPlay::SdlPackagedGame sdl;
  auto& game = sdl.Game;
  ASSERT_TRUE(game.BootToMenu());
  ASSERT_TRUE(game.StartLevel(2));
  LevelPlay::LevelTapper finger(game.World(), {});
  ASSERT_TRUE(finger.StartPlay());
  game.World().Step(3);

  const CapturePass capture = sdl.CaptureFrame(std::string(HUD_SCREENSHOT_DIR) + "/level2-spellbar.png");
  ASSERT_TRUE(capture.Shot.has_value()) << "the frame could not be read back";
  Engine::GameObject& canvas = game.Level().Resolve<Game::UI::UIGameCanvas>().GetGameObject();
  Frame frame(*capture.Shot, *canvas.Get<UI::Canvas>());
  // The bar's back is sampled near a corner, at 0.08 across.
  Engine::GameObject& bar = NodeOf(canvas, "Static/SafeHorizontal/SpellBar");
  EXPECT_TRUE(Near(frame.At(bar, 0.08f, 0.8f), Hex(0x2a2a40), "the bar's back"));
  // The button is made from a template at run time, hence the "(Clone)" in its name, and a level
  // without spells would have none to find.
  auto* button = bar.Find("SpellButton(Clone)");
  ASSERT_NE(button, nullptr) << "no spell button";
  EXPECT_TRUE(Near(frame.At(*button->Find("IconOff"), 0.15f, 0.5f), Hex(0x7a7a7a), "the spell's dull picture"));
}

}  // namespace
