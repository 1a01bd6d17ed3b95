// Level 12, the first night, drawn by the SDL back end under SDL's dummy video driver: the second
// lantern stands in the dark until the first one, lit for its wood, lights it, and then its
// surroundings show bright. The frames are kept as screenshots/level12-dark.png and level12-lit.png.
#include <gtest/gtest.h>

#include "objects/Interactable/StateController.h"
#include "tests/app/FrameReadBack.h"
#include "tests/frame/FrameTestWorld.h"
#include "tests/services/BuiltContent.h"

namespace {

using LevelPlay::CapturePass;

struct NightLevel12Window : ::testing::Test, LevelPlay::SdlLevelInPlay {
  void SetUp() override { ASSERT_TRUE(Start(12)) << FrameTest::BuiltContent::Get().Output(); }
  CapturePass Frame(const std::string& keep) { return SdlLevelInPlay::Frame(APP_SCREENSHOT_DIR, keep); }
  Game::Entities::Interactable::StateController& Controller(const std::string& name) {
    return Facade<Game::Entities::Interactable::StateController>(name);
  }
  // The mean brightness (0..255) of the pixels within a few pixels of `at`.
  static double Brightness(const Render::DecodedImage& shot, Engine::Vec2 at) {
    double sum = 0;
    int count = 0;
    for (int dx = -12; dx <= 12; dx += 3)
      for (int dy = -12; dy <= 12; dy += 3) {
        const LevelPlay::Rgb p = LevelPlay::PixelAt(shot, at + Engine::Vec2{float(dx), float(dy)});
        sum += (p.r + p.g + p.b) / 3.0;
        ++count;
      }
    return sum / count;
  }
};

TEST_F(NightLevel12Window, TheSecondLanternShowsBrightOnceTheFirstHasLitIt) {
  if (HasFatalFailure()) return;
  auto& first = Controller("Lantern_1");
  auto& second = Controller("Lantern_2");
  const Engine::Vec2 at = Finger.ScreenPointOf(second.GetGameObject());
  ASSERT_FALSE(second.IsLightAvailable());
  const double dark = Brightness(*Frame("level12-dark.png").Shot, at);

  ASSERT_TRUE(RunUntil([&] { return first.IsInteractable() && first.IsAvailable(); }, 20));
  Finger.Tap(Finger.ScreenPointOf(first.GetGameObject()));
  ASSERT_TRUE(RunUntil([&] { return second.IsLightAvailable(); }, 40)) << "the first lantern never lit the second";
  World().Step(30);  // the light has grown
  const double lit = Brightness(*Frame("level12-lit.png").Shot, at);
  EXPECT_GT(lit, dark * 1.3 + 10) << "dark " << dark << ", lit " << lit;
}

}  // namespace
