// The buildings' view of their stages in a real level: level 0 through LevelLoading with its own
// scope, its worker house as the level authors it and a geyser from the shipped template.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <stdexcept>
#include <string>
#include <vector>

#include "kernel/ProgressBars/ProgressBarSignals.h"
#include "objects/WorkerBuilding/Geyser.h"
#include "objects/WorkerBuilding/WorkerBuilding.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/ObjectBuilder.h"
#include "platform/core/PackagedData.h"
#include "platform/core/SceneData.h"
#include "platform/core/World.h"
#include "platform/di/SignalBus.h"
#include "states/BaseState/BaseState.h"
#include "workers/worker/WorkerFacade.h"
#include "tests/rules/LevelWorld.h"

namespace StatesTest {
namespace {

using Game::Entities::Interactable::States::BaseState;
namespace Bars = Game::UI::ProducingBar::Signals;

// Loads level 0 for each test and checks how buildings treat their stages: which ones accept
// orders under the house's cap, and which stage a geyser's bar signals name. SetUp enters the
// level and the helpers then fetch its objects by name, so they depend on it having run. One test
// reads flags off the authored house; the other adds a geyser, drives it with a worker and
// collects what the level's signal bus reports.
struct BuildingStateAccessLevel : ::testing::Test {
  RulesTest::LevelWorld world;

  void SetUp() override { world.EnterGameplay(0); }
  Engine::Engine& Runtime() { return *world.Game->engine; }
  Engine::GameObject& Object(const std::string& name) {
    auto* object = Runtime().GetWorld().FindByName(name);
    // A missing object throws because the method returns a reference, and a fatal gtest assertion
    // can only return from a void function.
    if (!object) throw std::logic_error("level 0 has no " + name);
    return *object;
  }
  BaseState& Stage(const std::string& path) {
    // The path is looked up from the house, so a stage of the same name on another building cannot
    // answer.
    auto* object = Object("House").Find(path);
    if (!object || !object->Get<BaseState>()) throw std::logic_error("no stage " + path);
    return *object->Get<BaseState>();
  }
};

TEST_F(BuildingStateAccessLevel, TheHousesStagesTakeOrdersOnlyBelowItsCap) {
  if (HasFatalFailure()) return;
  auto* house = Object("House").Get<Game::Entities::Interactable::WorkerBuilding>();
  ASSERT_NE(house, nullptr);
  ASSERT_EQ(house->MaximumState, 2) << "the level's buildings asset caps it at its third stage";
  std::vector<bool> takesOrders;
  for (const char* stage : {"Stage0", "Stage1", "Stage2", "Stage3"})
    takesOrders.push_back(Stage(stage).Interactable);
  // With the cap at 2, indexes 0 and 1 lie below it and stay on, while 2 reaches it and is off.
  EXPECT_EQ(takesOrders, (std::vector<bool>{true, true, false, false}))
      << "the third stage is authored to take orders; the cap switches it off";
}

TEST_F(BuildingStateAccessLevel, AGeysersBarSignalsAreKeyedByItsRestingStage) {
  if (HasFatalFailure()) return;
  const auto text = Runtime().PackagedData().ReadText("prefabs/objects/Geyser.json");
  ASSERT_TRUE(text.has_value());
  const auto prefab = Engine::ParsePrefabData(nlohmann::json::parse(*text), "prefabs/objects/Geyser.json");
  auto& object = Runtime().Builder().Instantiate(prefab, &Object("Level"),
                                                 Object("WayPoint_Bush_1").Position() + Engine::Vec3{0.6f, -0.8f, 0});
  world.Step();
  auto* geyser = object.Get<Game::Entities::Interactable::Geyser>();
  ASSERT_NE(geyser, nullptr);
  // Pointers are collected so that the comparison demands the very same stage component, not just
  // an equal one.
  std::vector<BaseState*> started, stopped;
  auto& bus = world.InLevel<DI::SignalBus>();
  auto onStart = bus.Subscribe<Bars::ProducingStartSignal>([&](const Bars::ProducingStartSignal& s) { started.push_back(s.State); });
  auto onStop = bus.Subscribe<Bars::ProducingStopSignal>([&](const Bars::ProducingStopSignal& s) { stopped.push_back(s.State); });

  // The level has no cloud template: one of its workers plays the cloud, coming out of the new
  // geyser (which only ends its start), going in to rest and coming out again.
  auto& cloud = *Object("Worker0").Get<Game::Entities::Workers::WorkerFacade>();
  geyser->WorkerExit(cloud);
  geyser->WorkerEnter(cloud);
  geyser->WorkerExit(cloud);
  BaseState* resting = object.Find("Resting")->Get<BaseState>();
  ASSERT_NE(resting, nullptr);
  // Exit, enter, exit must give one start and one stop: a stop sent by the first exit would leave
  // two entries in the second list.
  EXPECT_EQ(started, std::vector<BaseState*>{resting});
  EXPECT_EQ(stopped, std::vector<BaseState*>{resting});
}

}  // namespace
}  // namespace StatesTest
