// Counters and icons authored outside their limits, placed in a running level: the error names the
// object, the part is not built, and the level goes on.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <string>

#include "objects/Components/BuildingStateIcon.h"
#include "objects/Components/TradeCounter.h"
#include "objects/Components/WorkerIconController.h"
#include "platform/core/ObjectBuilder.h"
#include "platform/core/SceneData.h"
#include "tests/objects/BuildingComponentsLevel.h"
#include "tests/services/BuiltContent.h"

namespace ComponentsTest {
namespace {

using namespace Game::Entities::Interactable::Components;

// Returns the whole file with its "root", the form ParsePrefabData takes, from the built content's
// data folder. Tests break the copy after the build, so the broken template can reach a running
// level.
nlohmann::json BuiltTemplate(const std::string& name) {
  std::ifstream file(FrameTest::BuiltContent::Get().Data() / ("prefabs/objects/" + name + ".json"));
  return nlohmann::json::parse(file);
}

nlohmann::json& Child(nlohmann::json& object, const std::string& name) {
  for (auto& child : object["children"])
    if (child.value("name", std::string()) == name) return child;
  throw std::logic_error("no child " + name);
}

// Level 2 serves here because the test finds both a "Stall" and a "House" in it to place the
// broken copies beside.
class BuildingComponentsRefusal : public LevelObjects {
 protected:
  void SetUp() override { world.EnterGameplay(2); }
  // Parses the edited template, builds it under "Level" and runs a frame before returning, so the
  // caller reads the log and the parts after the object has lived through one step.
  Engine::GameObject& Place(const nlohmann::json& prefab, const std::string& name, Engine::Vec3 at) {
    auto& engine = *world.Game->engine;
    Engine::GameObject& object =
        engine.Builder().Instantiate(Engine::ParsePrefabData(prefab, "prefabs/objects/" + name + ".json"), &Object("Level"), at);
    world.Step();
    return object;
  }
};

TEST_F(BuildingComponentsRefusal, AStallWithOneSignAndAHouseWithoutABuildPictureKeepTheirObjectsButNotThoseParts) {
  if (HasFatalFailure()) return;
  nlohmann::json stall = BuiltTemplate("Stall");
  // Of the two signs one is left, which gives the "1 signs" in the message.
  Child(stall["root"], "TradeCounter")["children"].erase(1);
  // Emptied first, so that what is found below was logged by this placement.
  Log().Clear();
  Engine::GameObject& placed = Place(stall, "Stall", Object("Stall").Position() + Engine::Vec3{2, 0, 0});
  EXPECT_TRUE(Log().Contains(Engine::LogLevel::Error,
                             "TradeCounterInstaller: the object " + placed.Path() +
                                 "/TradeCounter has 1 signs; a trade counter needs two; its counter is not built"));
  // The component must still be there: a refused counter stays on its object and reports that it
  // is not built.
  ASSERT_NE(placed.GetInChildren<TradeCounter>(true), nullptr);
  EXPECT_FALSE(placed.GetInChildren<TradeCounter>(true)->IsBuilt());
  EXPECT_FALSE(placed.IsDestroyRequested()) << "the stall itself stays";

  nlohmann::json house = BuiltTemplate("WorkerHouse");
  Child(house["root"], "StateIcon")["children"].erase(2);
  // The same house carries two faults, and both must be reported: refusing the state icon must not
  // keep the worker icons from being checked. Six icons less one give the 5 against 6 slots.
  Child(house["root"], "WorkerIcons")["children"].erase(0);
  Log().Clear();
  Engine::GameObject& home = Place(house, "WorkerHouse", Object("House").Position() + Engine::Vec3{0, 3, 0});
  EXPECT_TRUE(Log().Contains(Engine::LogLevel::Error, "BuildingStateIconInstaller: the object " + home.Path() +
                                                          "/StateIcon has no sprite renderer \"PossibleBuild\"; its "
                                                          "building icon is not built"));
  EXPECT_TRUE(Log().Contains(Engine::LogLevel::Error, "WorkerIconControllerInstaller: the object " + home.Path() +
                                                          "/WorkerIcons has 5 worker icons for the 6 worker slots of "
                                                          "its building; its icons are not built"));
  EXPECT_FALSE(home.GetInChildren<BuildingStateIcon>(true)->IsBuilt());
  // An empty row means that no worker of the house was given one of the five icons left.
  EXPECT_TRUE(home.GetInChildren<WorkerIconController>(true)->Row().empty());
  // The level plays on.
  world.Step(10);
  EXPECT_EQ(world.State(), RulesTest::LevelWorld::GameState::Gameplay);
}

}  // namespace
}  // namespace ComponentsTest
