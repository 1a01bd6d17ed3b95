// Level 0 in play drawn by the SDL back end under SDL's dummy video driver: the frame read back shows
// the HUD over the level, each element's pictures inside its screen rect; the frame is kept as
// screenshots/level0-hud.png in the build folder. Taps go through the headless input, as in the
// other packaged-game tests.
#include <gtest/gtest.h>

#include <string>

#include "hud/Canvases/TemplateParts.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "tests/app/FrameReadBack.h"
#include "tests/app/LevelTapper.h"
#include "tests/frame/FrameTestWorld.h"
#include "tests/hud/HudWorld.h"
#include "tests/services/BuiltContent.h"

namespace {

using LevelPlay::CapturePass;
using LevelPlay::Frame;
using LevelPlay::Hex;
using LevelPlay::Near;

TEST(HudLevel0Window, ShowsTheTimeBarStarsClockAndBothStripsWithTheirCaptions) {
  ASSERT_TRUE(FrameTest::BuiltContent::Get().Ok()) << FrameTest::BuiltContent::Get().Output();
  LevelPlay::SdlPackagedGame sdl;
  auto& game = sdl.Game;
  ASSERT_TRUE(game.BootToMenu());
  ASSERT_TRUE(game.StartLevel(0));
  LevelPlay::LevelTapper finger(game.World(), {});
  ASSERT_TRUE(finger.StartPlay());
  game.World().Step(3);

  const CapturePass capture = sdl.CaptureFrame(std::string(HUD_SCREENSHOT_DIR) + "/level0-hud.png");
  ASSERT_TRUE(capture.Shot.has_value()) << "the frame could not be read back";
  EXPECT_TRUE(capture.Saved);

  auto& level = game.Level();
  Engine::GameObject& canvas = level.Resolve<Game::UI::UIGameCanvas>().GetGameObject();
  Frame frame(*capture.Shot, *canvas.Get<UI::Canvas>());
  auto node = [&](const char* path) -> Engine::GameObject& {
    Engine::GameObject* found = canvas.Find(path);
    if (!found) throw std::logic_error(path);
    return *found;
  };
  const std::string display = "VerticalScalarCanvas/Safe/TimeDisplay/";
  // Time left almost in full: the bar's fill reaches nearly to its right end, the arrow rides it.
  EXPECT_TRUE(Near(frame.At(node((display + "ProgressBar").c_str()), 0.1f, 0.5f), Hex(0x58b848), "bar fill, left"));
  EXPECT_TRUE(Near(frame.At(node((display + "ProgressBar").c_str()), 0.9f, 0.5f), Hex(0x58b848), "bar fill, right"));
  EXPECT_TRUE(Near(frame.At(node((display + "Arrow").c_str()), 0.5f, 0.3f), Hex(0xf04030), "arrow"));
  EXPECT_TRUE(Near(frame.At(node((display + "GoldStar").c_str()), 0.5f, 0.5f), Hex(0xf0c020), "gold marker"));
  EXPECT_TRUE(Near(frame.At(node((display + "SilverStar").c_str()), 0.5f, 0.5f), Hex(0xd0d8e0), "silver marker"));
  EXPECT_TRUE(Near(frame.At(node((display + "Clock").c_str()), 0.3f, 0.3f), Hex(0xf4f0e0), "clock face"));

  auto* slot = node("Static/SafeHorizontal/ResourceDisplay").GetChild(0);
  ASSERT_NE(slot, nullptr) << "no stock counter";
  EXPECT_TRUE(Near(frame.At(*slot, 0.5f, 0.93f), Hex(0xe8d8b0), "stock counter background"));
  auto* icon = Game::UI::FindNamed<UI::Image>(*slot, "Icon");
  ASSERT_NE(icon, nullptr);
  EXPECT_TRUE(Near(frame.At(icon->GetGameObject(), 0.5f, 0.15f), Hex(0xd9822b), "food icon"));
  EXPECT_EQ(HudTest::TextOf(slot->GetInChildren<UI::Text>(true)), "2");
  auto* goal = node("Static/SafeHorizontal/GoalDisplay").GetChild(0);
  ASSERT_NE(goal, nullptr) << "no goal slot";
  EXPECT_TRUE(Near(frame.At(*goal, 0.5f, 0.93f), Hex(0xd8c8e8), "goal slot background"));
  auto* goalIcon = Game::UI::FindNamed<UI::Image>(*goal, "Icon");
  ASSERT_NE(goalIcon, nullptr);
  EXPECT_TRUE(Near(frame.At(goalIcon->GetGameObject(), 0.5f, 0.15f), Hex(0xd9822b), "goal's food icon"));
  EXPECT_EQ(HudTest::TextOf(goal->GetInChildren<UI::Text>(true)), "10");
  EXPECT_TRUE(Near(frame.At(node("Static/ResourcesLabel"), 0.08f, 0.5f), Hex(0x8b5a2b), "stock caption"));
  EXPECT_TRUE(Near(frame.At(node("Static/GoalsLabel"), 0.08f, 0.5f), Hex(0x6a4aa0), "goals caption"));
}

}  // namespace
