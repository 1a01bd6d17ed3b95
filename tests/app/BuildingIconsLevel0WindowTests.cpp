// Level 0 drawn by the SDL back end under SDL's dummy video driver: the stones on the berry bushes
// and the worker icons over the house are on the screen. The frame is kept as
// screenshots/level0-icons.png.
#include <gtest/gtest.h>

#include "objects/Components/StorageCounter.h"
#include "objects/Components/WorkerIcon.h"
#include "objects/Components/WorkerIconController.h"
#include "platform/core/GameObject.h"
#include "tests/app/FrameReadBack.h"
#include "tests/services/BuiltContent.h"

namespace {

using LevelPlay::Hex;
using LevelPlay::Near;
using LevelPlay::Rgb;
namespace Components = Game::Entities::Interactable::Components;

// The placeholder pictures' fill colours (content/atlases/make-placeholders.sh).
const Rgb Stone = Hex(0xd8d0b8);
const Rgb IconOn = Hex(0xe0c090);
const Rgb IconOff = Hex(0x808080);

struct BuildingIconsLevel0Window : ::testing::Test, LevelPlay::SdlLevelInPlay {
  void SetUp() override { ASSERT_TRUE(Start(0)) << FrameTest::BuiltContent::Get().Output(); }
};

TEST_F(BuildingIconsLevel0Window, TheBushesShowTheirStonesAndTheHouseItsWorkerIcons) {
  if (HasFatalFailure()) return;
  const LevelPlay::CapturePass frame = Frame(APP_SCREENSHOT_DIR, "level0-icons.png");
  auto* counter = Object("Bush_1").GetInChildren<Components::StorageCounter>(true);
  ASSERT_NE(counter, nullptr);
  Engine::GameObject* stone = counter->GetGameObject().Find("Stone0");
  ASSERT_NE(stone, nullptr);
  EXPECT_TRUE(Near(LevelPlay::PixelAt(*frame.Shot, Finger.ScreenPointOf(*stone)), Stone, "the bush's first stone"));

  auto& icons = *Object("House").GetInChildren<Components::WorkerIconController>(true);
  ASSERT_FALSE(icons.Row().empty());
  for (auto* worker : icons.Row()) {
    Components::WorkerIcon* icon = icons.IconOf(worker);
    const bool lit = icon->State == Components::WorkerIcon::EState::Enable;
    // Off the label in the middle of the picture: its fill.
    const Engine::Vec3 at = icon->GetGameObject().Position() + Engine::Vec3{0, 0.1f, 0};
    EXPECT_TRUE(Near(LevelPlay::PixelAt(*frame.Shot, Finger.ScreenPointOf(at)), lit ? IconOn : IconOff,
                     lit ? "a lit worker icon" : "a dimmed worker icon"));
  }
}

}  // namespace
