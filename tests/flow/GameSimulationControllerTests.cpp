// The level auto-play's step over a real level: the bare test level with shipped object templates
// placed on it, the shipped worker house, and the simulated pointer whose taps reach the objects as
// the game's own input signals.
#include <gtest/gtest.h>

#include <stdexcept>

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

#include "flow/Tests/Utils/GameSimulationController.h"
#include "frame/Cameras/CameraManager.h"
#include "frame/DevModeManager/Signals/DevModeCommandSignal.h"
#include "frame/Input/Signals/InputDownSignal.h"
#include "frame/Input/TestInputManager.h"
#include "kernel/Async/AsyncManager.h"
#include "kernel/WindowManager/IFailWindow.h"
#include "rules/TimeManager/Signals/IncreaseLevelTimeSignal.h"
#include "rules/TimeManager/TimeManager.h"
#include "states/BaseState/BaseState.h"
#include "states/RestoreableState/RestoreableState.h"
#include "tests/objects/RealInputLevelScene.h"
#include "windows/FailWindow/FailWindow.h"

namespace {

using Game::Entities::Enums::EResourceType;
using Game::Entities::Interactable::StateController;
using Game::Managers::GameManager::GameState;
using Game::Tests::Utils::GameSimulationController;
using Game::Tests::Utils::TestInputManager;

// The controller is built on *pointer, so pointer is declared first: members are destroyed in
// reverse order, and the controller goes before the pointer it was given.
struct GameSimulationControllerTest : ObjectsSceneTest::RealInputLevelScene {
  std::unique_ptr<TestInputManager> pointer;
  std::unique_ptr<GameSimulationController> controller;

