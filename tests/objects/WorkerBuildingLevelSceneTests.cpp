// The shipped worker house placed in level 3 during play: composed by its own installers, it makes
// its workers from the level's worker templates, and they walk the level's graph to an order and back
// into the house.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <string>

#include "kernel/Interfaces/ResourceStack.h"
#include "kernel/Path/Signals/PathChangedSignal.h"
#include "kernel/Workers/IWorker.h"
#include "objects/Interactable/StateController.h"
#include "objects/AviabilityHandler/BuildingPathAviabilityHandler.h"
#include "objects/OutlineHandler/BuildingOutlineHandler.h"
#include "objects/OutlineHandler/OutlineHandler.h"
#include "objects/WorkerBuilding/DinosaurHungryBuilding.h"
#include "objects/WorkerBuilding/Geyser.h"
#include "platform/core/Assets.h"
#include "platform/core/Log.h"
#include "objects/OutlineHandler/WorkerBuildingOutlineHandler.h"
#include "objects/WorkerBuilding/WorkerBuilding.h"
#include "platform/context/ContextSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/ObjectBuilder.h"
#include "platform/core/SceneData.h"
#include "platform/core/World.h"
#include "platform/di/Container.h"
#include "rules/BuildingManager/BuildingManager.h"
#include "rules/ResourceManager/ResourceManager.h"
#include "states/DinosaurHungryState/DinosaurHungryState.h"
#include "tests/services/BuiltContent.h"
#include "tests/rules/LevelWorld.h"
#include "workers/tasks/TaskManager.h"
#include "workers/tasks/WorkerManager.h"
#include "workers/worker/WorkerFacade.h"

namespace HouseTest {
namespace {

using Game::Entities::Enums::EResourceType;
using Game::Entities::Enums::EWorkerType;
using Game::Entities::Interactable::WorkerBuilding;

RulesTest::LevelWorldOptions Options() {
  RulesTest::LevelWorldOptions options;
  // A fixed step of 0.05 seconds, or 20 frames to a second of game time, keeps the walks the same
  // from run to run.
  options.FrameDelta = 0.05;
  return options;
}

// Each test gets its own world and has level 3 in play before its body starts, so whatever it
// places is added to a running level.
struct WorkerBuildingLevelScene : testing::Test {
  RulesTest::LevelWorld world{Options()};

