// Level 3 loaded through LevelLoading with its real level scope: taps on objects composed from the
// scene and its templates reach each object's own input handler.
#include <gtest/gtest.h>

#include <string>

#include "frame/Input/Signals/InputDownSignal.h"
#include "kernel/Path/Signals/PathChangedSignal.h"
#include "objects/InputHandler/InputHandler.h"
#include "objects/Interactable/StateController.h"
#include "objects/ResourceTap/ResourceTap.h"
#include "rules/BuildingManager/BuildingManager.h"
#include "rules/ResourceManager/ResourceManager.h"
#include "states/ResourceTapProviderState/ResourceTapProviderState.h"
#include "tests/objects/ObjectsLevelSceneWorker.h"
#include "tests/rules/LevelWorld.h"
#include "tests/workers/TaskWorld.h"
#include "workers/tasks/TaskManager.h"
#include "workers/tasks/WorkerManager.h"

namespace ObjectsSceneTest {
namespace {

using Game::Entities::Enums::EResourceType;
using Game::Managers::InputManager::Signals::InputDownSignal;

// The two halves share one world and run in order: the spot must have thrown something out before
// it can be tapped, and the level gets a home and a worker before the bush is tapped. The outcome
// is read from the rules side, as a wood count and as the task manager's answer, not from the
// input handler.
TEST(InputHandler, InLevelThreeATapPicksUpAThrownCollectableAndOrdersWorkOnTheBushAndASecondCallsItOff) {
  RulesTest::LevelWorldOptions options;
  options.FrameDelta = 0.05;
  RulesTest::LevelWorld world{options};
  RegisterTestWorker(*world.Game->engine, world.Game->installers);
  world.EnterGameplay(3);
  // A fatal assertion inside EnterGameplay only returns from that function, so the test has to
  // stop itself before it uses a level that did not load.
  if (testing::Test::HasFatalFailure()) return;
  auto& engine = *world.Game->engine;
  auto& bus = world.InLevel<DI::SignalBus>();
  auto tap = [&](Engine::GameObject& target) { bus.Fire(InputDownSignal{Engine::Handle<Engine::GameObject>(&target)}); };
  auto& stock = world.InLevel<Game::Managers::ResourceManager::ResourceManager>();

  auto* spotObject = engine.GetWorld().FindByName("TapSpot");
  ASSERT_NE(spotObject, nullptr);
  auto& spot = *spotObject->GetInChildren<Game::Entities::Interactable::States::ResourceTapProviderState>();
  world.Step(20);
  auto thrown = spot.ThrownOutObject();
  ASSERT_TRUE(thrown.IsAlive());
  ASSERT_NE(thrown->Get<Game::Entities::Interactable::InputHandler>(), nullptr) << "its template's installer added it";
  // Read before the tap, so the check holds whatever amount the level starts with. No step runs
  // between the tap and the check, so the wood has to be counted while the signal is being fired.
  const int wood = stock.GetResourceCount(EResourceType::Wood);
  tap(*thrown.Get());
  EXPECT_EQ(stock.GetResourceCount(EResourceType::Wood), wood + 1);
  EXPECT_FALSE(thrown->Get<Game::Entities::Interactable::ResourceTap>()->IsAlive());

  // The bush: a worker and its home, as the worker buildings will give them.
  auto& house = *engine.GetWorld().FindByName("House");
  auto& home = house.Add<TasksTest::TestHome>(Game::Entities::Enums::EWorkerType::Worker);
  world.InLevel<Game::Managers::BuildingManager::BuildingManager>().RegisterBuilding(home);
  bus.Fire(Game::Managers::PathService::Signals::PathChangedSignal{});
  auto& worker = MakeWorker(engine, engine.GetWorld().FindByName("WayPoint_House")->Position(), &house);
  world.InLevel<Game::Managers::WorkerManager::WorkerManager>().RegisterWorker(worker);
  auto& tasks = world.InLevel<Game::Managers::TaskManager::TaskManager>();
  auto& bush = *engine.GetWorld().FindByName("Bush");
  auto& facade = *bush.Get<Game::Entities::Interactable::StateController>();
  tap(bush);
  // CheckTaskNotDuplicated answers false while the bush already has a task, so false here means
  // work is ordered and true further down means the task is gone.
  EXPECT_FALSE(tasks.CheckTaskNotDuplicated(facade)) << "the tap ordered work";
  // A task that is too young is not called off by a tap, so real time has to pass before the
  // second one.
  world.Game->Clock->AddRealTime(1);
  world.Step();
  tap(bush);
  world.Step();
  EXPECT_TRUE(tasks.CheckTaskNotDuplicated(facade)) << "the second tap called it off";
}

}  // namespace
}  // namespace ObjectsSceneTest
