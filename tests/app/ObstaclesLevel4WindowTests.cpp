// Level 4 drawn by the SDL back end under SDL's dummy video driver and played by clicks: touches
// through the game's own input, at the screen points of the world camera that draws the level. The
// frames read back show the ice come and go over its bush, the meteor drawn down its curve onto its
// spot, and the meadow rising into view with its bushes. The last frame of each is kept in the build
// folder's screenshots/ (level4-ice.png, level4-meteor.png, level4-meadow.png).
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "objects/Forward/IceForwardStateController.h"
#include "objects/Forward/MeteorStateController.h"
#include "objects/Interactable/StateController.h"
#include "states/MapTriggerState/MapTriggerState.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "tests/app/FrameReadBack.h"
#include "tests/app/LevelTapper.h"
#include "tests/frame/FrameTestWorld.h"
#include "tests/services/BuiltContent.h"

namespace {

using LevelPlay::CapturePass;
using LevelPlay::Hex;
using LevelPlay::Near;
using LevelPlay::Rgb;
namespace Obstacles = Game::Entities::Interactable;

// The placeholder pictures' fill colours (content/atlases/make-placeholders.sh).
const Rgb IceBlue = Hex(0xa8d8f0);
const Rgb BushGreen = Hex(0x4fa04f);
const Rgb MeteorRed = Hex(0xb04020);
const Rgb MeteorLandedRed = Hex(0x803020);
const Rgb MeadowGreen = Hex(0x70c050);
// Below the label written across the middle of a picture, inside its outline.
const Engine::Vec2 BesideTheLabel{0, -7};
// Below the HUD's strips at the top of the 1280×720 screen.
constexpr float BelowTheHud = 560;

struct ObstaclesLevel4Window : ::testing::Test, LevelPlay::SdlLevelInPlay {
  void SetUp() override { ASSERT_TRUE(Start(4)) << FrameTest::BuiltContent::Get().Output(); }
  // One frame stepped, drawn and read back (kept as screenshots/`keep` when named).
  CapturePass Frame(const std::string& keep = {}) {
    return SdlLevelInPlay::Frame(APP_SCREENSHOT_DIR, keep.empty() ? "level4-last.png" : keep);
  }
  // What the frame shows where `object` stands, beside its label.
  Rgb Seen(const CapturePass& frame, const Engine::GameObject& object) const {
    return LevelPlay::PixelAt(*frame.Shot, Finger.ScreenPointOf(object) + BesideTheLabel);
  }
  // The cleared log's trigger, once it has raised all it hides.
  static const Game::Entities::Interactable::States::MapTriggerState* Raised(Obstacles::StateController& log) {
    auto* trigger = dynamic_cast<Game::Entities::Interactable::States::MapTriggerState*>(log.GetCurrentState());
    return trigger && trigger->IsRaised() ? trigger : nullptr;
  }
  // A click on the object where the player sees it.
  void Click(const std::string& name) { Finger.Tap(Finger.ScreenPointOf(Object(name))); }
};

TEST_F(ObstaclesLevel4Window, TheIceShowsOverItsBushWhenItFreezesAndHidesWhenAClickBreaksIt) {
  if (HasFatalFailure()) return;
  auto& ice = Facade<Obstacles::IceForwardStateController>("Ice");
  Engine::GameObject& bush = Object("IceBush");
  ASSERT_FALSE(ice.IsFrozen());
  EXPECT_TRUE(Near(Seen(Frame(), bush), BushGreen, "the bush before the freeze"));

  ASSERT_TRUE(RunUntil([&] { return ice.IsFrozen(); }, 10)) << "the ice never froze";
  EXPECT_TRUE(Near(Seen(Frame(), bush), IceBlue, "the ice over the bush"));

  // The click finishes the ice's one stage: it leaves the level, and the bush shows again.
  Click("Ice");
  ASSERT_TRUE(RunUntil([&] { return !World().engine->GetWorld().FindByName("Ice", true); }, 2))
      << "the click never broke the ice";
  EXPECT_TRUE(Near(Seen(Frame("level4-ice.png"), bush), BushGreen, "the bush after the ice"));
}

TEST_F(ObstaclesLevel4Window, AClickedTotemLetsTheMeteorFallDownItsCurveOntoItsSpot) {
  if (HasFatalFailure()) return;
  auto& meteor = Facade<Obstacles::MeteorStateController>("Meteor");
  const Engine::Vec3 landing = meteor.GetStartPosition();
  const Engine::Vec2 spot = Finger.ScreenPointOf(landing) + BesideTheLabel;
  EXPECT_FALSE(Near(LevelPlay::PixelAt(*Frame().Shot, spot), MeteorLandedRed, "no meteor on its spot yet"));

  Click("Totem");
  ASSERT_TRUE(RunUntil([&] { return meteor.IsFalling(); }, 30)) << "the knocked-over totem never let the meteor fall";
  // Every frame of the fall that shows it below the HUD shows it where the fall has it, each lower
  // and further left than the one before, down to its spot.
  std::vector<Engine::Vec2> drawn;
  for (int frame = 0; frame < 90 && meteor.GetCurrentStateIndex() == 0; ++frame) {
    const CapturePass capture = Frame();
    const Engine::Vec2 at = Finger.ScreenPointOf(meteor.GetSceneObject());
    if (meteor.GetCurrentStateIndex() != 0 || at.y > BelowTheHud) continue;
    EXPECT_TRUE(Near(LevelPlay::PixelAt(*capture.Shot, at + BesideTheLabel), MeteorRed, "the falling meteor"))
        << "at " << at.x << "," << at.y;
    if (!drawn.empty()) {
      EXPECT_LT(at.y, drawn.back().y) << "falling";
      EXPECT_LE(at.x, drawn.back().x) << "coming in from the right";
    }
    drawn.push_back(at);
  }
  ASSERT_EQ(meteor.GetCurrentStateIndex(), 1) << "the meteor never landed";
  EXPECT_GE(drawn.size(), 3u) << "the fall was seen in too few frames";
  EXPECT_GT(drawn.front().x, spot.x) << "the fall starts right of the spot";
  EXPECT_TRUE(Near(LevelPlay::PixelAt(*Frame("level4-meteor.png").Shot, spot), MeteorLandedRed, "the landed meteor"));
}

TEST_F(ObstaclesLevel4Window, TheClearedLogRaisesTheMeadowIntoViewWithItsBushes) {
  if (HasFatalFailure()) return;
  Engine::GameObject& meadow = Object("Meadow");
  const Engine::Vec3 raised = meadow.Position() + Engine::Vec3{0, 50, 0};
  // Low in the tall meadow, below its label and its lower bush.
  const Engine::Vec2 ground = Finger.ScreenPointOf(raised) + Engine::Vec2{-22, -62};
  EXPECT_FALSE(Near(LevelPlay::PixelAt(*Frame().Shot, ground), MeadowGreen, "no meadow before the log is cleared"));

  Click("Log");
  const float hidden = meadow.Position().y;
  ASSERT_TRUE(RunUntil([&] { return meadow.Position().y > hidden; }, 30)) << "the cleared log never raised the meadow";
  // The meadow's top edge comes up the screen frame by frame.
  std::vector<float> tops;
  for (int frame = 0; frame < 120 && meadow.Position().y < raised.y - 1e-3f; ++frame) {
    const CapturePass capture = Frame();
    const Engine::Vec2 top = Finger.ScreenPointOf(meadow.Position() + Engine::Vec3{0, 1.7f, 0});
    if (top.y < 0 || top.y > BelowTheHud) continue;
    EXPECT_TRUE(Near(LevelPlay::PixelAt(*capture.Shot, top + Engine::Vec2{0, -6}), MeadowGreen, "the rising meadow"));
    if (!tops.empty()) {
      EXPECT_GE(top.y, tops.back()) << "rising";
    }
    tops.push_back(top.y);
  }
  EXPECT_GE(tops.size(), 3u) << "the rise was seen in too few frames";
  auto& log = Facade<Obstacles::StateController>("Log");
  ASSERT_TRUE(RunUntil([&] { return Raised(log) != nullptr; }, 10))
      << "the meadow's objects never all came up";
  const CapturePass last = Frame("level4-meadow.png");
  EXPECT_TRUE(Near(LevelPlay::PixelAt(*last.Shot, ground), MeadowGreen, "the risen meadow"));
  for (const char* name : {"Meadow_Bush_1", "Meadow_Bush_2"})
    EXPECT_TRUE(Near(Seen(last, Object(name)), BushGreen, name)) << "drawn over the meadow";
}

}  // namespace
