// Level 3 loaded through LevelLoading with its real level scope: a bush (a plain state giving
// food), a farm (a timed producer) and a tap spot, each composed by its own scope from the scene.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "kernel/BoosterManager/BoosterType.h"
#include "kernel/BoosterManager/IBoosterProvider.h"
#include "kernel/GoalManager/IGoal.h"
#include "kernel/Interactable/IInteractableManager.h"
#include "kernel/Interactable/IPlayerNotifyController.h"
#include "kernel/Path/Signals/PathChangedSignal.h"
#include "kernel/Tasks/ETaskFailedReason.h"
#include "kernel/Tasks/Signals/TaskCreationFailedNotEnoughFreeWorkersSignal.h"
#include "kernel/Tasks/Signals/TaskCreationFailedNotEnoughResourcesSignal.h"
#include "kernel/Tasks/Signals/TaskCreationFailedNotEnoughWorkersSignal.h"
#include "kernel/Tasks/Signals/TaskCreationFailedPathBlockedSignal.h"
#include "objects/Interactable/StateController.h"
#include "objects/ResourceTap/ResourceTap.h"
#include "platform/fsm/Fsm.h"
#include "rules/BuildingManager/BuildingManager.h"
#include "rules/GoalManager/GoalManager.h"
#include "rules/ResourceManager/ResourceManager.h"
#include "states/ResourceTapProviderState/ResourceTapProviderState.h"
#include "tests/objects/ObjectsLevelSceneWorker.h"
#include "tests/rules/LevelWorld.h"
#include "tests/workers/TaskWorld.h"
#include "workers/InteractableManager/Signals/FrozenStateChangedSignal.h"
#include "workers/tasks/TaskManager.h"
#include "workers/tasks/WorkerManager.h"

namespace ObjectsSceneTest {
namespace {

using Game::Entities::Enums::EResourceType;
using Game::Entities::Interactable::ResourceTap;
using Game::Entities::Interactable::StateController;
using Game::Managers::BoosterManager::BoosterType;
using Game::Managers::TaskManager::ETaskFailedReason;

// Checks that level objects, the stock, the goals and the task manager work together once the
// level is loaded. The fixture registers a test worker's types, enters the level and gives short
// ways to read the stock and step time in frames of this length. Tests act from outside, by firing
// signals on the level's bus, applying boosters, finishing a collectable or ordering work, and
// then read the stock or the object's state machine.
constexpr double Delta = 0.05;

RulesTest::LevelWorldOptions Options() {
  RulesTest::LevelWorldOptions options;
  options.FrameDelta = Delta;
  return options;
}

// The world is declared before the subscriptions, and members are destroyed in reverse order, so
// the subscriptions go while the world that owns the bus still exists.
struct ObjectsLevelScene : ::testing::Test {
  RulesTest::LevelWorld world{Options()};
  std::vector<DI::Subscription> subscriptions;

