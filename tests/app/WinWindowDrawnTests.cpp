// Level 0 won by a player's taps in a window drawn by the SDL back end under SDL's dummy video
// driver: the victory screen read back shows its panel, the stars the win earned lit and the others
// as their empty slots.
#include <gtest/gtest.h>

#include <string>

#include "frame/Canvases/UIGlobalCanvas.h"
#include "kernel/GameManager/GameState.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "rules/TimeManager/TimeManager.h"
#include "tests/app/FrameReadBack.h"
#include "tests/app/LevelTapper.h"
#include "tests/frame/FrameTestWorld.h"
#include "tests/services/BuiltContent.h"
#include "windows/WinWindow/WinWindow.h"

namespace {

using Game::Managers::GameManager::GameState;
using Game::UI::Windows::WinWindow::WinWindow;
using LevelPlay::Hex;
using LevelPlay::Near;

TEST(WinWindowDrawn, Level0WonShowsTheVictoryPanelWithItsEarnedStarsLitInTheDrawnFrame) {
  ASSERT_TRUE(FrameTest::BuiltContent::Get().Ok()) << FrameTest::BuiltContent::Get().Output();
  LevelPlay::SdlPackagedGame sdl;
  ASSERT_TRUE(sdl.Game.BootToMenu());
  ASSERT_TRUE(sdl.Game.StartLevel(0));
  auto& world = sdl.Game.World();
  LevelPlay::LevelTapper finger{world, LevelPlay::Level0Script()};
  ASSERT_TRUE(finger.StartPlay());
  ASSERT_TRUE(finger.PlayUntil([&] { return world.Manager().GetCurrentState() == GameState::Victory; }, 180 * 30));
  const int stars = sdl.Game.Level().Resolve<Game::Managers::TimeManager::TimeManager>().GetStars();
  ASSERT_GE(stars, 1) << "a win earns a star";

  auto& win = world.Windows().GetWindow<WinWindow>();
  ASSERT_TRUE(world.RunUntil([&] { return win.IsShowing(); }, 10 * 30)) << "the victory screen opens";
  world.Step(3 * 30);  // past the stars' arrival
  const UI::Canvas& canvas = *world.Resolve<Game::UI::UIGlobalCanvas>().GetGameObject().Get<UI::Canvas>();
  const auto capture = sdl.CaptureFrame(std::string(APP_SCREENSHOT_DIR) + "/level0-victory.png");
  ASSERT_TRUE(capture.Shot.has_value()) << "the frame could not be read back";
  const LevelPlay::Frame frame(*capture.Shot, canvas);
  Engine::GameObject& root = win.GetGameObject();
  EXPECT_TRUE(Near(frame.At(*root.Find("Panel"), 0.03f, 0.5f), Hex(0xe8d8b0), "the victory panel"));
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE("star " + std::to_string(i));
    if (i < stars)
      EXPECT_TRUE(Near(frame.At(win.Star(i), 0.5f, 0.5f), Hex(0xf0c020), "a lit star"));
    else
      EXPECT_TRUE(Near(frame.At(*root.Find("Panel/Stars/Star" + std::to_string(i) + "Slot"), 0.5f, 0.5f),
                       Hex(0x6a6050), "an empty slot"));
  }
}

}  // namespace