  void SetUp() override { world.EnterGameplay(3); }
  Engine::GameObject& Object(const std::string& name) {
    auto* object = world.Game->engine->GetWorld().FindByName(name);
    // Throws instead of returning null, so a missing object fails the test with its name and the
    // callers can use the reference unchecked.
    if (!object) throw std::logic_error("level 3 has no " + name);
    return *object;
  }
  // The shipped template with `startState` workers, as a level authors it.
  Engine::PrefabData HouseTemplate(int startState) {
    std::ifstream file(FrameTest::BuiltContent::Get().Data() / "prefabs/objects/WorkerHouse.json");
    // parse throws on a missing or malformed file, so the test stops here rather than going on
    // with an empty template.
    nlohmann::json prefab = nlohmann::json::parse(file);
    // Looks only at the components on the root object and changes only the parsed copy; the file
    // on disk keeps its own StartState.
    for (auto& component : prefab["root"]["components"])
      if (component["type"] == "WorkerBuilding") component["fields"]["StartState"] = startState;
    return Engine::ParsePrefabData(prefab, "prefabs/objects/WorkerHouse.json");
  }
  // Reads the stock anew on each call, so two calls around an order give the amount it brought in.
  int Food() {
    return world.InLevel<Game::Managers::ResourceManager::ResourceManager>().GetResourceCount(EResourceType::Food);
  }
};

// Follows one order from start to end. The house must have made and registered its workers before
// the order is pushed, or nobody could carry it out.
TEST_F(WorkerBuildingLevelScene, TheHousesWorkersComeFromTheLevelsTemplatesAndWalkToTheirOrderAndHome) {
  if (HasFatalFailure()) return;
  auto& engine = *world.Game->engine;
  // Placed at the position of the level's own House object, which gives the new house a spot
  // beside the existing paths.
  Engine::GameObject& object =
      engine.Builder().Instantiate(HouseTemplate(2), &Object("Level"), Object("House").Position());
  // Runs a frame after placing the house and before anything is read from it.
  world.Step();
  auto* house = object.Get<WorkerBuilding>();
  ASSERT_NE(house, nullptr);
  ASSERT_TRUE(house->IsAlive()) << "composed with its worker signals";
  // Equals the 2 passed to HouseTemplate, so the authored start state decides how many workers are
  // made.
  ASSERT_EQ(house->WorkerCount(), 2);
  auto& registry = world.InLevel<Game::Managers::WorkerManager::WorkerManager>();
  // Counts the whole level, so exactly 2 also shows that no worker was registered twice.
  EXPECT_EQ(registry.GetWorkerCount(EWorkerType::Worker), 2) << "made in play, registered by the house";
  EXPECT_EQ(world.InLevel<Game::Managers::BuildingManager::BuildingManager>().GetBuildingForWorkerType(EWorkerType::Worker),
            house);
  // The house has a container of its own. Resolving the base handler type there must give the
  // worker building's version, which the cast tells apart from the other outline handlers.
  auto* scope = world.Game->contexts->ContainerFor(object);
  ASSERT_NE(scope, nullptr);
  EXPECT_NE(dynamic_cast<Game::Entities::Interactable::Handlers::WorkerBuildingOutlineHandler*>(
                &scope->Resolve<Game::Entities::Interactable::Handlers::OutlineHandler>()),
            nullptr);
  for (auto* worker : house->GetWorkers()) {
    EXPECT_NE(dynamic_cast<Game::Entities::Workers::WorkerFacade*>(worker), nullptr) << "the level's template";
    // With both outside, the house starts at 0 workers inside; the wait below for 1 can therefore
    // end only when a worker has gone in.
    EXPECT_FALSE(worker->IsWorkerInBuilding()) << "both start outside";
  }

  // The objects keep their path flags: the graph's next change tells them of the new home.
  world.InLevel<DI::SignalBus>().Fire(Game::Managers::PathService::Signals::PathChangedSignal{});
  auto& bush = *Object("Bush").Get<Game::Entities::Interactable::StateController>();
  auto& tasks = world.InLevel<Game::Managers::TaskManager::TaskManager>();
  // Read before the order is pushed, since the level may start with food in stock and only the
  // gain counts.
  const int food = Food();
  ASSERT_TRUE(tasks.TryPushTask(bush, false));
  // Waits for one worker, not two: a single order sends one, and the other has no reason to enter.
  ASSERT_TRUE(world.Game->RunUntil([&] { return house->WorkerInBuildingCount() == 1; }, 1200))
      << "the worker walked to the bush and back into the house";
  // A lower bound, so the check holds if the stock gains more than this during the walk.
  EXPECT_GE(Food() - food, 3) << "the bush's food reached the stock";
}

// Uses the prefabs unchanged, unlike the house test, so the state indexes below are the ones
// authored in the files.
TEST_F(WorkerBuildingLevelScene, TheShippedGeyserAndDinosaurHouseAreComposedByTheirInstallers) {
  if (HasFatalFailure()) return;
  auto& engine = *world.Game->engine;
  auto geyserTemplate = engine.GetAssets().LoadPrefab("prefabs/objects/Geyser.json");
  auto dinosaursTemplate = engine.GetAssets().LoadPrefab("prefabs/objects/DinosaurHouse.json");
  // Both loads are checked together before either result is dereferenced below.
  ASSERT_TRUE(geyserTemplate && dinosaursTemplate);
  // The two buildings get separate positions, so they do not stand on top of each other in the
  // level.
  Engine::GameObject& geyserObject = engine.Builder().Instantiate(*geyserTemplate, &Object("Level"), Engine::Vec3{1, 1, 0});
  Engine::GameObject& dinosaursObject =
      engine.Builder().Instantiate(*dinosaursTemplate, &Object("Level"), Engine::Vec3{-1, -2, 0});
  world.Step();

  auto* geyser = geyserObject.Get<Game::Entities::Interactable::Geyser>();
  ASSERT_NE(geyser, nullptr);
  EXPECT_EQ(geyser->GetCurrentStateIndex(), 0);
  // State 0 is already open to orders, so the geyser can be built without anything else being
  // triggered first.
  EXPECT_TRUE(geyser->IsInteractable()) << "a worker can build it";
  // Registered for its worker type while still in state 0, before any worker has built it.
  EXPECT_EQ(world.InLevel<Game::Managers::BuildingManager::BuildingManager>().GetBuildingForWorkerType(EWorkerType::Cloud),
            geyser);
  // The container is dereferenced unchecked, so a geyser without a scope of its own would stop the
  // test here.
  auto& geyserScope = *world.Game->contexts->ContainerFor(geyserObject);
  EXPECT_NE(dynamic_cast<Game::Entities::Interactable::Handlers::BuildingOutlineHandler*>(
                &geyserScope.Resolve<Game::Entities::Interactable::Handlers::OutlineHandler>()),
            nullptr);
  // TryResolve hands back a pointer, so a handler the installer did not bind shows up as null in
  // this check.
  EXPECT_NE(geyserScope.TryResolve<Game::Entities::Interactable::Handlers::BuildingPathAviabilityHandler>(), nullptr);

  auto* dinosaurs = dinosaursObject.Get<Game::Entities::Interactable::DinosaurHungryBuilding>();
  ASSERT_NE(dinosaurs, nullptr);
  ASSERT_TRUE(dinosaurs->IsAlive());
  // Each object is checked for null before its name is read, and the names tell whether the two
  // references were swapped.
  ASSERT_NE(dinosaurs->GetDinoSleepObject(), nullptr);
  EXPECT_EQ(dinosaurs->GetDinoSleepObject()->Name(), "DinoSleep");
  ASSERT_NE(dinosaurs->GetDinoActivateObject(), nullptr);
  EXPECT_EQ(dinosaurs->GetDinoActivateObject()->Name(), "DinoActive");
  // Unlike the geyser, this building starts one state in, at the second of its three.
  EXPECT_EQ(dinosaurs->GetCurrentStateIndex(), 1);
  // Its feeding place's stages stand still when ordered or refused: no hop.
  ASSERT_EQ(dinosaurs->States.size(), 3u);
  // Each of the three stages has to be of the derived type; a single plain one fails, and the
  // message gives its object's name.
  for (auto* state : dinosaurs->States)
    EXPECT_NE(dynamic_cast<Game::Entities::Interactable::States::DinosaurHungryState*>(state), nullptr)
        << state->GetGameObject()->Name();
}

}  // namespace
}  // namespace HouseTest
