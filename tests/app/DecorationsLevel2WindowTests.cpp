// Level 2 drawn by the SDL back end under SDL's dummy video driver: the withered plant by the pond
// shows until the spring's goal sets off its wave, then the revived plant stands in its place. The
// frames are kept as screenshots/level2-withered.png and level2-revived.png.
#include <gtest/gtest.h>

#include "objects/Environment/RevivingPlant.h"
#include "tests/app/FrameReadBack.h"
#include "tests/frame/FrameTestWorld.h"
#include "tests/services/BuiltContent.h"

namespace {

using LevelPlay::CapturePass;
using LevelPlay::Hex;
using LevelPlay::Rgb;

// The placeholder pictures' fill colours (content/atlases/make-placeholders.sh).
const Rgb Withered = Hex(0x8a6a40);
const Rgb Revived = Hex(0x40c060);

struct DecorationsLevel2Window : ::testing::Test, LevelPlay::SdlLevelInPlay {
  void SetUp() override { ASSERT_TRUE(Start(2)) << FrameTest::BuiltContent::Get().Output(); }
  CapturePass Frame(const std::string& keep) { return SdlLevelInPlay::Frame(APP_SCREENSHOT_DIR, keep); }
  // Whether a pixel of that colour shows within a few pixels of `at`.
  static bool Shows(const Render::DecodedImage& shot, Engine::Vec2 at, Rgb colour) {
    for (int dx = -8; dx <= 8; dx += 2)
      for (int dy = -8; dy <= 8; dy += 2)
        if (LevelPlay::Near(LevelPlay::PixelAt(shot, at + Engine::Vec2{float(dx), float(dy)}), colour, "")) return true;
    return false;
  }
};

TEST_F(DecorationsLevel2Window, TheWitheredPlantByThePondRevivesOnceTheSpringsWaveReachesIt) {
  if (HasFatalFailure()) return;
  auto& plant = Facade<Game::Entities::Environment::RevivingPlant>("RevivingPlant");
  const Engine::Vec2 at = Finger.ScreenPointOf(plant.GetGameObject());
  {
    const CapturePass start = Frame("level2-withered.png");
    EXPECT_TRUE(Shows(*start.Shot, at, Withered)) << "the withered plant";
    EXPECT_FALSE(Shows(*start.Shot, at, Revived));
  }
  ASSERT_TRUE(RunUntil([&] { return plant.ShownStage() == 2; }, 15)) << "the plant never revived";
  const CapturePass revived = Frame("level2-revived.png");
  EXPECT_TRUE(Shows(*revived.Shot, at, Revived)) << "the revived plant";
  EXPECT_FALSE(Shows(*revived.Shot, at, Withered));
}

}  // namespace