  void SetUp() override {
    // The base set-up has to come first, because everything below reaches into world.Game.
    RealInputLevelScene::SetUp();
    auto& app = *world.Game->contexts->ApplicationContainer();
    // The pointer is given the application's bus, the same one StepAndTap subscribes to, which is
    // how its presses are heard there.
    pointer = std::make_unique<TestInputManager>(
        Runtime(), world.Bus(), world.App<Game::Managers::CameraManager::CameraManager>().GetMainCamera(),
        app.Resolve<Game::Managers::AsyncManager::AsyncManager>());
    pointer->Initialize();
    controller = std::make_unique<GameSimulationController>(*pointer, world.Game->Manager(), world.Bus(),
                                                            world.Game->Windows());
  }
  void TearDown() override {
    // GoogleTest runs TearDown even after a SetUp that failed part-way, when the controller may
    // not have been made yet.
    if (controller) controller->Dispose();
  }
  // The controller's step, then the pointer's input step that delivers its tap: the object the
  // press landed on, or none when the step tapped nothing.
  std::optional<Engine::GameObject*> StepAndTap() {
    // An empty optional means that no press was signalled at all. That differs from an optional
    // holding a null pointer, which is a press whose target is null.
    std::optional<Engine::GameObject*> tapped;
    auto heard = world.Bus().Subscribe<Game::Managers::InputManager::Signals::InputDownSignal>(
        [&](const Game::Managers::InputManager::Signals::InputDownSignal& s) { tapped = s.Target.Get(); });
    // With the two ticks swapped, a tap chosen now would reach the objects only on the next call,
    // and the result would be one step late.
    controller->Tick();
    pointer->Tick();
    return tapped;
  }
  // The shipped bush template whose full look is a restoring source of wood.
  Engine::PrefabData RestoringWoodSource() {
    nlohmann::json bush = TemplateJson("prefabs/objects/Bush.json");
    // A reference into bush, not a copy: the edits below must land in the JSON that is parsed at
    // the end.
    auto& components = bush["root"]["children"][0]["components"];
    auto found = std::find_if(components.begin(), components.end(), [](const nlohmann::json& c) { return c["type"] == "BaseState"; });
    // A throw rather than an ASSERT, since GoogleTest's fatal assertions return without a value
    // and cannot be used in a function that returns one.
    if (found == components.end()) throw std::logic_error("the bush's full look has no BaseState");
    auto& state = *found;
    // Only the type and one field are replaced; whatever other fields the bush's state had are
    // carried over to the restoring one.
    state["type"] = "RestoreableState";
    // A restorable's asset restores over a time (FloatParam0) and yields wood among its stacks.
    state["fields"]["BalanceSettings"] = "restorables.switch";
    return Engine::ParsePrefabData(bush, "prefabs/objects/Bush.json");
  }
  void SetWood(int count) {
    // Takes out all the wood there is, so the final amount does not depend on what the stock held
    // before.
    Stock().Pop({{Wood(), EResourceType::Wood}});
    if (count > 0) Stock().Push({{count, EResourceType::Wood}});
    // A failure here ends only this helper, not the test that called it.
    ASSERT_EQ(Wood(), count);
  }
  // For an object whose current state derives from BaseState; for any other the cast gives null
  // and there is nothing to refer to.
  Game::Entities::Interactable::States::BaseState& CurrentState(StateController& object) {
    return *dynamic_cast<Game::Entities::Interactable::States::BaseState*>(object.GetCurrentState());
  }
};

TEST_F(GameSimulationControllerTest, TheStepTapsTheFirstObjectThatTakesAnOrderInRegistryOrderAndOrdersIt) {
  // The order of the two placements is what the test relies on: the bush placed first is expected
  // to be tapped first.
  auto& first = Place(Template("obstacles.bush"), "WayPoint_Bush_1", {});
  auto& second = Place(Template("obstacles.bush"), "WayPoint_Bush_2", {});
  HomeInWorkerHouse();
  controller->InjectSceneContext(world.Level());

  EXPECT_EQ(StepAndTap(), &first.GetGameObject());
  // The tap alone does not prove an order, so the task is checked as well as the target.
  EXPECT_TRUE(HasTask(first)) << "the tap ordered the bush";
  EXPECT_FALSE(HasTask(second));

  // The first has its task now; the house's second worker is free for the next.
  EXPECT_EQ(StepAndTap(), &second.GetGameObject());
  EXPECT_TRUE(HasTask(second));
}

TEST_F(GameSimulationControllerTest, AnObjectThatTakesNoOrderNowIsPassedOver) {
  // A bush whose work costs what the stock does not hold, then two plain bushes.
  auto& costly = Place(Template("buildings.house3"), "WayPoint_Bush_1", {0.8f, 0, 0});
  // Shares the costly object's way point, which is why that one was placed with an offset of 0.8
  // along x. The costly one also comes first in order, so it would be tapped first if its cost
  // were ignored.
  auto& first = Place(Template("obstacles.bush"), "WayPoint_Bush_1", {});
  auto& second = Place(Template("obstacles.bush"), "WayPoint_Bush_2", {});
  world.StartGameplay();
  controller->InjectSceneContext(world.Level());
  // All three objects are in place but there is no worker house yet, so the step must leave the
  // optional empty.
  EXPECT_EQ(StepAndTap(), std::nullopt) << "no worker could take any";

  PlaceWorkerHouse();
  // Rules out the first bush by a different condition from the costly object, which stays
  // interactable and fails on availability alone.
  CurrentState(first).Interactable = false;
  ASSERT_TRUE(costly.IsInteractable());
  ASSERT_FALSE(costly.IsAvailable()) << "its cost is not in the stock";
  EXPECT_EQ(StepAndTap(), &second.GetGameObject()) << "the costly bush is not available, the first not interactable";
  EXPECT_FALSE(HasTask(costly));
  EXPECT_FALSE(HasTask(first));
  EXPECT_TRUE(HasTask(second));
}

TEST_F(GameSimulationControllerTest, ARestoringSourceWaitsWhileTheStockHoldsMoreThanAHundredOfWhatItGives) {
  // Placed ahead of the plain bush, so a tap on the bush can only mean that the source was held
  // back.
  auto& source = Place(RestoringWoodSource(), "WayPoint_Bush_1", {});
  auto& bush = Place(Template("obstacles.bush"), "WayPoint_Bush_2", {});
  // Confirms that the edited template really produced a restoring state; without it the limit on
  // wood would not be what is tested.
  ASSERT_NE(dynamic_cast<Game::Entities::Interactable::States::RestoreableState*>(source.GetCurrentState()), nullptr);
  HomeInWorkerHouse();
  controller->InjectSceneContext(world.Level());

  SetWood(101);
  EXPECT_EQ(StepAndTap(), &bush.GetGameObject()) << "101 wood: the source waits";
  EXPECT_FALSE(HasTask(source));
  // The boundary itself: 101 is more than 100 and holds the source back, while 100 is not and lets
  // it be tapped.
  SetWood(100);
  EXPECT_EQ(StepAndTap(), &source.GetGameObject()) << "100 wood is not more than a hundred";
  EXPECT_TRUE(HasTask(source));
}

// The controller is never ticked here, so closing the window and buying the time must happen
// without its step.
TEST_F(GameSimulationControllerTest, OnEveryTimeoutTheFailWindowClosesAndTheLevelGetsFifteenSecondsMore) {
  world.StartGameplay();
  controller->InjectSceneContext(world.Level());
  std::vector<float> bought;
  // Heard on the level's own bus, while the loss command below is fired on world.Bus().
  auto heard = world.Level().Resolve<DI::SignalBus>().Subscribe<Game::Managers::TimeManager::Signals::IncreaseLevelTimeSignal>(
      [&](const Game::Managers::TimeManager::Signals::IncreaseLevelTimeSignal& s) { bought.push_back(s.Value); });
  auto& failWindow = world.Game->Windows().GetWindow<Game::UI::Windows::FailWindow::FailWindow>();
  auto& timer = world.InLevel<Game::Managers::TimeManager::TimeManager>();
  using Game::Helpers::DevModeManager::Signals::DevModeCommandSignal;
  // Two rounds show that the reaction is not spent after the first timeout.
  for (int timeout = 1; timeout <= 2; ++timeout) {
    SCOPED_TRACE("timeout " + std::to_string(timeout));
    // The developer's loss leaves the level a second.
    world.Bus().Fire(DevModeCommandSignal{DevModeCommandSignal::ECommand::Lost});
    ASSERT_TRUE(world.Game->RunUntil([&] { return world.State() == GameState::GameOver; }, 200)) << "the level timed out";
    // The count of shows is used because the window is already closed again by the time the game
    // over is seen.
    EXPECT_EQ(failWindow.ShowCount(), timeout) << "the lose flow opened the fail window";
    const auto& opened = world.Game->Windows().OpenedWindows;
    EXPECT_EQ(std::count(opened.begin(), opened.end(), &failWindow), 0) << "and the auto-play closed it";
    // One entry of 15 per round, as the list is never cleared: {15} after the first, {15, 15}
    // after the second.
    EXPECT_EQ(bought, std::vector<float>(timeout, 15.0f));
    ASSERT_TRUE(world.Game->RunUntil([&] { return world.State() == GameState::Gameplay; }, 200)) << "the play goes on";
    // The loss used up the old time, so what is left comes from the 15 seconds bought; a bound of
    // 10 leaves room for the time that runs before this check.
    EXPECT_GT(timer.GetRestTime(), 10) << "with the time bought";
    EXPECT_FALSE(controller->IsSimulationFinished());
  }
}

TEST_F(GameSimulationControllerTest, TheSimulationIsFinishedOnlyOnceTheLevelIsWon) {
  controller->InjectSceneContext(world.Level());
  EXPECT_FALSE(controller->IsSimulationFinished()) << "PreGameplay";
  world.StartGameplay();
  EXPECT_FALSE(controller->IsSimulationFinished()) << "Gameplay";
  using Game::Helpers::DevModeManager::Signals::DevModeCommandSignal;
  world.Bus().Fire(DevModeCommandSignal{DevModeCommandSignal::ECommand::Win});
  // The win command takes effect over later frames, so the state is awaited before the controller
  // is asked.
  ASSERT_TRUE(world.Game->RunUntil([&] { return world.State() == GameState::Victory; }, 200));
  EXPECT_TRUE(controller->IsSimulationFinished());
}

// Without the simulated pointer bound there is nothing to tap with: the steps do nothing.
TEST_F(GameSimulationControllerTest, WithAnotherInputManagerTheStepTapsNothing) {
  auto& bush = Place(Template("obstacles.bush"), "WayPoint_Bush_1", {});
  HomeInWorkerHouse();
  // Built on the application's bound input manager instead of the fixture's pointer.
  GameSimulationController other(world.App<Game::Managers::InputManager::IInputManager>(), world.Game->Manager(),
                                 world.Bus(), world.Game->Windows());
  other.InjectSceneContext(world.Level());
  other.Tick();
  // The fixture's pointer is stepped too, so a tap that reached it by mistake would be delivered
  // and seen below.
  pointer->Tick();
  world.Step(2);
  EXPECT_FALSE(HasTask(bush));
  // TearDown disposes only the fixture's controller, so this one is disposed by hand.
  other.Dispose();
}

}  // namespace
