/*
 * Follows scene switches through the booted game frame by frame: queueing, covering the screen,
 * unloading, loading and uncovering. Outside test mode SwitchScene queues a command, stepping the
 * world carries it through its stages, and IsReady turns true again once the command is dropped.
 * The expected frame numbers rest on a fixed frame of 1/30 s and a fade speed of 3, so changing
 * either shifts them. Further tests cover a level scene that never arrives, a pack that delays
 * one, sub-scenes set apart in depth, and the test mode that bypasses queue and fade.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "FrameTestWorld.h"
#include "frame/SceneManager/Commands/CommandStateLoad.h"
#include "frame/SceneManager/SceneLoaderCommand.h"
#include "frame/SceneManager/TestDetector.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneSystem.h"
#include "platform/core/World.h"
#include "services/PackManager/IPackSceneQueue.h"

using namespace FrameTest;
using Game::Managers::SceneManager::CommandStateLoad;
using Game::Managers::SceneManager::TestDetector;

namespace {

// Without splash pictures the splash screen asks for the menu on its first frame, so the boot
// skips about twelve seconds of simulated time.
FrameTestWorld::Options QuickMenu() {
  FrameTestWorld::Options options;
  options.WithSplashPictures = false;
  return options;
}

// One frame of a switch as the test sees it after the frame.
struct FrameRecord {
  bool IsReady;
  float Alpha;
};

// Element i describes the state after frame i + 1 of the switch, and the last element is the first
// ready frame. If the switch never finishes, the list stops at maxFrames, so the callers' checks
// on its size fail instead of the test hanging.
std::vector<FrameRecord> RecordUntilReady(FrameTestWorld& world, int maxFrames = 400) {
  std::vector<FrameRecord> frames;
  for (int i = 0; i < maxFrames && !world.Scenes().IsReady(); ++i) {
    world.Step();
    frames.push_back({world.Scenes().IsReady(), world.FadeAlpha()});
  }
  return frames;
}

}  // namespace

// With FadeSpeed 3 and 1/30 s frames a fade takes 10 frames. Frame by frame after the call:
// 1 leaves Initialized and starts covering; 2..11 fade in, and 11 fires SceneUnloadSignal once the
// overlay is opaque; 12 starts the asset clean-up; 13 asks for the scene; 14 the load is done and
// the fade back starts; 15..24 fade out and finish; 25 drops the command.
TEST(SceneManager, ASwitchIsNotReadyUntilTheFrameAfterItsFadeBackEvenForAnInstantLoad) {
  FrameTestWorld world(QuickMenu());
  world.BootToMenu();
  int64_t start = world.Frame();
  // The boot switches scenes as well and may have left entries here, so only the growth of the
  // list from this point counts.
  auto unloadsBefore = world.UnloadFrames.size();
  world.Scenes().SwitchScene("menu");
  EXPECT_FALSE(world.Scenes().IsReady()) << "not ready from the frame the switch is queued";

  auto frames = RecordUntilReady(world);
  // Fatal on a mismatch, because the checks below index up to frames[23].
  ASSERT_EQ(frames.size(), 25u);
  for (size_t i = 0; i + 1 < frames.size(); ++i) EXPECT_FALSE(frames[i].IsReady) << "frame " << i + 1;
  EXPECT_TRUE(frames.back().IsReady);

  // The fade in: alpha 0.1 a frame from frame 2, opaque at frame 11.
  EXPECT_FLOAT_EQ(frames[0].Alpha, 0);
  // Each frame adds 3 * 1/30 = 0.1. The steps are summed in floating point, hence a tolerance on
  // the values in between and a strict check only at the ends.
  EXPECT_NEAR(frames[1].Alpha, 0.1, 1e-5);
  // Frame 10 has had nine steps and stands near 0.9; the tenth step, in frame 11, makes the
  // overlay opaque.
  EXPECT_LT(frames[9].Alpha, 1);
  EXPECT_FLOAT_EQ(frames[10].Alpha, 1);
  // Fully covered until the load is done, then 10 frames back to transparent.
  for (int f = 11; f <= 14; ++f) EXPECT_FLOAT_EQ(frames[f - 1].Alpha, 1) << "frame " << f;
  // Index 14 is frame 15, the first step of the fade back: 1 - 0.1 = 0.9. Ten such steps end at 0
  // in frame 24, one frame before the switch counts as ready.
  EXPECT_NEAR(frames[14].Alpha, 0.9, 1e-5);
  EXPECT_FLOAT_EQ(frames[23].Alpha, 0);

  ASSERT_EQ(world.UnloadFrames.size() - unloadsBefore, 1u);
  EXPECT_EQ(world.UnloadFrames.back() - start, 11) << "SceneUnloadSignal comes in the frame the cover completes";
  EXPECT_TRUE(world.engine->Scenes().IsLoaded("menu")) << "switching to the current scene loads it again";
}

// The application scene with the fade's authored speed replaced.
FrameTestWorld::Options WithFadeSpeed(int speed) {
  std::ifstream in(std::filesystem::path(GAME_SOURCE_DIR) / "content" / "scenes" / "empty.json");
  nlohmann::json scene = nlohmann::json::parse(in);
  bool found = false;
  // A lambda cannot refer to itself by name, so it receives itself as its first argument in order
  // to recurse.
  auto walk = [&](auto& self, nlohmann::json& node) -> void {
    // is_object has to come first: value() throws on a JSON node that is not an object.
    if (node.is_object() && node.value("type", "") == "FadeManagerInstaller" && node.contains("settings")) {
      node["settings"]["FadeSpeed"] = speed;
      found = true;
    }
    // Covers arrays as well as objects; iterating over an object visits its values, so the
    // installer is found at whatever depth it sits.
    if (node.is_structured())
      for (auto& child : node) self(self, child);
  };
  walk(walk, scene);
  // Without this the scene would run at its authored speed and the test would fail for a
  // misleading reason.
  if (!found) throw std::runtime_error("empty.json has no FadeManagerInstaller settings");
  FrameTestWorld::Options options;
  // Supplied under the path of the application scene, so the boot picks up this text in place of
  // the one on disk.
  options.Files.emplace_back("scenes/empty.json", scene.dump());
  return options;
}

TEST(SceneManager, AFadeSpeedNotAbove0IsLoggedAndTheDefaultFadesToTheMenu) {
  // Zero would leave the fade standing still and a negative speed would run it backwards; in both
  // cases the boot can only finish with the fallback of 3.
  for (int speed : {0, -2}) {
    SCOPED_TRACE(speed);
    FrameTestWorld world(WithFadeSpeed(speed));
    world.BootToMenu();
    EXPECT_TRUE(world.Log->Contains(Engine::LogLevel::Error, "FadeManagerInstaller: FadeSpeed " +
                                                                 std::to_string(speed) + " is not above 0; using 3"));
    EXPECT_FLOAT_EQ(world.FadeAlpha(), 0);
  }
}

TEST(SceneManager, TheOverlayBlocksInputExactlyWhileItIsNotTransparent) {
  FrameTestWorld world(QuickMenu());
  world.BootToMenu();
  auto* group = world.engine->GetWorld().FindByName("Fader(Clone)")->Get<UI::CanvasGroup>();
  EXPECT_FALSE(group->BlocksRaycasts());
  EXPECT_FALSE(group->Interactable());
  world.Scenes().SwitchScene("menu");
  // The first frame only starts the covering; the second brings alpha to 0.1, and from then on the
  // overlay must catch input.
  world.Step(2);
  EXPECT_TRUE(group->BlocksRaycasts());
  EXPECT_TRUE(group->Interactable());
  ASSERT_TRUE(world.RunUntil([&] { return world.Scenes().IsReady(); }));
  EXPECT_FALSE(group->BlocksRaycasts());
  // The overlay is drawn above everything else on the global canvas.
  auto* fade = world.engine->GetWorld().FindByName("Fade");
  EXPECT_EQ(group->GetGameObject().Parent(), fade);
  EXPECT_EQ(fade->Parent()->Name(), "GlobalCanvas");
}

TEST(SceneManager, TwoSwitchesInOneFrameRunTwoFullCyclesBackToBack) {
  FrameTestWorld world(QuickMenu());
  world.BootToMenu();
  int64_t start = world.Frame();
  auto unloadsBefore = world.UnloadFrames.size();
  world.Scenes().SwitchScene("menu");
  world.Scenes().SwitchScene("menu");
  auto frames = RecordUntilReady(world);
  // Two cycles of 25 frames. Frame 26 is the first frame of the second cycle, so its unload signal
  // falls on 25 + 11 = 36.
  EXPECT_EQ(frames.size(), 50u);
  ASSERT_EQ(world.UnloadFrames.size() - unloadsBefore, 2u);
  EXPECT_EQ(world.UnloadFrames[unloadsBefore] - start, 11);
  EXPECT_EQ(world.UnloadFrames[unloadsBefore + 1] - start, 36);
  // The screen is uncovered between the two.
  EXPECT_FLOAT_EQ(frames[23].Alpha, 0);
  // Index 35 is frame 36, where the second cover is complete; index 23 above is frame 24, the end
  // of the first fade back.
  EXPECT_FLOAT_EQ(frames[35].Alpha, 1);
}

TEST(SceneManager, TheLoadCallbackRunsOnceTheSceneIsLoadedWhileTheScreenIsStillCovered) {
  FrameTestWorld world(QuickMenu());
  world.BootToMenu();
  auto unloadsBefore = world.UnloadFrames.size();
  int calls = 0;
  bool loaded = false;
  // Starts at a value no fade produces, so a callback that never ran cannot pass for a covered
  // screen.
  float alpha = -1;
  size_t unloads = 0;
  // The state is copied inside the callback and checked later, because by the time the switch is
  // ready the overlay is transparent again. It must find the new scene loaded, the old one gone
  // and the unload signal already sent.
  world.Scenes().SwitchScene("titles", [&](Engine::AsyncOperation& operation) {
    ++calls;
    loaded =
        operation.IsDone() && world.engine->Scenes().IsLoaded("titles") && !world.engine->Scenes().IsLoaded("menu");
    alpha = world.FadeAlpha();
    unloads = world.UnloadFrames.size() - unloadsBefore;
  });
  ASSERT_TRUE(world.RunUntil([&] { return world.Scenes().IsReady(); }));
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(loaded);
  EXPECT_FLOAT_EQ(alpha, 1);
  EXPECT_EQ(unloads, 1u);
}

TEST(SceneManager, ALevelSceneNobodySuppliesGivesUpAfterTheBoundedWaitWithAnErrorAndLiftsTheFade) {
  FrameTestWorld world(QuickMenu());
  world.BootToMenu();
  world.Log->Clear();  // what the boot said
  world.Scenes().SwitchScene("level_7");
  // The cover is complete by frame 11, so 30 frames leave ample room. The bounded wait is measured
  // from about this moment.
  ASSERT_TRUE(world.RunUntil([&] { return world.FadeAlpha() == 1; }, 30));
  double covered = world.Now();
  // Well inside the wait the screen stays covered and the switch runs.
  while (world.Now() < covered + CommandStateLoad::LoadWaitSeconds - 1) world.Step();
  EXPECT_FALSE(world.Scenes().IsReady());
  EXPECT_FLOAT_EQ(world.FadeAlpha(), 1);
  // Waiting is silent; the only entry comes when the switch gives up.
  EXPECT_EQ(world.Log->Entries().size(), 0u);

  // About one second of the wait is left, plus the ten frames of the fade back; 200 frames are
  // more than six seconds.
  ASSERT_TRUE(world.RunUntil([&] { return world.Scenes().IsReady(); }, 200));
  EXPECT_FLOAT_EQ(world.FadeAlpha(), 0);
  auto entries = world.Log->Entries();
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].Level, Engine::LogLevel::Error);
  EXPECT_NE(entries[0].Text.find("'level_7'"), std::string::npos) << entries[0].Text;
  EXPECT_FALSE(world.engine->Scenes().IsLoaded("menu")) << "the previous scene was replaced";
  EXPECT_TRUE(world.Scenes().HasFailed("level_7")) << "the failure is told to whoever asked for the scene";
  // The queue works again afterwards.
  world.Scenes().SwitchScene("menu");
  ASSERT_TRUE(world.RunUntil([&] { return world.Scenes().IsReady(); }));
  EXPECT_TRUE(world.engine->Scenes().IsLoaded("menu"));
  EXPECT_FALSE(world.Scenes().HasFailed("menu"));
  // Asking for the scene again starts afresh.
  world.Scenes().SwitchScene("level_7");
  // Checked without stepping: the old failure is cleared by the request itself, not by a later
  // load.
  EXPECT_FALSE(world.Scenes().HasFailed("level_7"));
}

namespace {
// The packs' answer, as the test sets it.
struct ScriptedPackQueue final : Game::Managers::PackManager::IPackSceneQueue {
  bool Queued = true;
  // Mutable because the query is const, yet the test needs to see which scene names were asked
  // about.
  mutable std::vector<std::string> Asked;
  bool IsSceneQueued(const std::string& sceneName) const override {
    Asked.push_back(sceneName);
    return Queued;
  }
};
}  // namespace

TEST(SceneManager, WhileAPackThatHoldsTheSceneIsOnItsWayTheSwitchWaitsAndTheBoundedWaitStartsOnlyAfterwards) {
  FrameTestWorld world(QuickMenu());
  world.BootToMenu();
  world.Log->Clear();  // what the boot said
  ScriptedPackQueue packs;
  // Bound before the switch is requested, so the load stage finds the queue when it looks for a
  // pack holding the scene.
  world.App().Bind<Game::Managers::PackManager::IPackSceneQueue>().FromInstance(packs);
  world.Scenes().SwitchScene("level_40");
  ASSERT_TRUE(world.RunUntil([&] { return world.FadeAlpha() == 1; }, 30));
  // Three times the bounded wait: a download may take that long, and the screen stays covered.
  const double covered = world.Now();
  while (world.Now() < covered + 3 * CommandStateLoad::LoadWaitSeconds) world.Step();
  EXPECT_FALSE(world.Scenes().IsReady());
  EXPECT_FLOAT_EQ(world.FadeAlpha(), 1);
  EXPECT_EQ(world.Log->Entries().size(), 0u);
  // Shows that the long wait really came from the pack queue, and that it was asked about the
  // requested scene.
  ASSERT_FALSE(packs.Asked.empty());
  EXPECT_EQ(packs.Asked.back(), "level_40");

  // The pack is gone (its download failed): now the bounded wait runs, and only then the switch gives up.
  packs.Queued = false;
  const double gone = world.Now();
  ASSERT_TRUE(world.RunUntil([&] { return world.Scenes().IsReady(); }, 1000));
  // Time spent waiting for the pack must not count. More than three bounded waits have already
  // passed, so a timer started at the cover would give up almost at once here.
  EXPECT_GE(world.Now() - gone, CommandStateLoad::LoadWaitSeconds);
  EXPECT_TRUE(world.Scenes().HasFailed("level_40"));
  EXPECT_EQ(world.Log->Entries().size(), 1u);
}

TEST(SceneManager, SubScenesAreRefusedTwiceOrUnknownWithTheirMessages) {
  FrameTestWorld world(QuickMenu());
  world.BootToMenu();
  auto& scenes = world.Scenes();
  scenes.AddSubScene("titles");
  // The place is assigned inside AddSubScene, before any frame runs; -1 means the scene is not a
  // sub-scene.
  EXPECT_EQ(scenes.GetSubSceneIndex("titles"), 0);
  EXPECT_EQ(scenes.GetSubSceneIndex("cabinet"), -1);
  try {
    scenes.AddSubScene("titles");
    FAIL() << "no exception";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "Scene has been added twice: titles");
  }
  try {
    scenes.RemoveSubScene("cabinet");
    FAIL() << "no exception";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "Scene has been removed, but doesn't loaded: cabinet");
  }
  scenes.RemoveSubScene("titles");
  EXPECT_EQ(scenes.GetSubSceneIndex("titles"), -1);
}

TEST(SceneManager, ALoadedSubSceneMovesBehindByItsPlaceAndGetsItsCollider) {
  FrameTestWorld::Options options = QuickMenu();
  options.Files.emplace_back("scenes/sub_a.json",
                             R"({"format": 1, "objects": [{"name": "A", "position": [1, 2, 0]}]})");
  options.Files.emplace_back("scenes/sub_b.json",
                             R"({"format": 1, "objects": [{"name": "B", "position": [0, 0, 5]}]})");
  FrameTestWorld world(options);
  world.BootToMenu();
  auto activeBefore = world.engine->Scenes().GetActiveScene()->Id;
  // Each place adds another -100 in z. sub_a at place 0 moves from 0 to -100; sub_b at place 1
  // moves by -200, so its object at 5 ends at -195.
  world.Scenes().AddSubScene("sub_a");
  world.Scenes().AddSubScene("sub_b");
  world.Step();
  auto& objects = world.engine->GetWorld();
  EXPECT_EQ(objects.FindByName("A")->Position(), (Engine::Vec3{1, 2, -100}));
  EXPECT_EQ(objects.FindByName("B")->Position(), (Engine::Vec3{0, 0, -195}));
  auto* sceneB = objects.FindScene("sub_b");
  int colliders = 0;
  // Only the roots of sub_b are searched, because sub_a may have a collider of the same name. The
  // collider sits at the scene's own offset, -200.
  for (auto* root : objects.GetRootObjects(sceneB->Id))
    if (root->Name() == "SubSceneCollider(Clone)") {
      ++colliders;
      EXPECT_EQ(root->Position().z, -200);
    }
  EXPECT_EQ(colliders, 1);
  // Loading sub-scenes must not change the active scene.
  EXPECT_EQ(world.engine->Scenes().GetActiveScene()->Id, activeBefore);
}

TEST(SceneManager, AGameTestSceneSwitchesAtOnceWithoutTheQueueAndIsNeverInitialized) {
  FrameTestWorld world(QuickMenu());
  // A test scene that builds the application scope itself.
  auto text = *world.Data->ReadText("scenes/empty.json");
  world.Data->AddText("scenes/InitTestBoot.json", text);
  // Loaded directly instead of through the usual boot, so the application scope comes from the
  // test scene.
  world.engine->Scenes().LoadSceneAsync("InitTestBoot", Engine::LoadSceneMode::Single);
  world.Step(3);
  ASSERT_NE(world.contexts->ApplicationContainer(), nullptr);
  EXPECT_TRUE(TestDetector::CheckTestMode(world.engine->Scenes()));
  EXPECT_FALSE(world.Scenes().IsInitialized());
  world.Step(5);
  EXPECT_TRUE(world.engine->Scenes().IsLoaded("kernel")) << "the kernel loads beside the test scene";
  EXPECT_TRUE(world.engine->Scenes().IsLoaded("InitTestBoot"));
  // The machine does not move on, and a switch loads without a fade.
  EXPECT_EQ(world.Manager().GetCurrentState(), GameState::Empty);
  world.Scenes().SwitchScene("menu");
  // Still ready straight after the call, since nothing was queued; the scene itself is there one
  // frame later.
  EXPECT_TRUE(world.Scenes().IsReady());
  world.Step();
  EXPECT_TRUE(world.engine->Scenes().IsLoaded("menu"));
  EXPECT_FLOAT_EQ(world.FadeAlpha(), 0);
}
