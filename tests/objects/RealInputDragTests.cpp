// The bare level with a pit that takes dropped workers (the kinds scene's), so its workers can be
// picked up: the player's finger holds the worker, drags it across the level and lets it go. While
// the worker hangs on the finger no object shows its outline; once it is let go they come back. A
// tap of another finger meanwhile ends the drag and goes on as a tap. A worker let go on the pit
// fills it in.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <stdexcept>

#include "frame/Input/IInputManager.h"
#include "frame/Input/Signals/WorkerDropedSignal.h"
#include "frame/Input/TouchInputManager.h"
#include "kernel/Workers/IWorker.h"
#include "objects/Droppable/DroppableStateController.h"
#include "platform/core/Input.h"
#include "platform/di/SignalBus.h"
#include "tests/objects/RealInputLevelScene.h"
#include "workers/tasks/WorkerManager.h"

namespace ObjectsSceneTest {
namespace {

struct RealInputDrag : RealInputLevelScene {
  void SetUp() override {
    RealInputLevelScene::SetUp();
    if (HasFatalFailure()) return;
    // A dragged worker follows the finger that the touch input manager reads; the test world's
    // stand-in pointer, which tests press by hand, gives way to it.
    auto& touches = world.App<Game::Managers::InputManager::TouchInputManager>();
    world.Game->App().Rebind<Game::Managers::InputManager::IInputManager>().FromInstance(touches);
  }
  // The kinds scene's pit, which takes dropped workers, by `wayPoint`.
  Engine::GameObject& PlacePit(const std::string& wayPoint) {
    const nlohmann::json kinds = TemplateJson("scenes/kinds.json");
    for (auto pit : kinds["objects"]) {
      if (pit.value("name", "") != "Pit") continue;
      pit.erase("position");
      return Spawn(Engine::ParsePrefabData({{"root", pit}}, "scenes/kinds.json"), Object(wayPoint).Position());
    }
    throw std::logic_error("the kinds scene has no pit");
  }
  Engine::GameObject& Worker() {
    const auto workers = world.InLevel<Game::Managers::WorkerManager::WorkerManager>().GetAllWorkers();
    if (workers.empty()) throw std::logic_error("the level has no worker");
    return workers.front()->GetSceneObject();
  }
};

// Any dragged worker hides every outline.
struct RealInputOutlineHandler : RealInputDrag {};
// A tap while a worker is dragged ends the drag first.
struct RealInputInputHandler : RealInputDrag {};
// The pit's open stage takes a dropped worker, who fills it in.
struct RealInputResourceIncreamentProviderState : RealInputDrag {};

TEST_F(RealInputOutlineHandler, WhileTheFingerDragsAWorkerNoOutlineShowsAndAfterTheDropTheyComeBack) {
  if (HasFatalFailure()) return;
  auto& berries = Place(Template("buildings.farm"), "WayPoint_Bush_1", {0.1f, -0.6f, 0});
  PlacePit("WayPoint_Bush_2");  // it holds its waypoint: off the way to the berries
  HomeInWorkerHouse();
  Stock().Push({{5, EResourceType::Wood}});
  world.Step(40);  // the worker comes out of its house
  ASSERT_NE(Outline(berries), nullptr);
  EXPECT_EQ(Outline(berries)->Type, EOutlineType::Green);

  Engine::GameObject& worker = Worker();
  const Engine::Vec3 from = worker.Position();
  const Engine::Vec2 press = ScreenPoint(from);
  Touch(Engine::TouchPhase::Began, press);
  Hold(press, 12);  // past half a second: the worker is picked up
  EXPECT_EQ(Outline(berries), nullptr) << "a worker hangs on the finger";

  // The finger moves across the level; the worker follows it.
  const Engine::Vec3 there = from + Engine::Vec3{1.5f, 0.5f, 0};
  const Engine::Vec2 to = ScreenPoint(there);
  for (int i = 1; i <= 10; ++i) Touch(Engine::TouchPhase::Moved, press + (to - press) * (i / 10.0f));
  Hold(to, 10);
  EXPECT_NEAR(worker.Position().x, there.x, 0.1f) << "dragged along under the finger";
  EXPECT_NEAR(worker.Position().y, there.y, 0.1f);
  EXPECT_EQ(Outline(berries), nullptr) << "still hidden while dragged";

  Touch(Engine::TouchPhase::Ended, to);
  world.Step(2);
  ASSERT_NE(Outline(berries), nullptr) << "let go: the outlines are back";
  EXPECT_EQ(Outline(berries)->Type, EOutlineType::Green);

  // Let go over empty ground, the worker flies back and is free again; a tap orders work as
  // before the drag.
  auto& workers = world.InLevel<Game::Managers::WorkerManager::WorkerManager>();
  ASSERT_TRUE(world.Game->RunUntil(
      [&] { return workers.HasFreeWorkers(Game::Entities::Enums::EWorkerType::Worker, 1); }, 400));
  EXPECT_NEAR(worker.Position().x, from.x, 0.01f);
  EXPECT_NEAR(worker.Position().y, from.y, 0.01f);
  Tap(berries.GetGameObject());
  EXPECT_TRUE(HasTask(berries));
  EXPECT_EQ(Outline(berries), nullptr);
}

TEST_F(RealInputInputHandler, ATapOfASecondFingerWhileAWorkerHangsOnTheFirstEndsTheDragAndOrdersTheWork) {
  if (HasFatalFailure()) return;
  auto& berries = Place(Template("buildings.farm"), "WayPoint_Bush_1", {0.1f, -0.6f, 0});
  PlacePit("WayPoint_Bush_2");
  HomeInWorkerHouse();
  Stock().Push({{5, EResourceType::Wood}});
  world.Step(40);
  int drops = 0;
  auto dropped = world.InLevel<DI::SignalBus>().Subscribe<Game::Managers::InputManager::Signals::WorkerDropedSignal>(
      [&] { ++drops; });

  const Engine::Vec2 held = ScreenPoint(Worker().Position());
  Touch(Engine::TouchPhase::Began, held);
  Hold(held, 12);
  ASSERT_EQ(Outline(berries), nullptr) << "picked up";
  ASSERT_EQ(drops, 0);

  // The first finger rests on the worker while the second taps the berries.
  const Engine::Vec2 at = ScreenPoint(berries.GetGameObject().Position());
  for (Engine::TouchPhase phase : {Engine::TouchPhase::Began, Engine::TouchPhase::Ended}) {
    auto& touches = world.Game->Backend->Next().Touches;
    touches.push_back({0, Engine::TouchPhase::Stationary, held, {}});
    touches.push_back({1, phase, at, {}});
    world.Step();
  }
  EXPECT_GE(drops, 1) << "the drag is over";
  EXPECT_TRUE(HasTask(berries)) << "and the tap ordered the work";
  EXPECT_EQ(Wood(), 0);
  world.Step(5);
  EXPECT_EQ(Outline(berries), nullptr) << "its own order hides it now";
}

TEST_F(RealInputResourceIncreamentProviderState, AWorkerLetGoOnThePitWalksThereAndFillsItIn) {
  if (HasFatalFailure()) return;
  auto& pit = *PlacePit("WayPoint_Bush_2").Get<Game::Entities::Interactable::DroppableStateController>();
  HomeInWorkerHouse();
  world.Step(40);
  ASSERT_TRUE(pit.IsDroppableState()) << "the open pit takes a dropped worker";

  Engine::GameObject& worker = Worker();
  const Engine::Vec2 press = ScreenPoint(worker.Position());
  Touch(Engine::TouchPhase::Began, press);
  Hold(press, 12);
  const Engine::Vec2 to = ScreenPoint(pit.GetGameObject().Position());
  for (int i = 1; i <= 10; ++i) Touch(Engine::TouchPhase::Moved, press + (to - press) * (i / 10.0f));
  Hold(to, 4);
  Touch(Engine::TouchPhase::Ended, to);
  world.Step(2);
  const auto workers = world.InLevel<Game::Managers::WorkerManager::WorkerManager>().GetAllWorkers();
  ASSERT_NE(workers.front()->GetCurrentTask(), nullptr) << "the drop is an order on the pit";
  ASSERT_TRUE(world.Game->RunUntil([&] { return pit.GetCurrentStateIndex() == 1; }, 400)) << "the pit was never filled";
  EXPECT_FALSE(pit.IsDroppableState()) << "a filled pit takes no more workers";
}

}  // namespace
}  // namespace ObjectsSceneTest
