// The achievements list and the promotion grid opened over the packaged game's menu and drawn by the
// SDL back end under SDL's dummy video driver: the frames read back show their panels, rows,
// buttons and picture frames; they are kept as screenshots/menu-achievements.png and
// screenshots/menu-promo.png in the build folder.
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
#include "windows/AchievementsWindow/UIAchivementDisplaySlot.h"
#include "windows/AchievementsWindow/UiAchievementsWindow.h"
#include "windows/PromoGamesWindow/PromoGamesWindow.h"
#include "windows/PromoGamesWindow/UiPromoGameLinkButton.h"

namespace {

using LevelPlay::Hex;
using LevelPlay::Near;

TEST(UiAchievementsWindow, TheListAndThePromotionGridAreDrawnOverTheMenu) {
  ASSERT_TRUE(FrameTest::BuiltContent::Get().Ok()) << FrameTest::BuiltContent::Get().Output();
  LevelPlay::SdlPackagedGame sdl;
  auto& game = sdl.Game;
  ASSERT_TRUE(game.BootToMenu());
  auto& world = game.World();
  auto& windows = world.Windows();
  auto& canvas = *world.Resolve<Game::UI::UIGlobalCanvas>().GetGameObject().Get<UI::Canvas>();

  auto& list = windows.GetWindow<Game::UI::Windows::AchievementsWindow::UiAchievementsWindow>();
  windows.Show<Game::UI::Windows::AchievementsWindow::UiAchievementsWindow>();
  world.Step(15);
  const auto shot = sdl.CaptureFrame(std::string(WINDOWS_SCREENSHOT_DIR) + "/menu-achievements.png");
  ASSERT_TRUE(shot.Shot.has_value()) << "the frame could not be read back";
  EXPECT_TRUE(shot.Saved);
  {
    LevelPlay::Frame frame(*shot.Shot, canvas);
    Engine::GameObject& root = list.GetGameObject();
    EXPECT_TRUE(Near(frame.At(*root.Find("Window"), 0.04f, 0.5f), Hex(0xe4d6b4), "panel"));
    EXPECT_TRUE(Near(frame.At(list.CancelButton().GetGameObject(), 0.1f, 0.5f), Hex(0xb04a3a), "cancel"));
    auto& first = *list.Slots().front();
    EXPECT_TRUE(Near(frame.At(first.GetGameObject(), 0.6f, 0.1f), Hex(0xf4ead0), "the first row"));
    EXPECT_TRUE(Near(frame.At(first.IconBlocked().GetGameObject(), 0.5f, 0.2f), Hex(0x7a7a80), "its lock"));
  }
  windows.Hide<Game::UI::Windows::AchievementsWindow::UiAchievementsWindow>();
  world.Step(15);

  auto& grid = windows.GetWindow<Game::UI::Windows::PromoGamesWindow::PromoGamesWindow>();
  windows.Show<Game::UI::Windows::PromoGamesWindow::PromoGamesWindow>();
  world.Step(15);
  const auto promoShot = sdl.CaptureFrame(std::string(WINDOWS_SCREENSHOT_DIR) + "/menu-promo.png");
  ASSERT_TRUE(promoShot.Shot.has_value());
  LevelPlay::Frame frame(*promoShot.Shot, canvas);
  EXPECT_TRUE(Near(frame.At(*grid.GetGameObject().Find("Panel"), 0.04f, 0.5f), Hex(0xe8d8b0), "panel"));
  EXPECT_TRUE(Near(frame.At(grid.ExitButton().GetGameObject(), 0.5f, 0.2f), Hex(0xb04a3a), "exit"));
  // The feed is not in: each button shows its placeholder inside its frame.
  auto& cell = grid.Buttons().front()->GetGameObject();
  EXPECT_TRUE(Near(frame.At(cell, 0.5f, 0.3f), Hex(0xb8b0a0), "a game's placeholder"));
  EXPECT_TRUE(Near(frame.At(cell, 0.5f, 0.015f), Hex(0x6a4a2a), "its frame"));
}

}  // namespace
