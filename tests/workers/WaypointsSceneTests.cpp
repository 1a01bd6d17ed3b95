// The waypoints demo scene, headless: its walker loops over the scene's graph, behind and in front of
// the house, and stars pop out and reach the spell bar, without a single error in the log.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "kernel/Path/WayPoint.h"
#include "platform/core/Log.h"
#include "platform/core/SceneSystem.h"
#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"
#include "rules/SpellManager/Signals/IncreaseSpellPointSignal.h"
#include "platform/core/World.h"
#include "tests/workers/WaypointsSceneWorld.h"
#include "workers/worker/WorkerView.h"

namespace WorkersTest {
namespace {

TEST(WaypointsScene, ItsWalkerLoopsOverTheGraphPassingBehindAndInFrontOfTheHouseWhileStarsReachTheSpellBar) {
  // Frames of the engine alone: the scene brings no game around it to attach to.
  auto loaded = LoadWaypointsScene([](Engine::World& world) { return world.FindByName("Walker") != nullptr; });
  ASSERT_NE(loaded, nullptr);
  FrameTest::FrameTestWorld& game = *loaded;
  auto& world = game.engine->GetWorld();
  ASSERT_NE(world.FindByName("Walker"), nullptr);
  auto* view = world.FindByName("Walker")->GetInChildren<Game::Entities::Workers::WorkerView>();
  auto* house = world.FindByName("House");
  ASSERT_NE(view, nullptr);
  ASSERT_NE(house, nullptr);
  using Game::Managers::SpellManager::Signals::IncreaseSpellPointSignal;
  int points = 0;
  auto spellPoints = game.contexts->ApplicationContainer()->Resolve<DI::SignalBus>().Subscribe<IncreaseSpellPointSignal>(
      [&](const IncreaseSpellPointSignal& s) { points += s.Point; });

  std::set<std::string> visited;
  bool behind = false, inFront = false;
  // Two rounds and more: about 25 s of game time.
  for (int frame = 0; frame < 750; ++frame) {
    game.engine->StepFrame();
    const Engine::Vec3 at = view->GetPosition();
    ASSERT_NEAR(at.z, at.y - 100, 1e-3) << "the walker's depth follows its height, frame " << frame;
    const float houseX = house->Position().x;
    if (std::abs(at.x - houseX) < 1) (at.z > house->Position().z ? behind : inFront) = true;
    for (auto* wayPoint : world.FindAll<Game::Managers::PathService::WayPoint>()) {
      const Engine::Vec3 p = wayPoint->GetGameObject().Position();
      if ((p.XY() - at.XY()).Length() < 0.25f && wayPoint->Type == Game::Managers::PathService::EWayPointType::Main)
        visited.insert(wayPoint->GetGameObject().Name());
    }
  }
  EXPECT_TRUE(behind) << "it passes behind the house";
  EXPECT_TRUE(inFront) << "and in front of it";
  EXPECT_EQ(visited, (std::set<std::string>{"FrontLeft", "FrontRight", "ByTheBush", "BackRight", "BackLeft"}));
  // One star a point every 3 s from the first second on, each a second from its spot to the bar.
  EXPECT_GE(points, 7);
  EXPECT_LE(points, 9);
  for (const auto& entry : game.Log->Entries())
    EXPECT_NE(entry.Level, Engine::LogLevel::Error) << entry.Text;
}

}  // namespace
}  // namespace WorkersTest