  // The worker's component and installer must be registered before the level is entered. The call
  // also points the worker's static Time at this test's engine, which has to happen again for each
  // new fixture.
  void SetUp() override {
    RegisterTestWorker(*world.Game->engine, world.Game->installers);
    world.EnterGameplay(3);
  }
  Engine::GameObject& Object(const std::string& name) {
    auto* object = world.Game->engine->GetWorld().FindByName(name);
    if (!object) throw std::logic_error("level 3 has no " + name);
    return *object;
  }
  StateController& Facade(const std::string& name) { return *Object(name).Get<StateController>(); }
  int Food() { return world.InLevel<Game::Managers::ResourceManager::ResourceManager>().GetResourceCount(EResourceType::Food); }
  int Wood() { return world.InLevel<Game::Managers::ResourceManager::ResourceManager>().GetResourceCount(EResourceType::Wood); }
  void Seconds(double seconds) { world.Step(static_cast<int>(std::lround(seconds / Delta))); }
  // Relies on the food goal being the first in the level's list. Its count is what remains to be
  // gathered, so it falls as the stock grows.
  Game::Managers::GoalManager::IGoal& FoodGoal() {
    return *world.InLevel<Game::Managers::GoalManager::GoalManager>().GetAllGoals().at(0);
  }
  // The booster's way to the level's objects: every one the registry lists that takes boosters.
  void Boost(float rate) {
    // The registry lists targets of several kinds; those that do not implement IBoosterProvider
    // give a null cast and are passed over.
    const auto targets = world.InLevel<Game::Managers::InteractableManager::IInteractableManager>().GetInteractableTargets();
    for (auto* target : targets)
      if (auto* provider = dynamic_cast<Game::Managers::BoosterManager::IBoosterProvider*>(target))
        provider->AppliedBooster(BoosterType::Acceleration, {rate});
  }
};

TEST_F(ObjectsLevelScene, TheFarmYieldsIntoTheStockSlowedByFrostAndSpedByTheBoosterAndTheCountGoalFollows) {
  if (HasFatalFailure()) return;
  ASSERT_EQ(Food(), 2) << "the farm's yield on entry";
  EXPECT_EQ(FoodGoal().GetCurrentCount(), 12 - 2) << "what is still to gather";
  // The stock goes from 2 to 4 just after ten seconds, so one cycle takes about 10 seconds and
  // gives 2 food.
  Seconds(10.1);
  EXPECT_EQ(Food(), 4);

  auto& bus = world.InLevel<DI::SignalBus>();
  // The frost signal names the waypoint, not the farm, so the farm has to recognise the point it
  // stands at.
  auto* farmPoint = Object("WayPoint_Farm").Get<Game::Managers::PathService::WayPoint>();
  bus.Fire(Game::Entities::Interactable::Signals::FrozenStateChangedSignal{farmPoint, true});
  Seconds(25);
  EXPECT_EQ(Food(), 4) << "frozen";
  bus.Fire(Game::Entities::Interactable::Signals::FrozenStateChangedSignal{farmPoint, false});
  Boost(2);
  // Five seconds at rate 2 count as ten, enough for what was left of the cycle when the frost
  // came. The next 5.2 seconds count as 10.4 and complete one more, giving 8.
  Seconds(5);
  EXPECT_EQ(Food(), 6) << "the rest of the cycle at twice the rate";
  Seconds(5.2);
  EXPECT_EQ(Food(), 8);
  EXPECT_EQ(FoodGoal().GetCurrentCount(), 12 - 8);
}

TEST_F(ObjectsLevelScene, ACollectableFinishedAsATapFinishesItAddsItsStacks) {
  if (HasFatalFailure()) return;
  auto& spot = *Object("TapSpot").GetInChildren<Game::Entities::Interactable::States::ResourceTapProviderState>();
  Seconds(1);
  // The spot gives a handle to what it threw out, so it is checked to be alive before it is
  // followed.
  auto thrown = spot.ThrownOutObject();
  ASSERT_TRUE(thrown.IsAlive());
  auto* tap = thrown->Get<ResourceTap>();
  ASSERT_NE(tap, nullptr);
  // What the tap rule does for a tap state: the object's finish with multiplier 1.
  static_cast<Game::Entities::Interactable::IInteractableTarget&>(*tap).OnInteractionFinished(1);
  // This is the whole stock and not a difference, so any wood the level started with would change
  // the number.
  EXPECT_EQ(Wood(), 1);
  EXPECT_FALSE(tap->IsAlive());
}

TEST_F(ObjectsLevelScene, TheBushOrderedByTryPushTaskIsWorkedAndItsDropReachesTheStock) {
  if (HasFatalFailure()) return;
  auto& engine = *world.Game->engine;
  Engine::GameObject& house = Object("House");
  // The house as the workers' home, as the worker buildings will be.
  auto& home = house.Add<TasksTest::TestHome>(Game::Entities::Enums::EWorkerType::Worker);
  // The home must be registered before the path signal below is fired, or the objects would
  // refresh their path flags without it.
  world.InLevel<Game::Managers::BuildingManager::BuildingManager>().RegisterBuilding(home);
  // The objects keep their path flags: the graph's next change tells them of the new home.
  world.InLevel<DI::SignalBus>().Fire(Game::Managers::PathService::Signals::PathChangedSignal{});
  // Passing the house as home matters: the worker queues its walk home only when it has one.
  auto& worker = MakeWorker(engine, Object("WayPoint_Yard").Position(), &house);
  world.InLevel<Game::Managers::WorkerManager::WorkerManager>().RegisterWorker(worker);
  auto& tasks = world.InLevel<Game::Managers::TaskManager::TaskManager>();
  auto& bush = Facade("Bush");
  // Taken before the order, as the farm has already put food into the stock.
  const int food = Food();
  // Collects the reasons for a refusal only to print them if the order is not accepted.
  std::vector<std::string> refusals;
  namespace TS = Game::Managers::TaskManager::Signals;
  auto& bus = world.InLevel<DI::SignalBus>();
  subscriptions.push_back(bus.Subscribe<TS::TaskCreationFailedPathBlockedSignal>([&] { refusals.push_back("path"); }));
  subscriptions.push_back(bus.Subscribe<TS::TaskCreationFailedNotEnoughWorkersSignal>([&] { refusals.push_back("workers"); }));
  subscriptions.push_back(
      bus.Subscribe<TS::TaskCreationFailedNotEnoughFreeWorkersSignal>([&] { refusals.push_back("free workers"); }));
  ASSERT_TRUE(tasks.TryPushTask(bush, false)) << ::testing::PrintToString(refusals);
  world.Step();
  ASSERT_NE(worker.GetCurrentTask(), nullptr) << "the task manager gave the task to the worker";
  auto* fsm = Object("Bush").Get<StateMachine::Fsm>();
  ASSERT_NE(fsm, nullptr);
  ASSERT_TRUE(world.Game->RunUntil([&] { return fsm->ActiveStateName() == "Working"; }, 400)) << "never reached the bush";
  // The worker clears its task in the same step that hands over its load, after the push, so an
  // empty task means the food is already in the stock.
  ASSERT_TRUE(world.Game->RunUntil([&] { return worker.GetCurrentTask() == nullptr; }, 800)) << "never came home";
  EXPECT_EQ(fsm->ActiveStateName(), "Idle") << "ON_INTERACTION_FINISHED";
  EXPECT_GE(Food() - food, 3) << "the bush's 3 food, carried home (the farm may have yielded meanwhile)";
  // The farm adds food in twos, so after taking off the bush's 3 the rest must be even: a gain of
  // 5 or 7 passes, 6 does not.
  EXPECT_EQ((Food() - food - 3) % 2, 0);
}

TEST_F(ObjectsLevelScene, ARefusalHandedToTheObjectReachesItsStateMachine) {
  if (HasFatalFailure()) return;
  // What the task-refusal notice will do: hand the reason to the refused object.
  namespace TS = Game::Managers::TaskManager::Signals;
  auto& bus = world.InLevel<DI::SignalBus>();
  subscriptions.push_back(bus.Subscribe<TS::TaskCreationFailedNotEnoughResourcesSignal>([](const auto& s) {
    if (auto* notify = dynamic_cast<Game::Entities::Interactable::IPlayerNotifyController*>(s.TaskTarget))
      notify->NotifyFailedTask(ETaskFailedReason::NotEnoughResources);
  }));
  auto* fsm = Object("Bush").Get<StateMachine::Fsm>();
  ASSERT_NE(fsm, nullptr);
  ASSERT_EQ(fsm->ActiveStateName(), "Idle");
  // The refusal is fired by hand with no order behind it, so only the way from signal to handler
  // to state machine is tested.
  bus.Fire(TS::TaskCreationFailedNotEnoughResourcesSignal{&Facade("Bush"), {}});
  EXPECT_EQ(fsm->ActiveStateName(), "Refused");
}

}  // namespace
}  // namespace ObjectsSceneTest
