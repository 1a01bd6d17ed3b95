// The bare test level 4 loaded through LevelLoading with its real level scope, its real workers and objects made
// from the shipped bush template, each by its own scope. The player's taps are touches at an
// object's point on the screen, through the headless back end, the touch input manager, the
// collider of the object's state and its input proxy.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <memory>
#include <string>

#include "effects/FXOutlineManager/FXOutlineManager.h"
#include "frame/Cameras/CameraManager.h"
#include "frame/Cameras/MainCamera.h"
#include "frame/GameManager/GamePauseManager.h"
#include "frame/Input/InputProxy.h"
#include "frame/Input/Signals/WorkerDragedSignal.h"
#include "frame/Input/Signals/WorkerDropedSignal.h"
#include "kernel/Interactable/IOutlineProvider.h"
#include "kernel/Path/IPathGraph.h"
#include "kernel/Path/WayPoint.h"
#include "objects/Interactable/Signals/ObjectSignals.h"
#include "objects/Interactable/StateController.h"
#include "platform/context/ContextSystem.h"
#include "platform/di/SignalBus.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/ObjectBuilder.h"
#include "platform/core/PackagedData.h"
#include "platform/core/SceneData.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "rules/ResourceManager/ResourceManager.h"
#include "tests/objects/RealInputLevelScene.h"
#include "tests/rules/LevelWorld.h"
#include "workers/tasks/TaskManager.h"
#include "workers/tasks/WorkerManager.h"

