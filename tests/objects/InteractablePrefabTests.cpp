#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "objects/Interactable/StateController.h"
#include "platform/core/Assets.h"
#include "platform/core/ObjectBuilder.h"
#include "platform/fsm/Fsm.h"
#include "states/BaseState/BaseState.h"
#include "tests/workers/TaskWorld.h"
#include "workers/InteractableManager/InteractableManager.h"

namespace ObjectsTest {
namespace {

using Game::Entities::Interactable::StateController;
using Game::Entities::Interactable::States::BaseState;

// The shipped bush template, made in level 0 through its own scope as the game makes it.
TEST(InteractablePrefab, TheShippedBushIsComposedByItsInstallerAndStepsThroughItsStates) {
  TasksTest::TaskWorld w;
  auto& engine = *w.world.Game->engine;
  auto prefab = engine.GetAssets().LoadPrefab("prefabs/objects/Bush.json");
  ASSERT_TRUE(prefab);
  const auto at = w.Point("Road_2").GetGameObject().Position() + Engine::Vec3{0.2f, 0.2f, 0};
  auto* level = engine.GetWorld().FindByName("Level");
  auto& bush = engine.Builder().Instantiate(*prefab, level, at);
  w.Frame();
  auto* controller = bush.Get<StateController>();
  ASSERT_NE(controller, nullptr);
  ASSERT_EQ(controller->GetStatesCount(), 2);
  auto* full = dynamic_cast<BaseState*>(controller->GetCurrentState());
  ASSERT_NE(full, nullptr);
  ASSERT_NE(full->BalanceSettings, nullptr);  // found by its asset name
  EXPECT_EQ(full->BalanceSettings->Name, "obstacles.bush");
  EXPECT_EQ(controller->GetProvidedResources().size(), 1u);
  EXPECT_EQ(controller->GetGoalTag(), "bush");
  // Entering the full state attached the bush to the waypoint it stands by.
  EXPECT_EQ(w.Graph().GetWayPoint(bush), &w.Point("Road_2"));
  const auto& targets =
      w.world.InLevel<Game::Managers::InteractableManager::InteractableManager>().GetInteractableTargets();
  EXPECT_NE(std::find(targets.begin(), targets.end(), controller), targets.end());
  auto* fsm = bush.Get<StateMachine::Fsm>();
  ASSERT_NE(fsm, nullptr);
  EXPECT_EQ(fsm->ActiveStateName(), "Idle");

  controller->OnInteractionStarted();
  EXPECT_EQ(fsm->ActiveStateName(), "Working");
  controller->OnInteractionFinished(1);
  EXPECT_EQ(fsm->ActiveStateName(), "Idle");
  controller->NextState();
  // The empty state takes no orders and frees the waypoint.
  EXPECT_EQ(fsm->ActiveStateName(), "Finished");
  EXPECT_TRUE(controller->IsLastState());
  EXPECT_EQ(w.Graph().GetWayPoint(bush), nullptr);
  EXPECT_FALSE(controller->IsInteractable());
}

}  // namespace
}  // namespace ObjectsTest
