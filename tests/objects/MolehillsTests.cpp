// Level 4 of pack 1 played headless with its real scope: its mole-hills, meteor, meadow, ice and boar
// as the level authors them, each composed by its own scope from the level's placements.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "frame/Cameras/CameraManager.h"
#include "frame/Cameras/MainCamera.h"
#include "kernel/Interactable/IInteractableTarget.h"
#include "platform/render/Camera.h"
#include "kernel/Path/WayPoint.h"
#include "objects/Forward/EnemyMovingController.h"
#include "objects/Forward/IceForwardStateController.h"
#include "objects/Forward/MeteorStateController.h"
#include "objects/Forward/Molehills.h"
#include "objects/Interactable/StateController.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "states/MapTriggerState/MapTriggerState.h"
#include "tests/rules/LevelWorld.h"
#include "kernel/Workers/IWorker.h"
#include "workers/tasks/TaskManager.h"
#include "workers/tasks/WorkerManager.h"

namespace LevelFourTest {
namespace {

namespace Obstacles = Game::Entities::Interactable;
using Game::Managers::PathService::WayPoint;

// Drives the obstacles of one level through game time and checks what they do to stages, positions
// and waypoints. The fixture enters the level, finds objects by name and moves time on in whole
// frames of this length. Most tests cause an event by finishing a stage directly, or just wait,
// and then look at the world on both sides of the expected moment. The last test gives real orders
// to the task manager instead, as it needs workers walking outside.
constexpr double Delta = 0.05;

// The world has to run at the frame length that Seconds divides by. With another FrameDelta,
// Seconds(3) would still step 60 frames, but they would add up to a different span of game time.
RulesTest::LevelWorldOptions Options() {
  RulesTest::LevelWorldOptions options;
  options.FrameDelta = Delta;
  return options;
}

struct LevelFour : ::testing::Test {
  RulesTest::LevelWorld world{Options()};
  void SetUp() override { world.EnterGameplay(4); }
  // The lookup must reach inactive objects too: the meadow test fetches its bush while the bush is
  // still switched off. An unknown name throws, which gtest reports as a failure of that one test.
  Engine::GameObject& Object(const std::string& name) {
    auto* object = world.Game->engine->GetWorld().FindByName(name, true);
    if (!object) throw std::logic_error("level 4 has no " + name);
    return *object;
  }
  template <typename T>
  T& Facade(const std::string& name) {
    auto* facade = Object(name).Get<T>();
    if (!facade) throw std::logic_error(name + " is not of that kind");
    return *facade;
  }
  WayPoint& Point(const std::string& name) { return *Object("WayPoint_" + name).Get<WayPoint>(); }
  // Blocking is read from the object being attached to the waypoint, not by asking for a path
  // through it.
  bool Blocks(const std::string& point, Obstacles::StateController& object) {
    return Point(point).HasSceneObject(object.GetSceneObject());
  }
  // Rounding matters because the quotient can fall just below a whole number, and a plain cast
  // would then lose a frame.
  void Seconds(double seconds) { world.Step(static_cast<int>(std::lround(seconds / Delta))); }
  void Finish(Obstacles::StateController& object) { static_cast<Obstacles::IInteractableTarget&>(object).OnInteractionFinished(1); }
};

using Molehills = LevelFour;

TEST_F(Molehills, TheMoleUpBlocksItsHoleGoesDownWhenWorkedAndTheOtherComesUpAtItsOwnHoleLater) {
  if (HasFatalFailure()) return;
  auto& moles = Facade<Obstacles::Molehills>("Molehills");
  ASSERT_EQ(moles.GetStatesCount(), 2) << "the holes' stage stays as scenery";
  EXPECT_EQ(moles.GetMoleWayPoint(0), &Point("Mole_A")) << "each mole owns the hole nearer to it";
  EXPECT_EQ(moles.GetMoleWayPoint(1), &Point("Mole_B"));
  // One Molehills object serves both holes, so the waypoint it is attached to tells which mole is
  // up.
  EXPECT_TRUE(Blocks("Mole_A", moles));
  EXPECT_FALSE(Blocks("Mole_B", moles));
  EXPECT_FALSE(moles.IsAvailableBonus());
  EXPECT_TRUE(moles.IsIgnoreHammerBonus());
  Finish(moles);
  EXPECT_FALSE(Blocks("Mole_A", moles));
  EXPECT_FALSE(Blocks("Mole_B", moles)) << "both down for a while";
  // With the next step this brackets the pause: no mole after 58 frames, the second one up by 62,
  // so it lasts about 3 seconds.
  Seconds(2.9);
  EXPECT_FALSE(Blocks("Mole_B", moles));
  Seconds(0.2);
  EXPECT_TRUE(Blocks("Mole_B", moles));
  EXPECT_EQ(moles.GetCurrentStateIndex(), 1);
  EXPECT_TRUE(moles.States[1]->GetGameObject()->ActiveSelf());
}

TEST_F(LevelFour, TheMeteorWaitsForItsTotemThenFallsOnItsCurveAndLands) {
  if (HasFatalFailure()) return;
  auto& meteor = Facade<Obstacles::MeteorStateController>("Meteor");
  auto& totem = Facade<Obstacles::StateController>("Totem");
  // The start position is also where the meteor ends up, so both the height in the air and the
  // landing are measured against it.
  const Engine::Vec3 landing = meteor.GetStartPosition();
  Seconds(3);
  EXPECT_FALSE(meteor.IsFalling());
  Finish(totem);
  Seconds(0.2);
  ASSERT_TRUE(meteor.IsFalling());
  EXPECT_TRUE(Blocks("Meteor", meteor));
  EXPECT_GT(meteor.GetSceneObject().Position().y, landing.y + 3);
  auto* camera = world.App<Game::Managers::CameraManager::CameraManager>().GetMainCamera().GetView();
  ASSERT_NE(camera, nullptr);
  // Taken while the meteor is still in the air, as the baseline for the shake that follows the
  // landing.
  const float still = camera->GetGameObject().Position().y;
  Seconds(1.6);
  EXPECT_EQ(meteor.GetCurrentStateIndex(), 1) << "landed, to be broken by taps";
  EXPECT_NEAR(meteor.GetSceneObject().Position().y, landing.y, 1e-3);
  float furthest = 0;
  // A shake can pass through the resting height on any one frame, so the largest offset over 10
  // frames, half a second, is kept.
  for (int frame = 0; frame < 10; ++frame) {
    world.Step();
    furthest = std::max(furthest, std::abs(camera->GetGameObject().Position().y - still));
  }
  EXPECT_GT(furthest, 0.01f) << "the landing shakes the camera";
}

TEST_F(LevelFour, TheClearedLogRaisesTheHiddenMeadowWithItsBushes) {
  if (HasFatalFailure()) return;
  Engine::GameObject& meadow = Object("Meadow");
  Engine::GameObject& bush = Object("Meadow_Bush_1");
  EXPECT_LT(meadow.Position().y, -40) << "hidden since the level's start";
  EXPECT_FALSE(bush.ActiveSelf());
  Finish(Facade<Obstacles::StateController>("Log"));
  Seconds(3);
  EXPECT_NEAR(meadow.Position().y, -1, 1e-3);
  EXPECT_TRUE(bush.ActiveSelf());
  // The height is checked besides the active flag, so a bush switched on but left down at the
  // hidden depth would fail.
  EXPECT_NEAR(bush.Position().y, 1.2, 1e-3);
}

TEST_F(LevelFour, TheIceNearTheWorkersFreezesItsBushAfterItsTime) {
  if (HasFatalFailure()) return;
  auto& ice = Facade<Obstacles::IceForwardStateController>("Ice");
  EXPECT_TRUE(ice.IsWithinReach());
  Seconds(7.8);
  EXPECT_FALSE(ice.IsFrozen());
  Seconds(0.4);
  EXPECT_TRUE(ice.IsFrozen());
  EXPECT_TRUE(Blocks("IceBush", ice));
}

TEST_F(LevelFour, TheDenSendsABoarDownTheRoadWhichStopsAtItsWaypoint) {
  if (HasFatalFailure()) return;
  Seconds(0.2);
  auto boars = world.Game->engine->GetWorld().FindAll<Obstacles::EnemyMovingController>();
  ASSERT_EQ(boars.size(), 1u);
  Obstacles::EnemyMovingController& boar = *boars.front();
  EXPECT_TRUE(boar.IsScary());
  // The waypoint is already taken while the boar is still on its way there.
  EXPECT_TRUE(Blocks("Lane_1", boar));
  Seconds(3);
  EXPECT_EQ(boar.GetCurrentStateIndex(), 1) << "arrived and standing";
  EXPECT_NEAR((boar.GetSceneObject().Position().XY() - Point("Lane_1").GetGameObject().Position().XY()).Length(), 0, 0.02);
}

// The boar frightens the workers it comes near while it walks: every tenth of a second the first of
// them within its radius, in the registry's order, drops its order and runs home, one worker at a
// time; once the boar stands it scares nobody.
using ScaryHandler = LevelFour;

TEST_F(ScaryHandler, TheWalkingBoarSendsTheFirstWorkerWithinItsRadiusHomeAndTheStandingBoarNobody) {
  if (HasFatalFailure()) return;
  using Game::Entities::Workers::IWorker;
  Seconds(0.1);
  auto boars = world.Game->engine->GetWorld().FindAll<Obstacles::EnemyMovingController>();
  ASSERT_EQ(boars.size(), 1u);
  Obstacles::EnemyMovingController& boar = *boars.front();
  ASSERT_TRUE(boar.IsScary());
  // A long walk down the road, while two workers come out to their orders.
  boar.GoToPoint(Point("Log"));
  auto& tasks = world.InLevel<Game::Managers::TaskManager::TaskManager>();
  ASSERT_TRUE(tasks.TryPushTask(Facade<Obstacles::StateController>("Thorns"), false));
  ASSERT_TRUE(tasks.TryPushTask(Facade<Obstacles::StateController>("RockPile"), false));
  // Lists the workers that hold an order and are outside a building, in the registry's order. It
  // is evaluated anew at each call, so the waits below see the current state.
  auto ordered = [&] {
    std::vector<IWorker*> out;
    for (IWorker* worker : world.InLevel<Game::Managers::WorkerManager::WorkerManager>().GetAllWorkers())
      if (worker->GetCurrentTask() && !worker->IsWorkerInBuilding()) out.push_back(worker);
    return out;
  };
  ASSERT_TRUE(world.Game->RunUntil([&] { return ordered().size() == 2; }, 100)) << "the workers never came out";
  ASSERT_TRUE(boar.IsScary()) << "still walking";
  // A snapshot is needed here: once the first worker drops its order, a new call would leave it
  // out and the second would move to index 0.
  const std::vector<IWorker*> workers = ordered();
  const Engine::Vec3 centre = boar.GetScaryPosition();
  const float radius = boar.GetScaryRadius();
  // Both within the radius, the later one in the registry the nearer.
  workers[0]->GetSceneObject().SetPosition(centre + Engine::Vec3{0, radius * 0.8f, 0});
  // With a radius of 2 the first worker stands 1.6 away and this one 0.2, so choosing the nearest
  // instead of the first would fail the checks below.
  workers[1]->GetSceneObject().SetPosition(centre + Engine::Vec3{0, -radius * 0.1f, 0});
  Seconds(0.15);
  EXPECT_EQ(workers[0]->GetCurrentTask(), nullptr) << "the first in the registry dropped its order";
  EXPECT_NE(workers[1]->GetCurrentTask(), nullptr) << "one worker at a time";

  ASSERT_TRUE(world.Game->RunUntil([&] { return !boar.IsScary(); }, 400)) << "the boar never arrived";
  ASSERT_TRUE(tasks.TryPushTask(Facade<Obstacles::StateController>("Bush"), false));
  ASSERT_TRUE(world.Game->RunUntil([&] { return !ordered().empty(); }, 200));
  IWorker& passer = *ordered().front();
  // Placed right on the centre, no distance can explain why this worker keeps its order; only the
  // boar's standing can.
  passer.GetSceneObject().SetPosition(boar.GetScaryPosition());
  Seconds(0.3);
  EXPECT_NE(passer.GetCurrentTask(), nullptr) << "the standing boar scares nobody";
}

}  // namespace
}  // namespace LevelFourTest
