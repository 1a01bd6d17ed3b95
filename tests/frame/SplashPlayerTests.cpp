#include <gtest/gtest.h>

#include "FrameTestWorld.h"
#include "frame/Boot/SplashPlayer.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/Image.h"

using namespace FrameTest;
using Game::Boot::SplashPlayer;

namespace {

// Steps until the splash screen's player has started; returns its first frame.
int64_t RunToSplashStart(FrameTestWorld& world) {
  world.Boot();
  bool found = world.RunUntil([&] {
    auto* player = world.engine->GetWorld().FindFirst<SplashPlayer>();
    return player && player->HasStarted();
  });
  EXPECT_TRUE(found);
  return world.Frame();
}

bool MenuRequested(const FrameTestWorld& world) {
  return !world.StateChanges.empty() && world.StateChanges.back().NewGameState == GameState::Menu;
}

}  // namespace

TEST(SplashPlayer, ThreePicturesRequestTheMenuAfterTwelveSecondsAndAFramePerPicture) {
  FrameTestWorld::Options options;
  options.FrameDelta = 0.125;  // exact in binary, so the waits end on known frames
  FrameTestWorld world(options);
  int64_t start = RunToSplashStart(world);
  auto* player = world.engine->GetWorld().FindFirst<SplashPlayer>();
  ASSERT_EQ(player->files.size(), 3u);
  EXPECT_EQ(player->files[0], "1_studio.png");
  EXPECT_FALSE(MenuRequested(world));

  ASSERT_TRUE(world.RunUntil([&] { return MenuRequested(world); }, 200));
  // Per picture: one frame, 3 s (24 frames) holding the fade in, 1 s (8 frames) for the fade out.
  EXPECT_EQ(world.Frame() - start, 3 * (1 + 24 + 8));
  EXPECT_EQ(world.StateChanges.back().OldGameState, GameState::Splash);
}

TEST(SplashPlayer, EachPictureFadesInOverASecondAndOutOverTheNext) {
  FrameTestWorld::Options options;
  options.FrameDelta = 0.125;
  FrameTestWorld world(options);
  RunToSplashStart(world);
  auto* image = world.engine->GetWorld().FindByName("splash")->Get<UI::Image>();
  EXPECT_FLOAT_EQ(image->GetColor().a, 0);
  ASSERT_NE(image->GetSprite(), nullptr);
  EXPECT_EQ(image->GetSprite()->Pivot(), (Engine::Vec2{0, 0}));
  EXPECT_TRUE(image->PreserveAspect());
  world.Step();   // the frame's wait; the fade in starts
  world.Step(4);  // half a second in
  float half = image->GetColor().a;
  EXPECT_GT(half, 0.3f);
  EXPECT_LT(half, 1.0f);
  world.Step(8);  // past 1 s: opaque and held
  EXPECT_FLOAT_EQ(image->GetColor().a, 1);
  world.Step(12 + 8);  // through the hold and the fade out
  EXPECT_NEAR(image->GetColor().a, 0, 1e-5);
}

TEST(SplashPlayer, AnEmptyFolderRequestsTheMenuOnTheFirstFrame) {
  FrameTestWorld::Options options;
  options.WithSplashPictures = false;
  FrameTestWorld world(options);
  int64_t start = RunToSplashStart(world);
  EXPECT_TRUE(world.engine->GetWorld().FindFirst<SplashPlayer>()->files.empty());
  EXPECT_TRUE(MenuRequested(world));
  EXPECT_EQ(world.Frame(), start);
}

TEST(SplashPlayer, APictureThatCannotBeReadIsSkippedWithAnError) {
  FrameTestWorld::Options options;
  options.WithSplashPictures = false;
  options.Files.emplace_back("splash/broken.png", "not a picture");
  FrameTestWorld world(options);
  int64_t start = RunToSplashStart(world);
  EXPECT_TRUE(MenuRequested(world));
  EXPECT_EQ(world.Frame(), start);
  EXPECT_TRUE(
      world.Log->Contains(Engine::LogLevel::Error, "Splash picture splash/broken.png could not be read: not a PNG"));
}
