/*
 * Checks that a site prefab naming the SeveralWorkerInstaller is composed with its own outline
 * handler, state controller and worker step factories, and that the same prefab is refused when
 * its root carries another controller. One JSON prefab serves both rows: the controller type is
 * swapped, the prefab is instantiated at a bush's position and two frames run. The outcome is then
 * read from the object's container, or from the log and the world.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "objects/SeveralWorker/SeveralWorkerOutlineHandler.h"
#include "objects/SeveralWorker/SeveralWorkerStateController.h"
#include "platform/context/ContextSystem.h"
#include "platform/core/Log.h"
#include "platform/core/ObjectBuilder.h"
#include "platform/core/SceneData.h"
#include "platform/di/Container.h"
#include "platform/core/World.h"
#include "tests/objects/ObjectWorld.h"
#include "workers/ai/AIMoveToObjectTask.h"
#include "workers/ai/AIWaitAviabilityTask.h"

namespace ObjectsTest {
namespace {

TEST(SeveralWorkerInstaller, ComposesTheSiteWithItsOwnOutlineAndRefusesASiteWithoutItsController) {
  struct Row {
    const char* Controller;
    bool Built;
  };
  for (const Row row : {Row{"SeveralWorkerStateController", true}, Row{"StateController", false}}) {
    SCOPED_TRACE(row.Controller);
    ObjectWorld w(ObjectWorld::Stage::Gameplay);
    auto& engine = *w.world.Game->engine;
    nlohmann::json site = nlohmann::json::parse(R"({"root": {"name": "Quarry",
        "context": {"installers": ["SeveralWorkerInstaller"]}, "components": [{"type": "SeveralWorkerStateController"}],
        "children": [{"name": "Quarry_0", "components": [{"type": "BaseState",
        "fields": {"BalanceSettings": "obstacles.bush"}}]}]}})");
    // The JSON already names the right controller, so this changes something only in the second
    // row, where StateController takes its place.
    site["root"]["components"][0]["type"] = row.Controller;
    const auto prefab = Engine::ParsePrefabData(site, "tests/objects/quarry");
    auto& quarry =
        engine.Builder().Instantiate(prefab, engine.GetWorld().FindByName("Level"), w.Point("Bush_1").GetGameObject().Position());
    w.Frame(2);
    // A refusal shows twice: the error names the object by its path, and the object is gone from
    // the world. No container is left to question, so the row ends here.
    if (!row.Built) {
      EXPECT_TRUE(w.world.Game->Log->Contains(
          Engine::LogLevel::Error,
          "SeveralWorkerInstaller: the object Level/Quarry(Clone) has no SeveralWorkerStateController; it is not built"));
      EXPECT_EQ(engine.GetWorld().FindByName("Quarry(Clone)"), nullptr);
      continue;
    }
    auto* scope = w.world.Game->contexts->ContainerFor(quarry);
    ASSERT_NE(scope, nullptr);
    // The handler is resolved by its base type, so only the cast tells the site's own kind from
    // another one.
    EXPECT_NE(dynamic_cast<Game::Entities::Interactable::Handlers::SeveralWorkerOutlineHandler*>(
                  &scope->Resolve<Game::Entities::Interactable::Handlers::OutlineHandler>()),
              nullptr);
    EXPECT_NE(dynamic_cast<Game::Entities::Interactable::SeveralWorkerStateController*>(&scope->Resolve<StateController>()),
              nullptr);
    // The site runs its workers' pipelines: the worker step factories are its own, first to last.
    EXPECT_TRUE(scope->HasLocalBinding<Game::AI::AIMoveToObjectTask::Factory>());
    EXPECT_TRUE(scope->HasLocalBinding<Game::AI::AIWaitAviabilityTask::Factory>());
  }
}

}  // namespace
}  // namespace ObjectsTest
