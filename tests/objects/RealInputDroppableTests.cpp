// Level 5 played through the real touch input: the player's finger picks a worker up, carries it
// over the level and lets it go on the mill and on a flower bed's drop spot. While it hangs on the
// finger the need-water hint stands over both spots and the spots show their outlines; the mill
// takes the worker in, is built, then produces with the workers inside; the spot's worker makes
// its flower bed grow.
#include <gtest/gtest.h>

#include <stdexcept>

#include "frame/Input/IInputManager.h"
#include "frame/Input/TouchInputManager.h"
#include "hud/UIHint/UIHintManager.h"
#include "kernel/Interactable/ISelectStateProvider.h"
#include "kernel/Workers/IWorker.h"
#include "objects/Droppable/DroppableStateController.h"
#include "objects/Select/SelectStateController.h"
#include "states/HiddenDroppableProviderState/HiddenDroppableProviderState.h"
#include "platform/core/Input.h"
#include "tests/objects/RealInputLevelScene.h"
#include "workers/tasks/WorkerManager.h"

namespace ObjectsSceneTest {
namespace {

using Game::Entities::Interactable::DroppableStateController;
using Game::Entities::Interactable::SelectStateController;
using Game::Entities::Interactable::States::HiddenDroppableProviderState;
using Game::Entities::Workers::IWorker;
using Game::UI::UIHintType;

struct RealInputDroppable : RealInputLevelScene {
  void SetUp() override {
    world.EnterGameplay(5);
    if (HasFatalFailure()) return;
    auto& touches = world.App<Game::Managers::InputManager::TouchInputManager>();
    world.Game->App().Rebind<Game::Managers::InputManager::IInputManager>().FromInstance(touches);
    world.Step(60);  // the workers come out of their house
  }
  bool HasFreeWorker() {
    for (IWorker* worker : world.InLevel<Game::Managers::WorkerManager::WorkerManager>().GetAllWorkers())
      if (!worker->GetCurrentTask() && !worker->IsWorkerInBuilding()) return true;
    return false;
  }
  // A worker outside with nothing to do, once there is one.
  IWorker& FreeWorker() {
    world.Game->RunUntil([&] { return HasFreeWorker(); }, 600);
    for (IWorker* worker : world.InLevel<Game::Managers::WorkerManager::WorkerManager>().GetAllWorkers())
      if (!worker->GetCurrentTask() && !worker->IsWorkerInBuilding()) return *worker;
    throw std::logic_error("no free worker outside");
  }
  // Picks the worker up, carries it to `to` and holds it there; `Release` lets it go.
  Engine::Vec2 PickUpAndCarry(IWorker& worker, Engine::Vec3 to) {
    const Engine::Vec2 press = ScreenPoint(worker.GetSceneObject().Position());
    Touch(Engine::TouchPhase::Began, press);
    Hold(press, 12);  // past half a second: the worker is picked up
    const Engine::Vec2 there = ScreenPoint(to);
    for (int i = 1; i <= 10; ++i) Touch(Engine::TouchPhase::Moved, press + (there - press) * (i / 10.0f));
    Hold(there, 4);
    return there;
  }
  void Release(Engine::Vec2 at) {
    Touch(Engine::TouchPhase::Ended, at);
    world.Step(2);
  }
  Game::UI::UIHintManager& Hints() { return world.InLevel<Game::UI::UIHintManager>(); }
  template <typename T = StateController>
  T& Facade(const std::string& name) {
    auto* facade = Object(name).Get<T>();
    if (!facade) throw std::logic_error(name + " has no facade of that kind");
    return *facade;
  }
  template <typename F>
  bool Within(double seconds, F&& done) {
    return world.Game->RunUntil(done, static_cast<int>(seconds / 0.05));
  }
};

TEST_F(RealInputDroppable, WorkersDraggedOntoTheMillBuildItAndWorkInsideAndOneOnASpotGrowsItsFlowerBed) {
  if (HasFatalFailure()) return;
  auto& mill = Facade<DroppableStateController>("Mill");
  auto& spot = Facade<DroppableStateController>("DropSpot_1");
  auto& other = Facade<DroppableStateController>("DropSpot_2");
  auto& flowers = Facade<SelectStateController>("FlowerBed_1");
  auto& source = static_cast<Game::Entities::Interactable::Interfaces::ISelectStateProvider&>(flowers);
  ASSERT_EQ(mill.GetCurrentStateIndex(), 0) << "the mill is still to be built";
  ASSERT_EQ(Object("DropSpot_1").GetInChildren<HiddenDroppableProviderState>(true)->SelectSource(), &source)
      << "the spot found its flower bed when the play began";
  EXPECT_EQ(Object("DropSpot_2").GetInChildren<HiddenDroppableProviderState>(true)->SelectSource(),
            &static_cast<Game::Entities::Interactable::Interfaces::ISelectStateProvider&>(Facade<SelectStateController>("FlowerBed_2")));
  EXPECT_EQ(Outline(spot), nullptr) << "a hidden spot shows no outline while nothing is dragged";

  // Carried over the level, the worker brings the need-water hint over both spots, and both are
  // outlined green: they have room and cost nothing.
  IWorker& builder = FreeWorker();
  Engine::Vec2 at = PickUpAndCarry(builder, mill.GetGameObject().Position());
  EXPECT_EQ(Hints().Count(UIHintType::NeedWater), 2);
  ASSERT_NE(Outline(spot), nullptr);
  EXPECT_EQ(Outline(spot)->Type, EOutlineType::Green);
  ASSERT_NE(Outline(other), nullptr);
  EXPECT_EQ(Outline(mill), nullptr) << "the mill's outline waits for the drag to end";
  Release(at);
  EXPECT_EQ(Hints().Count(UIHintType::NeedWater), 0) << "let go: the hints are taken back";
  EXPECT_EQ(Outline(spot), nullptr);
  ASSERT_NE(builder.GetCurrentTask(), nullptr) << "the drop on the mill is an order for that worker";
  ASSERT_TRUE(Within(30, [&] { return mill.GetCurrentStateIndex() == 1; })) << "the dropped worker never built the mill";

  // The built mill takes the next worker in: it hides, and a food comes every 4 s it is inside.
  IWorker& miller = FreeWorker();
  at = PickUpAndCarry(miller, mill.GetGameObject().Position());
  Release(at);
  ASSERT_TRUE(Within(30, [&] { return mill.GetCurrentWorkerCount() == 1; })) << "the worker never went in";
  world.Step(2);
  const int food = Stock().GetResourceCount(EResourceType::Food);
  ASSERT_TRUE(Within(5, [&] { return Stock().GetResourceCount(EResourceType::Food) == food + 1; }));

  // A worker let go on the spot flies there and works it; its flower bed is blocked meanwhile and
  // grows a state once the work is done.
  IWorker& gardener = FreeWorker();
  at = PickUpAndCarry(gardener, spot.GetGameObject().Position());
  Release(at);
  ASSERT_NE(gardener.GetCurrentTask(), nullptr) << "the drop on the spot is an order for that worker";
  ASSERT_TRUE(Within(5, [&] { return source.IsBlocked(); })) << "the drop never reached the spot";
  EXPECT_FALSE(spot.IsDroppableState()) << "a blocked flower bed takes no further drop";
  ASSERT_TRUE(Within(20, [&] { return flowers.GetCurrentStateIndex() == 1; })) << "the flower bed never grew";
  EXPECT_TRUE(spot.IsDroppableState()) << "one more drop will grow it again";

  // The mill's bar control takes the last worker in out: the miller comes out at an exit place.
  IWorker* out = mill.GetWorker();
  ASSERT_EQ(out, &miller);
  out->CancelTask();
  world.Step(2);
  EXPECT_EQ(mill.GetCurrentWorkerCount(), 0);
}

}  // namespace
}  // namespace ObjectsSceneTest
