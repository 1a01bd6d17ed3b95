#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/GameManager/GamePauseManager.h"
#include "frame/Input/Signals/InputOverSignal.h"
#include "kernel/GameManager/Signals/GameStateChangedSignal.h"
#include "kernel/Interactable/Signals/InteractableCreatedSignal.h"
#include "platform/core/GameObject.h"
#include "platform/physics2d/Collider2D.h"
#include "tests/workers/HandledWorkers.h"

namespace TasksTest {
namespace {

using Game::Managers::GameManager::GameState;
using Game::Managers::GameManager::Signals::GameStateChangedSignal;
using Game::Managers::InputManager::Signals::InputOverSignal;

struct WorkerInputHandlerTest : ::testing::Test {
  HandledWorld world{TaskWorld::Stage::Gameplay};

  Game::Managers::GameManager::GamePauseManager& Pause() {
    return world.world.InLevel<Game::Managers::GameManager::GamePauseManager>();
  }
  void Hold(Engine::GameObject& object) { world.Bus().Fire(InputOverSignal{&object}); }
};

TEST_F(WorkerInputHandlerTest, AHoldOnAWorkerThatIsNotBusyStartsItsDragWhereItStands) {
  if (HasFatalFailure()) return;
  auto& worker = world.Make("Ann", "Yard");
  const Engine::Vec3 at = worker.GetGameObject().Position();
  struct Row {
    EWorkerState State;
    bool Drags;
  };
  const Row rows[] = {{EWorkerState::Free, true},
                      {EWorkerState::InBuilding, true},
                      {EWorkerState::Busy, false},
                      {EWorkerState::Waiting, false}};
  for (const Row& row : rows) {
    worker.Model.SetWorkerState(row.State);
    world.Take();
    Hold(worker.GetGameObject());
    const Journal expected = row.Drags ? Journal{fmt::format("worker DragAndDrop({},{})", at.x, at.y)} : Journal{};
    EXPECT_EQ(world.TakeOf("worker"), expected) << static_cast<int>(row.State);
  }
  // A hold on something else, or on nothing, is not this worker's.
  worker.Model.SetWorkerState(EWorkerState::Free);
  world.Take();
  Hold(world.Point("Yard").GetGameObject());
  world.Bus().Fire(InputOverSignal{});
  EXPECT_TRUE(world.TakeOf("worker").empty());
}

TEST_F(WorkerInputHandlerTest, AHoldCountsOnlyInTheBriefingOrThePlayWithTheGameRunning) {
  if (HasFatalFailure()) return;
  auto& worker = world.Make("Ann", "Yard");
  world.Take();
  Pause().SetGamePaused(true);
  Hold(worker.GetGameObject());
  EXPECT_TRUE(world.TakeOf("worker").empty());
  Pause().SetGamePaused(false);
  world.world.Game->Manager().ChangeState(GameState::Victory);
  world.Take();
  Hold(worker.GetGameObject());
  EXPECT_TRUE(world.TakeOf("worker").empty());
}

TEST_F(WorkerInputHandlerTest, TheWorkerCanBePickedOnlyOnceTheLevelHasAnObjectToDropItOn) {
  if (HasFatalFailure()) return;
  auto& worker = world.Make("Ann", "Yard", true);
  auto* collider = worker.GetCollider();
  ASSERT_NE(collider, nullptr);
  // Level 0 has no droppable object: switched off when the handler starts.
  EXPECT_FALSE(collider->Enabled());
  collider->SetEnabled(true);
  world.Bus().Fire(GameStateChangedSignal{GameState::PreGameplay, GameState::LevelLoading});
  EXPECT_FALSE(collider->Enabled());
  auto& droppable = world.Target<TestDroppable>("Basket", "Road_2");
  world.Bus().Fire(Game::Entities::Interactable::Signals::InteractableCreatedSignal{&droppable});
  EXPECT_TRUE(collider->Enabled());
  // A worker made afterwards is pickable from the start.
  EXPECT_TRUE(world.Make("Ben", "Yard", true).GetCollider()->Enabled());
}

}  // namespace
}  // namespace TasksTest
