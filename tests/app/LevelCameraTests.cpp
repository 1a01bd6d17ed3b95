// In the window the level is drawn through the first camera the renderer finds, while taps are turned
// into world points through the game's world camera: the two must be one camera, or a click lands
// beside the object it was aimed at.
#include <gtest/gtest.h>

#include "frame/Cameras/CameraManager.h"
#include "frame/Cameras/MainCamera.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "tests/app/LevelTapper.h"
#include "tests/frame/FrameTestWorld.h"
#include "tests/platform/storage/TempFolder.h"
#include "tests/services/BuiltContent.h"

namespace LevelPlay {
namespace {

TEST(LevelCamera, EveryShippedLevelIsDrawnThroughTheCameraItsTapsAreReadThrough) {
  const auto& built = FrameTest::BuiltContent::Get();
  const std::vector<int> levels = ShippedLevels(built.Data());
  ASSERT_FALSE(levels.empty()) << "no shipped level on the device";
  for (int level : levels) {
    TempFolder prefs;
    PackagedGame game(built.Data(), prefs.Path());
    ASSERT_TRUE(game.BootToMenu()) << level;
    ASSERT_TRUE(game.StartLevel(level)) << level;
    game.World().Step(5);
    auto& cameras = game.World().Resolve<Game::Managers::CameraManager::CameraManager>();
    Render::Camera* picking = cameras.GetMainCamera().GetView();
    ASSERT_NE(picking, nullptr) << level;
    EXPECT_EQ(Render::Camera::Main(game.World().engine->GetWorld()), picking) << "level " << level;
  }
}

}  // namespace
}  // namespace LevelPlay
