// Level 0's briefing drawn by the SDL back end under SDL's dummy video driver: the frame read back
// shows the panel, Play and the goal's icon inside their screen rects; the frame is kept as
// screenshots/level0-briefing.png in the build folder. Taps go through the headless input.
#include <gtest/gtest.h>

#include <string>

#include "frame/Canvases/UIGlobalCanvas.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "tests/app/FrameReadBack.h"
#include "tests/app/LevelTapper.h"
#include "tests/frame/FrameTestWorld.h"
#include "tests/services/BuiltContent.h"
#include "windows/BriefingWindow/BriefingWindow.h"
#include "windows/BriefingWindow/BrifingGoalSlot.h"
#include "windows/BriefingWindow/BrifingGoals.h"
#include "windows/LoadingLevelWindow/LoadingLevelWindow.h"

namespace {

using LevelPlay::CapturePass;
using LevelPlay::Frame;
using LevelPlay::Hex;
using LevelPlay::Near;

TEST(BriefingLevel0Window, ShowsThePanelPlayAndTheGoalsIconOverTheLevel) {
  // The packaged content has to build first. On failure the build's own output becomes the
  // message, since nothing after this line could boot.
  ASSERT_TRUE(FrameTest::BuiltContent::Get().Ok()) << FrameTest::BuiltContent::Get().Output();
  LevelPlay::SdlPackagedGame sdl;
  auto& game = sdl.Game;
  ASSERT_TRUE(game.BootToMenu());
  ASSERT_TRUE(game.StartLevel(0));
  auto& world = game.World();
  using Game::Managers::GameManager::GameState;
  // The game state alone is not enough: the scenes must be ready and level_0 loaded, or the frame
  // could be captured without the level behind the briefing. The 1200 bounds the wait, so a stuck
  // load fails here instead of hanging.
  ASSERT_TRUE(world.RunUntil([&] {
    return world.Manager().GetCurrentState() == GameState::PreGameplay && world.Scenes().IsReady() &&
           world.engine->Scenes().IsLoaded("level_0");
  }, 1200));
  auto& loading = world.Windows().GetWindow<Game::UI::Windows::LoadingLevelWindow::LoadingLevelWindow>();
  auto& briefing = world.Windows().GetWindow<Game::UI::Windows::BriefingWindow::BriefingWindow>();
  LevelPlay::LevelTapper finger(world, {});
  // The tap is what lets the loading window go; the wait after it ends once that window no longer
  // shows.
  finger.Tap({640, 360});
  ASSERT_TRUE(world.RunUntil([&] { return !loading.IsShowing(); }, 60));
  world.Step(3);
  ASSERT_TRUE(briefing.IsShowing());

  const CapturePass capture = sdl.CaptureFrame(std::string(WINDOWS_SCREENSHOT_DIR) + "/level0-briefing.png");
  // Fatal, because the optional is dereferenced below. A failed save of the picture is only an
  // expectation, as the colours can still be checked in memory.
  ASSERT_TRUE(capture.Shot.has_value()) << "the frame could not be read back";
  EXPECT_TRUE(capture.Saved);

  Frame frame(*capture.Shot, *world.Resolve<Game::UI::UIGlobalCanvas>().GetGameObject().Get<UI::Canvas>());
  Engine::GameObject& root = briefing.GetGameObject();
  // Sample points are fractions of each object's rect: 0.03 or 0.08 across at half height stays
  // near an edge, where the plain background shows rather than a label or child.
  EXPECT_TRUE(Near(frame.At(*root.Find("Panel"), 0.03f, 0.5f), Hex(0xe8d8b0), "panel"));
  EXPECT_TRUE(Near(frame.At(briefing.PlayButton().GetGameObject(), 0.08f, 0.5f), Hex(0x4a9a4a), "Play"));
  EXPECT_TRUE(Near(frame.At(briefing.CancelButton().GetGameObject(), 0.08f, 0.5f), Hex(0xb04a3a), "Cancel"));
  auto& slot = *briefing.GoalList().Slots().front();
  // The slot is sampled at 0.95 of its height and the icon at 0.15 of its own, so the frame and
  // the picture are told apart by colour.
  EXPECT_TRUE(Near(frame.At(slot.GetGameObject(), 0.5f, 0.95f), Hex(0xf4ead0), "goal slot frame"));
  EXPECT_TRUE(Near(frame.At(slot.Icon().GetGameObject(), 0.5f, 0.15f), Hex(0xd9822b), "goal's food icon"));
}

}  // namespace
