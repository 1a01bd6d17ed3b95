// The first comics drawn by the SDL back end under SDL's dummy video driver: the overlay fades off
// the first panel's picture, then covers the screen again after the second panel.
#include <gtest/gtest.h>

#include <string>

#include "kernel/GameManager/GameState.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneSystem.h"
#include "platform/core/World.h"
#include "platform/ui/Canvas.h"
#include "services/SaveManager/ISaveManager.h"
#include "services/SaveManager/ISaveStorage.h"
#include "tests/app/FrameReadBack.h"
#include "tests/app/LevelTapper.h"
#include "tests/frame/FrameTestWorld.h"
#include "tests/services/BuiltContent.h"

namespace {

using Game::Managers::GameManager::GameState;
using LevelPlay::Hex;
using LevelPlay::Near;

TEST(ComicsScreenDrawn, TheFirstPanelsPictureShowsOnceTheOverlayFadedAndTheOverlayCoversItAgainAtItsFadeOut) {
  ASSERT_TRUE(FrameTest::BuiltContent::Get().Ok()) << FrameTest::BuiltContent::Get().Output();
  LevelPlay::SdlPackagedGame sdl;
  ASSERT_TRUE(sdl.Game.BootToMenu());
  auto& world = sdl.Game.World();
  world.Resolve<Game::Managers::SaveManager::ISaveManager>().GetActiveStorage()->SetCurrentComics(0);
  world.Manager().ChangeState(GameState::Comics);
  ASSERT_TRUE(world.RunUntil([&] { return world.engine->Scenes().IsLoaded("comics_0") && world.Scenes().IsReady(); }));
  Engine::GameObject* canvasObject = world.engine->GetWorld().FindByName("ComicsCanvas");
  ASSERT_NE(canvasObject, nullptr);
  const UI::Canvas& canvas = *canvasObject->Get<UI::Canvas>();
  Engine::GameObject& picture = *canvasObject->Find("Panels/Panel_1/Picture");
  ASSERT_TRUE(picture.ActiveInHierarchy()) << "the first panel plays";
  world.Step(18);  // past the overlay's half second
  const auto shown = sdl.CaptureFrame(std::string(APP_SCREENSHOT_DIR) + "/comics0-first-panel.png");
  ASSERT_TRUE(shown.Shot.has_value()) << "the frame could not be read back";
  EXPECT_TRUE(Near(LevelPlay::Frame(*shown.Shot, canvas).At(picture, 0.6f, 0.6f), Hex(0x9ad0f0), "the valley's sky"));

  // The second panel fades the overlay back in at its end, before the third one.
  Engine::GameObject& second = *canvasObject->Find("Panels/Panel_2");
  ASSERT_TRUE(world.RunUntil([&] { return second.ActiveSelf(); }, 10 * 30));
  ASSERT_TRUE(world.RunUntil([&] { return !second.ActiveSelf(); }, 10 * 30));
  world.Step(14);
  const auto covered = sdl.CaptureFrame(std::string(APP_SCREENSHOT_DIR) + "/comics0-faded.png");
  ASSERT_TRUE(covered.Shot.has_value());
  EXPECT_TRUE(Near(LevelPlay::Frame(*covered.Shot, canvas).At(*canvasObject->Find("Fade"), 0.5f, 0.5f), Hex(0x000000),
                   "the overlay"));
}

}  // namespace
