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

// Builds a mill with no foundation in the level and follows the refusal in order: the error is
// logged during Instantiate, the building is absent from the booster providers, and after two
// frames the object is gone while the game state is still Gameplay.
TEST(ProducingBuildingStateController, WithoutAFoundationItIsNotBuiltAndTheLevelGoesOn) {
  TasksTest::TaskWorld w(TasksTest::TaskWorld::Stage::Gameplay);
  // A fatal failure inside the TaskWorld constructor only leaves that constructor, so the test has
  // to stop itself before it uses a half-made world.
  if (testing::Test::HasFatalFailure()) return;
  auto& engine = *w.world.Game->engine;
  ASSERT_TRUE(engine.GetWorld().FindAll<Game::Entities::Foundation>(true).empty()) << "level 0 has no foundation";
  const auto prefab = Engine::ParsePrefabData(nlohmann::json::parse(R"({"root": {"name": "Mill",
      "context": {"installers": ["InteractableInstaller"]},
      "components": [{"type": "ProducingBuildingStateController"}],
      "children": [{"name": "Working", "components": [{"type": "BaseState"}]}]}})"),
                                              "tests/objects/Mill");
  Engine::GameObject& mill = engine.Builder().Instantiate(prefab, engine.GetWorld().FindByName("Level"));
  // Taken while the mill still exists: after the frames below the reference may no longer be used,
  // but the handle can still be asked whether its object lives.
  Engine::Handle<Engine::GameObject> handle(&mill);
  EXPECT_TRUE(w.world.Game->Log->Contains(Engine::LogLevel::Error, "Foundation can't be found for building: Mill(Clone)"));
  // Runs before any frame is stepped, because mill.Get needs the object to be still there.
  for (auto* provider : w.Buildings().GetAllBoosterProvider())
    EXPECT_NE(dynamic_cast<Game::Entities::Interactable::ProducingBuildingStateController*>(provider), mill.Get<Game::Entities::Interactable::ProducingBuildingStateController>())
        << "it never registered";
  w.Frame(2);
  EXPECT_FALSE(handle.IsAlive());
  EXPECT_EQ(w.world.Game->Manager().GetCurrentState(), Game::Managers::GameManager::GameState::Gameplay);
}

// The authored foundation wins over a nearer one; without it the nearest is taken.
TEST(ProducingBuildingStateController, TakesTheFoundationItNamesOverTheNearestOne) {
  TasksTest::TaskWorld w(TasksTest::TaskWorld::Stage::Gameplay);
  if (testing::Test::HasFatalFailure()) return;
  auto& engine = *w.world.Game->engine;
  // The ref 2 matches the id 2 on the Foundation of "Named"; the empty object leaves the field
  // unset, so the choice falls to distance. Each entry pairs with the expected name at the same
  // index.
  const char* const cases[] = {R"({"Foundation": {"ref": 2}})", "{}"};
  const char* const expected[] = {"Named", "Near"};
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(cases[i]);
    // "Near" stands at x 0.5 and "Named" at x 6, so distance alone would pick "Near" and only the
    // reference can make "Named" win.
    auto root = nlohmann::json::parse(R"({"name": "Farm",
        "context": {"installers": ["InteractableInstaller"]},
        "components": [{"type": "ProducingBuildingStateController"}],
        "children": [{"name": "Working", "components": [{"type": "BaseState"}]},
                     {"name": "Near", "position": [0.5, 0, 0], "components": [{"type": "Foundation"}]},
                     {"name": "Named", "position": [6, 0, 0], "components": [{"type": "Foundation", "id": 2}]}]})");
    // Index 0 is the controller, the sole component on the root.
    root["components"][0]["fields"] = nlohmann::json::parse(cases[i]);
    const auto prefab = Engine::ParsePrefabData(nlohmann::json{{"root", root}}, "tests/objects/Farm");
    Engine::GameObject& farm = engine.Builder().Instantiate(prefab, engine.GetWorld().FindByName("Level"));
    auto* building = farm.Get<Game::Entities::Interactable::ProducingBuildingStateController>();
    ASSERT_NE(building, nullptr);
    ASSERT_NE(building->GetFoundation(), nullptr);
    EXPECT_EQ(building->GetFoundation()->GetGameObject().Name(), expected[i]);
    // The farm carries both foundations as children, so it is removed and a frame stepped before
    // the next pass; otherwise its foundations could be found by the second farm.
    engine.GetWorld().Destroy(farm);
    w.Frame(1);
  }
}

}  // namespace
}  // namespace ObjectsTest
