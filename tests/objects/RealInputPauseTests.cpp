// Level 4 with a bush whose two stages carry the placeholder skeleton, one running slow and the
// hidden one fast. The pause window stops both, a second "paused" on top of it changes nothing,
// and closing the window gives each back the time scale it had. A rune stone's skeleton plays on.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>

#include "frame/GameManager/GamePauseManager.h"
#include "platform/skeleton/AnimationState.h"
#include "platform/skeleton/SkeletalView.h"
#include "tests/objects/RealInputLevelScene.h"
#include "windows/PauseWindow/PauseWindow.h"

namespace ObjectsSceneTest {
namespace {

using Game::UI::Windows::PauseWindow::PauseWindow;

struct RealInputSkeletalAnimationPauseController : RealInputLevelScene {
  // The bush template with the placeholder skeleton on each of its stages, composed by `installer`.
  Engine::PrefabData AnimatedBush(const std::string& installer = "InteractableInstaller") {
    nlohmann::json bush = TemplateJson("prefabs/objects/Bush.json");
    bush["root"]["context"]["installers"] = {installer};
    for (auto& stage : bush["root"]["children"])
      stage["components"].push_back(
          {{"type", "SkeletalView"}, {"fields", {{"skeleton", "Placeholder"}, {"animation", "idle"}}}});
    return Engine::ParsePrefabData(bush, "prefabs/objects/Bush.json");
  }
  Skeleton::SkeletalView& View(Engine::GameObject& bush, const std::string& stage) {
    auto* view = bush.Find(stage)->Get<Skeleton::SkeletalView>();
    if (!view) throw std::logic_error("no skeleton on " + stage);
    return *view;
  }
};

TEST_F(RealInputSkeletalAnimationPauseController, ThePauseWindowStopsTheSkeletonsARepeatedPauseChangesNothingAndClosingRestoresTheirScales) {
  if (HasFatalFailure()) return;
  auto& bush = Spawn(AnimatedBush(), Object("WayPoint_Bush_1").Position() + Engine::Vec3{0.1f, -0.6f, 0});
  HomeInWorkerHouse();
  auto& full = View(bush, "Full");
  auto& empty = View(bush, "Empty");
  ASSERT_NE(full.GetSkeleton(), nullptr) << "the placeholder skeleton is in the level's bundle";
  ASSERT_FALSE(empty.GetGameObject().ActiveSelf()) << "the stage not yet reached is hidden";
  full.SetTimeScale(0.5f);
  empty.SetTimeScale(2.0f);
  world.Step();
  const float before = full.GetAnimationState().CurrentAnimationTime();
  world.Step(4);
  EXPECT_GT(full.GetAnimationState().CurrentAnimationTime(), before) << "it plays";

  auto& pause = world.Game->Pause();
  world.Game->Windows().Show<PauseWindow>();
  ASSERT_TRUE(pause.IsPaused());
  EXPECT_EQ(full.TimeScale(), 0);
  EXPECT_EQ(empty.TimeScale(), 0) << "the hidden stage too";
  const float paused = full.GetAnimationState().CurrentAnimationTime();
  world.Step(10);
  EXPECT_EQ(full.GetAnimationState().CurrentAnimationTime(), paused) << "it stands still";

  // Something else says "paused" again while the window is open.
  pause.SetGamePaused(true);
  EXPECT_EQ(full.TimeScale(), 0);

  world.Game->Windows().Hide<PauseWindow>();
  ASSERT_FALSE(pause.IsPaused());
  EXPECT_FLOAT_EQ(full.TimeScale(), 0.5f);
  EXPECT_FLOAT_EQ(empty.TimeScale(), 2.0f);
  world.Step(4);
  EXPECT_GT(full.GetAnimationState().CurrentAnimationTime(), paused) << "it plays on";
}

TEST_F(RealInputSkeletalAnimationPauseController, ARuneStoneKeepsItsSkeletonRunningBehindThePauseWindow) {
  if (HasFatalFailure()) return;
  auto& stone =
      Spawn(AnimatedBush("RuneStonesInstaller"), Object("WayPoint_Bush_1").Position() + Engine::Vec3{0.1f, -0.6f, 0});
  HomeInWorkerHouse();
  auto& full = View(stone, "Full");
  full.SetTimeScale(0.5f);
  world.Game->Windows().Show<PauseWindow>();
  ASSERT_TRUE(world.Game->Pause().IsPaused());
  EXPECT_FLOAT_EQ(full.TimeScale(), 0.5f);
  const float paused = full.GetAnimationState().CurrentAnimationTime();
  world.Step(4);
  EXPECT_GT(full.GetAnimationState().CurrentAnimationTime(), paused) << "it plays on while paused";
  world.Game->Windows().Hide<PauseWindow>();
  EXPECT_FLOAT_EQ(full.TimeScale(), 0.5f);
}

}  // namespace
}  // namespace ObjectsSceneTest
