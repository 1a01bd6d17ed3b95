// A producing building composed by its scope in a level that has no foundation for it.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "objects/Foundation/Foundation.h"
#include "objects/ProducingBuilding/ProducingBuildingStateController.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/ObjectBuilder.h"
#include "platform/core/SceneData.h"
#include "platform/core/World.h"
#include "rules/BuildingManager/BuildingManager.h"
#include "kernel/BoosterManager/IBoosterProvider.h"
#include "tests/workers/TaskWorld.h"

namespace ObjectsTest {
namespace {

TEST(ProducingBuildingStateController, WithoutAFoundationItIsNotBuiltAndTheLevelGoesOn) {
  TasksTest::TaskWorld w(TasksTest::TaskWorld::Stage::Gameplay);
  if (testing::Test::HasFatalFailure()) return;
  auto& engine = *w.world.Game->engine;
  ASSERT_TRUE(engine.GetWorld().FindAll<Game::Entities::Foundation>(true).empty()) << "level 0 has no foundation";
  const auto prefab = Engine::ParsePrefabData(nlohmann::json::parse(R"({"root": {"name": "Mill",
      "context": {"installers": ["InteractableInstaller"]},
      "components": [{"type": "ProducingBuildingStateController"}],
      "children": [{"name": "Working", "components": [{"type": "BaseState"}]}]}})"),
                                              "tests/objects/Mill");
  Engine::GameObject& mill = engine.Builder().Instantiate(prefab, engine.GetWorld().FindByName("Level"));
  Engine::Handle<Engine::GameObject> handle(&mill);
  EXPECT_TRUE(w.world.Game->Log->Contains(Engine::LogLevel::Error, "Foundation can't be found for building: Mill(Clone)"));
  for (auto* provider : w.Buildings().GetAllBoosterProvider())
    EXPECT_NE(dynamic_cast<Game::Entities::Interactable::ProducingBuildingStateController*>(provider), mill.Get<Game::Entities::Interactable::ProducingBuildingStateController>())
        << "it never registered";
  w.Frame(2);
  EXPECT_FALSE(handle.IsAlive());
  EXPECT_EQ(w.world.Game->Manager().GetCurrentState(), Game::Managers::GameManager::GameState::Gameplay);
}

}  // namespace
}  // namespace ObjectsTest
