// Level 4 with a pit that takes dropped workers (the kinds scene's), so its workers can be picked
// up: the player's finger holds the worker, drags it across the level and lets it go. While the
// worker hangs on the finger no object shows its outline; once it is let go they come back. A tap
// of another finger meanwhile ends the drag and goes on as a tap.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <stdexcept>

#include "kernel/Workers/IWorker.h"
#include "frame/Input/Signals/WorkerDropedSignal.h"
#include "platform/core/Input.h"
#include "platform/di/SignalBus.h"
#include "tests/objects/RealInputLevelScene.h"
#include "workers/tasks/WorkerManager.h"

namespace ObjectsSceneTest {
namespace {

struct RealInputDrag : RealInputLevelScene {
  // The kinds scene's pit, which takes dropped workers, by `wayPoint`.
  void PlacePit(const std::string& wayPoint) {
    const nlohmann::json kinds = TemplateJson("scenes/kinds.json");
    for (auto pit : kinds["objects"]) {
      if (pit.value("name", "") != "Pit") continue;
      pit.erase("position");
      Spawn(Engine::ParsePrefabData({{"root", pit}}, "scenes/kinds.json"), Object(wayPoint).Position());
      return;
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
  world.Step(12);  // held past half a second: the worker is picked up
  EXPECT_EQ(Outline(berries), nullptr) << "a worker hangs on the finger";

  // The finger moves across the level; the worker follows it.
  const Engine::Vec2 to = ScreenPoint(from + Engine::Vec3{1.5f, 0.5f, 0});
  for (int i = 1; i <= 10; ++i) Touch(Engine::TouchPhase::Moved, press + (to - press) * (i / 10.0f));
  world.Step(10);
  EXPECT_GT(worker.Position().x, from.x + 1.0f) << "dragged along";
  EXPECT_EQ(Outline(berries), nullptr) << "still hidden while dragged";

  Touch(Engine::TouchPhase::Ended, to);
  world.Step(2);
  ASSERT_NE(Outline(berries), nullptr) << "let go: the outlines are back";
  EXPECT_EQ(Outline(berries)->Type, EOutlineType::Green);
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

  Touch(Engine::TouchPhase::Began, ScreenPoint(Worker().Position()));
  world.Step(12);
  ASSERT_EQ(Outline(berries), nullptr) << "picked up";
  ASSERT_EQ(drops, 0);

  const Engine::Vec2 at = ScreenPoint(berries.GetGameObject().Position());
  world.Game->Backend->Next().Touches.push_back({1, Engine::TouchPhase::Began, at, {}});
  world.Step();
  world.Game->Backend->Next().Touches.push_back({1, Engine::TouchPhase::Ended, at, {}});
  world.Step();
  EXPECT_GE(drops, 1) << "the drag is over";
  EXPECT_TRUE(HasTask(berries)) << "and the tap ordered the work";
  EXPECT_EQ(Wood(), 0);
  world.Step(5);
  EXPECT_EQ(Outline(berries), nullptr) << "its own order hides it now";
}

}  // namespace
}  // namespace ObjectsSceneTest