namespace ObjectsSceneTest {
namespace {

// The order, its lock and its refund are followed through the wood count and the task of each
// object, with two farms made from one template so that a tap reaching the wrong one would show.
TEST_F(RealInputLevelScene, ATapPushesPastTheLockASecondCancelsWithTheRefundAThirdPushesAndTheNeighbourHearsNone) {
  if (HasFatalFailure()) return;
  const auto paid = Template("buildings.farm");  // five wood
  auto& berries = Place(paid, "WayPoint_Bush_1", {0.1f, -0.6f, 0});
  auto& brambles = Place(paid, "WayPoint_Bush_2", {0.6f, 0.3f, 0});
  HomeInWorkerHouse();
  // Both preconditions are asserted first, so a tap that orders nothing later cannot be put down
  // to play not having begun or to a house without a worker.
  ASSERT_EQ(world.State(), RulesTest::LevelWorld::GameState::Gameplay);
  ASSERT_EQ(world.InLevel<Game::Managers::WorkerManager::WorkerManager>().HasWorkers(
                Game::Entities::Enums::EWorkerType::Worker, 1),
            true)
      << "the house made its workers";
  // Twelve wood covers both orders standing at once, five for each. The count is read after the
  // push, so the checks below hold whatever stock the level began with.
  Stock().Push({{12, EResourceType::Wood}});
  const int wood = Wood();

  Tap(berries.GetGameObject());
  EXPECT_TRUE(HasTask(berries));
  EXPECT_FALSE(HasTask(brambles)) << "the neighbour's shape was not touched";
  EXPECT_EQ(Wood(), wood - 5) << "the order took its cost";

  // The order starts a lock during which a further tap does not cancel it, so the clock is moved
  // one second on before the second tap.
  world.Game->Clock->AddRealTime(1);
  Tap(berries.GetGameObject());
  EXPECT_FALSE(HasTask(berries)) << "past the lock the tap called it off";
  EXPECT_EQ(Wood(), wood) << "with its refund";

  // No clock step comes before this tap: calling an order off leaves no lock that would hold back
  // a new one.
  Tap(berries.GetGameObject());
  EXPECT_TRUE(HasTask(berries)) << "and a third tap orders it again";
  EXPECT_EQ(Wood(), wood - 5);

  // The lock of the berries' fresh order belongs to the berries alone, so the brambles take their
  // order without waiting.
  Tap(brambles.GetGameObject());
  EXPECT_TRUE(HasTask(brambles));
  EXPECT_TRUE(HasTask(berries)) << "a tap on the neighbour reaches the neighbour only";

  // Paused, a tap does nothing.
  world.Game->Clock->AddRealTime(1);
  // The clock step before this has put the berries past their lock, so the pause alone keeps the
  // tap from cancelling. After resuming, the same tap cancels with no further clock step.
  world.Level().Resolve<Game::Managers::GameManager::GamePauseManager>().SetGamePaused(true);
  Tap(berries.GetGameObject());
  EXPECT_TRUE(HasTask(berries));
  world.Level().Resolve<Game::Managers::GameManager::GamePauseManager>().SetGamePaused(false);
  Tap(berries.GetGameObject());
  EXPECT_FALSE(HasTask(berries)) << "resumed, it is heard again";
}

TEST_F(RealInputLevelScene, TheOutlineFollowsTheWayTheStockADragAndTheObjectsOwnTask) {
  if (HasFatalFailure()) return;
  auto& berries = Place(Template("buildings.farm"), "WayPoint_Bush_1", {0.1f, -0.6f, 0});
  HomeInWorkerHouse();
  Stock().Push({{5, EResourceType::Wood}});
  // A frame is run after a stock change before the outline is read. The road and drag checks below
  // read it straight after the call or signal, with no frame between.
  world.Step();
  ASSERT_NE(Outline(berries), nullptr) << "reachable, lit, wanted";
  EXPECT_EQ(Outline(berries)->Type, EOutlineType::Green) << "the stock holds its cost";

  // Popping the current count empties the stock whatever the level began with. Lacking the cost
  // changes the colour and does not take the outline away.
  Stock().Pop({{Wood(), EResourceType::Wood}});
  world.Step();
  ASSERT_NE(Outline(berries), nullptr);
  EXPECT_EQ(Outline(berries)->Type, EOutlineType::Red) << "the stock lacks its cost";

  // A boulder on the road blocks the way to it, and its removal frees it.
  auto& graph = world.InLevel<Game::Managers::PathService::IPathGraph>();
  auto& road = *Object("WayPoint_Road_1").Get<Game::Managers::PathService::WayPoint>();
  // The boulder is a bare object with no components; attaching it to the road's way point is
  // enough to close the way. The last argument attaches when true and detaches when false.
  auto& boulder = Runtime().GetWorld().Create("Boulder", &Object("Level"));
  graph.ToggleSceneObjectAttachment(road, boulder, true);
  EXPECT_EQ(Outline(berries), nullptr) << "no way to it";
  graph.ToggleSceneObjectAttachment(road, boulder, false);
  EXPECT_NE(Outline(berries), nullptr) << "the way is free again";

  // Any drag hides it until the drop.
  auto& bus = world.InLevel<DI::SignalBus>();
  // The drag is played by its signals alone, fired on the level's bus with no worker moved. The
  // stock is still empty here, so these checks ask whether an outline is there and not which
  // colour it has.
  bus.Fire(Game::Managers::InputManager::Signals::WorkerDragedSignal{});
  EXPECT_EQ(Outline(berries), nullptr);
  bus.Fire(Game::Managers::InputManager::Signals::WorkerDropedSignal{});
  EXPECT_NE(Outline(berries), nullptr);

  // Its own order hides it while it lasts.
  Stock().Push({{5, EResourceType::Wood}});
  // The five wood just pushed pay for this order, so the outline goes because of the task and not
  // for want of a way or light.
  Tap(berries.GetGameObject());
  ASSERT_TRUE(HasTask(berries));
  EXPECT_EQ(Outline(berries), nullptr);
  // As above, the second tap has to come after the lock to cancel, and the outline returns with
  // the task gone.
  world.Game->Clock->AddRealTime(1);
  Tap(berries.GetGameObject());
  ASSERT_FALSE(HasTask(berries));
  EXPECT_NE(Outline(berries), nullptr);
}

TEST_F(RealInputLevelScene, TwoObjectsOfOneTemplateHearOnlyTheirOwnSignalsAndBothTheWayChanges) {
  if (HasFatalFailure()) return;
  const auto bush = Template("obstacles.bush");
  auto& a = Place(bush, "WayPoint_Bush_1", {0.1f, -0.6f, 0});
  auto& b = Place(bush, "WayPoint_Bush_2", {0.6f, 0.3f, 0});
  HomeInWorkerHouse();
  // Each object's container gives its own signal bus. The addresses are compared first because
  // every check of separate hearing below rests on their being two buses.
  auto& busA = world.Game->contexts->ContainerFor(a.GetGameObject())->Resolve<DI::SignalBus>();
  auto& busB = world.Game->contexts->ContainerFor(b.GetGameObject())->Resolve<DI::SignalBus>();
  ASSERT_NE(&busA, &busB);
  // Both outlines must be present at the start, or a null one later would prove nothing.
  ASSERT_NE(Outline(a), nullptr);
  ASSERT_NE(Outline(b), nullptr);
  // A's light goes out on A's own bus: only A's outline goes.
  busA.Fire(Game::Entities::Interactable::Signals::LightChangeSignal{false});
  EXPECT_EQ(Outline(a), nullptr) << "dark";
  int heardByB = 0;
  // The counter listens on B's bus while the signal is fired on A's, so any leak between the two
  // scopes would raise it above zero.
  auto sub = busB.Subscribe<Game::Entities::Interactable::Signals::StateChangedSignal>([&] { ++heardByB; });
  busA.Fire(Game::Entities::Interactable::Signals::StateChangedSignal{});
  EXPECT_EQ(heardByB, 0);
  EXPECT_NE(Outline(b), nullptr);
  // The level's way change reaches both.
  auto& graph = world.InLevel<Game::Managers::PathService::IPathGraph>();
  auto& road = *Object("WayPoint_Road_1").Get<Game::Managers::PathService::WayPoint>();
  auto& boulder = Runtime().GetWorld().Create("Boulder", &Object("Level"));
  // One attachment on the shared road takes the outline from B and leaves A without one, A being
  // dark already.
  graph.ToggleSceneObjectAttachment(road, boulder, true);
  EXPECT_EQ(Outline(a), nullptr);
  EXPECT_EQ(Outline(b), nullptr);
  graph.ToggleSceneObjectAttachment(road, boulder, false);
  EXPECT_EQ(Outline(a), nullptr) << "still dark";
  EXPECT_NE(Outline(b), nullptr);
  // Way and light are separate conditions and an outline needs both. The way was freed while A was
  // dark, so the light is the last thing missing and its return is enough.
  busA.Fire(Game::Entities::Interactable::Signals::LightChangeSignal{true});
  EXPECT_NE(Outline(a), nullptr);
}

}  // namespace
}  // namespace ObjectsSceneTest
