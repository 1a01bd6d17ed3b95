// Level 6 drawn by the SDL back end under SDL's dummy video driver and played by clicks through the
// game's own input: the frames read back show the gate open once its two buttons are pressed, and
// the bridge down while the lever is held and raised again after a second click on the lever. The
// frames are kept as screenshots/level6-*.png in the build folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <tuple>
#include <utility>

#include "objects/Buttons/ClampedButtonController.h"
#include "objects/Interactable/StateController.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "tests/app/FrameReadBack.h"
#include "tests/app/LevelTapper.h"
#include "tests/frame/FrameTestWorld.h"
#include "tests/services/BuiltContent.h"

namespace {

using LevelPlay::Hex;
using LevelPlay::Rgb;

// The pixels within `radius` of a screen point (y up) that are near `colour`.
int CountNear(const Render::DecodedImage& image, Engine::Vec2 point, int radius, Rgb colour) {
  int count = 0;
  for (int dy = -radius; dy <= radius; ++dy)
    for (int dx = -radius; dx <= radius; ++dx) {
      const int x = static_cast<int>(point.x) + dx;
      const int row = image.Height - 1 - (static_cast<int>(point.y) + dy);
      if (x < 0 || x >= image.Width || row < 0 || row >= image.Height) continue;
      const uint8_t* px = image.Rgba.data() + (static_cast<size_t>(row) * image.Width + x) * 4;
      if (std::abs(px[0] - colour.r) <= 24 && std::abs(px[1] - colour.g) <= 24 && std::abs(px[2] - colour.b) <= 24)
        ++count;
    }
  return count;
}

struct MechanismsLevelWindow : ::testing::Test {
  LevelPlay::SdlPackagedGame sdl;
  FrameTest::FrameTestWorld& World() { return sdl.Game.World(); }
  Engine::GameObject& Object(const std::string& name) {
    auto* object = World().engine->GetWorld().FindByName(name);
    if (!object) throw std::logic_error("level 6 has no object " + name);
    return *object;
  }
  int State(const std::string& name) {
    return Object(name).Get<Game::Entities::Interactable::StateController>()->GetCurrentStateIndex();
  }
  // What the next frame shows just below the middle of `name` (clear of its label): how many pixels of
  // each of its two looks.
  std::pair<int, int> Looks(LevelPlay::LevelTapper& finger, const std::string& name, Rgb first, Rgb second,
                            const std::string& shot) {
    const auto capture = sdl.CaptureFrame(std::string(WINDOWS_SCREENSHOT_DIR) + "/level6-" + shot + ".png");
    EXPECT_TRUE(capture.Saved);
    if (!capture.Shot) return {-1, -1};
    const Engine::Vec2 at = finger.ScreenPointOf(Object(name)) + Engine::Vec2{0, -9};
    return {CountNear(*capture.Shot, at, 3, first), CountNear(*capture.Shot, at, 3, second)};
  }
};

TEST_F(MechanismsLevelWindow, ClicksOpenTheGateAndASecondClickOnTheHeldLeverRaisesTheBridge) {
  ASSERT_TRUE(FrameTest::BuiltContent::Get().Ok()) << FrameTest::BuiltContent::Get().Output();
  ASSERT_TRUE(sdl.Game.BootToMenu());
  ASSERT_TRUE(sdl.Game.StartLevel(6));
  LevelPlay::LevelTapper finger(World(), {});
  ASSERT_TRUE(finger.StartPlay());
  const Rgb gateShut = Hex(0x7a5a3a), gateOpen = Hex(0xb09070);
  const Rgb bridgeRaised = Hex(0x6b4a2b), bridgeLowered = Hex(0xa07040);

  auto [shut, open] = Looks(finger, "Gate", gateShut, gateOpen, "gate-shut");
  EXPECT_GT(shut, 20) << "the gate is drawn shut";
  EXPECT_EQ(open, 0);
  for (const char* button : {"Button_1", "Button_2"}) {
    finger.Tap(finger.ScreenPointOf(Object(button)));
    ASSERT_TRUE(finger.PlayUntil([&] { return State(button) == 1; }, 20 * 30)) << button << " is pressed";
  }
  ASSERT_TRUE(finger.PlayUntil([&] { return State("Gate") == 1; }, 30));
  std::tie(shut, open) = Looks(finger, "Gate", gateShut, gateOpen, "gate-open");
  EXPECT_EQ(shut, 0);
  EXPECT_GT(open, 20) << "the gate is drawn open";

  auto& lever = *Object("Lever").Get<Game::Entities::Interactable::ClampedButtonController>();
  finger.Tap(finger.ScreenPointOf(Object("Lever")));
  ASSERT_TRUE(finger.PlayUntil([&] { return lever.IsBusy() && State("Bridge") == 1; }, 20 * 30)) << "held";
  auto [raised, lowered] = Looks(finger, "Bridge", bridgeRaised, bridgeLowered, "bridge-down");
  EXPECT_EQ(raised, 0);
  EXPECT_GT(lowered, 20) << "the bridge is drawn down while the lever is held";
  finger.Tap(finger.ScreenPointOf(Object("Lever")));
  ASSERT_TRUE(finger.PlayUntil([&] { return lever.IsEmpty() && State("Bridge") == 0; }, 60)) << "let go";
  std::tie(raised, lowered) = Looks(finger, "Bridge", bridgeRaised, bridgeLowered, "bridge-raised");
  EXPECT_GT(raised, 20) << "the bridge is drawn raised again";
  EXPECT_EQ(lowered, 0);
}

}  // namespace
