// Outlines on the shipped levels: each level's scope has the outline manager its objects' outline
// handlers show through.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <stdexcept>
#include <string>

#include "effects/FXOutlineManager/FXOutlineManager.h"
#include "kernel/Interactable/IOutlineProvider.h"
#include "objects/Interactable/StateController.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/ObjectBuilder.h"
#include "platform/core/PackagedData.h"
#include "platform/core/SceneData.h"
#include "platform/core/World.h"
#include "tests/rules/LevelWorld.h"

namespace ObjectsSceneTest {
namespace {

using Game::FX::FXOutlineManager;

TEST(OutlineHandler, EveryShippedLevelsScopeHasTheOutlineManager) {
  for (int level : {0, 1, 2, 3}) {
    SCOPED_TRACE("level " + std::to_string(level));
    RulesTest::LevelWorld world;
    world.EnterLevel(level);
    if (::testing::Test::HasFatalFailure()) return;
    EXPECT_TRUE(world.Level().HasBinding<FXOutlineManager>());
  }
}

// Level 3's bush, once a worker house stands on the level's house and can reach it, shows its outline.
TEST(OutlineHandler, Level3sBushIsOutlinedOnceAWorkerCanReachIt) {
  RulesTest::LevelWorld world;
  world.EnterGameplay(3);
  if (::testing::Test::HasFatalFailure()) return;
  auto& engine = *world.Game->engine;
  auto* bush = engine.GetWorld().FindByName("Bush");
  ASSERT_NE(bush, nullptr);
  auto* controller = bush->Get<Game::Entities::Interactable::StateController>();
  ASSERT_NE(controller, nullptr);
  auto& outlines = world.InLevel<FXOutlineManager>();
  const auto& provider = static_cast<const Game::Entities::Interactable::Interfaces::IOutlineProvider&>(*controller);
  EXPECT_EQ(outlines.Find(provider), nullptr) << "no worker has a home on the level yet";

  const auto text = engine.PackagedData().ReadText("prefabs/objects/WorkerHouse.json");
  ASSERT_TRUE(text.has_value());
  nlohmann::json house = nlohmann::json::parse(*text);
  for (auto& component : house["root"]["components"])
    if (component["type"] == "WorkerBuilding") {
      component["fields"]["StartState"] = 1;
      component["fields"]["GoalTag"] = "Shelter";  // no stage set by the level's building settings
    }
  engine.Builder().Instantiate(Engine::ParsePrefabData(house, "prefabs/objects/WorkerHouse.json"),
                               engine.GetWorld().FindByName("Level"), engine.GetWorld().FindByName("House")->Position());
  world.Step(2);
  ASSERT_NE(outlines.Find(provider), nullptr);
  EXPECT_EQ(outlines.Find(provider)->Type, Game::Effects::EOutlineType::Green);
}

}  // namespace
}  // namespace ObjectsSceneTest
