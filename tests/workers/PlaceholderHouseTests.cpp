// The waypoints demo scene, headless: a worker comes out of the placeholder house, works the bush with
// its animation and carries the food home, beside the walker that loops over the graph.
#include <gtest/gtest.h>

#include <string>

#include "kernel/Interfaces/ResourceStack.h"
#include "frame/Input/Signals/InputOverSignal.h"
#include "frame/Input/Signals/InputPreUpSignal.h"
#include "kernel/Workers/IAIAnimationController.h"
#include "platform/di/SignalBus.h"
#include "platform/core/Log.h"
#include "platform/core/SceneSystem.h"
#include "platform/core/World.h"
#include "platform/di/Container.h"
#include "rules/ResourceManager/ResourceManager.h"
#include "tests/workers/WaypointsSceneWorld.h"
#include "workers/demo/PlaceholderHouse.h"
#include "workers/tasks/WorkerManager.h"
#include "workers/worker/WorkerFacade.h"

namespace WorkersTest {
namespace {

using Game::Entities::Enums::EWorkerState;

TEST(PlaceholderHouse, ItsWorkerWorksTheBushAndCarriesTheFoodHome) {
  auto loaded = LoadWaypointsScene([](Engine::World& world) { return world.FindByName("House") != nullptr; });
  ASSERT_NE(loaded, nullptr);
  FrameTest::FrameTestWorld& game = *loaded;
  auto& world = game.engine->GetWorld();
  ASSERT_NE(world.FindByName("House"), nullptr);
  ASSERT_NE(world.FindByName("House")->Get<Game::Entities::Workers::PlaceholderHouse>(), nullptr);
  game.engine->StepFrame();
  auto facades = world.FindAll<Game::Entities::Workers::WorkerFacade>(true);
  ASSERT_EQ(facades.size(), 1u);
  auto& worker = *facades.front();
  auto& scope = *game.contexts->ApplicationContainer();
  auto& stock = scope.Resolve<Game::Managers::ResourceManager::ResourceManager>();
  const int food = stock.GetResourceCount(Game::Entities::Enums::EResourceType::Food);

  bool registered = false, left = false, worked = false, cameHome = false;
  // About 30 s of game time: an order comes within 4 s, the walk and the work take some 15.
  for (int frame = 0; frame < 900 && !cameHome; ++frame) {
    game.engine->StepFrame();
    for (auto* one : scope.Resolve<Game::Managers::WorkerManager::WorkerManager>().GetAllWorkers())
      registered = registered || one == &worker;
    left = left || worker.GetWorkerState() == EWorkerState::Busy;
    worked = worked || worker.GetAnimationController().GetState() == Game::Entities::Workers::EAIAnimationState::Working;
    cameHome = left && worker.GetWorkerState() == EWorkerState::InBuilding;
  }
  EXPECT_TRUE(registered) << "the worker joins the registry";
  EXPECT_TRUE(left) << "it goes out to the bush";
  EXPECT_TRUE(worked) << "works it with its work animation";
  EXPECT_TRUE(cameHome) << "and comes home";
  EXPECT_EQ(stock.GetResourceCount(Game::Entities::Enums::EResourceType::Food), food + 3);
  for (const auto& entry : game.Log->Entries()) {
    EXPECT_NE(entry.Level, Engine::LogLevel::Error) << entry.Text;
    EXPECT_NE(entry.Level, Engine::LogLevel::Warning) << entry.Text;
  }
}

// The player holds the worker and lets it go over the grass: it flies back to where it was picked up.
TEST(WaypointsScene, ItsWorkerDroppedOnTheGrassFliesBackToWhereItWasPicked) {
  auto loaded = LoadWaypointsScene(
      [](Engine::World& world) { return !world.FindAll<Game::Entities::Workers::WorkerFacade>(true).empty(); });
  ASSERT_NE(loaded, nullptr);
  FrameTest::FrameTestWorld& game = *loaded;
  auto& world = game.engine->GetWorld();
  auto facades = world.FindAll<Game::Entities::Workers::WorkerFacade>(true);
  ASSERT_EQ(facades.size(), 1u);
  auto& worker = *facades.front();
  auto& bus = game.contexts->ApplicationContainer()->Resolve<DI::SignalBus>();
  // Out of its house and standing on the path, before any order comes.
  worker.WorkerExit();
  worker.GetGameObject().SetPosition({0.8f, -0.6f, worker.GetGameObject().Position().z});
  game.engine->StepFrame();
  const Engine::Vec3 picked = worker.GetGameObject().Position();

  bus.Fire(Game::Managers::InputManager::Signals::InputOverSignal{&worker.GetGameObject()});
  EXPECT_EQ(worker.GetWorkerState(), EWorkerState::Busy) << "a hold on the worker starts its drag";
  for (int i = 0; i < 5; ++i) game.engine->StepFrame();
  bus.Fire(Game::Managers::InputManager::Signals::InputPreUpSignal{});
  bool free = false;
  for (int i = 0; i < 120 && !free; ++i) {
    game.engine->StepFrame();
    free = worker.GetWorkerState() == EWorkerState::Free;
  }
  EXPECT_TRUE(free) << "it is free again once it is back";
  EXPECT_LT((worker.GetGameObject().Position().XY() - picked.XY()).Length(), 0.05f);
  for (const auto& entry : game.Log->Entries()) EXPECT_NE(entry.Level, Engine::LogLevel::Error) << entry.Text;
}

}  // namespace
}  // namespace WorkersTest
