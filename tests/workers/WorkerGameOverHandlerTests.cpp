/*
 * Checks that a change to victory leaves the worker's task alone, while a real change to game over
 * cancels it once, as read from the world's journal.
 */
#include <gtest/gtest.h>

#include "kernel/GameManager/Signals/GameStateChangedSignal.h"
#include "tests/workers/HandledWorkers.h"

namespace TasksTest {
namespace {

TEST(WorkerGameOverHandler, OnlyALostLevelSendsTheWorkerHome) {
  HandledWorld world;
  if (testing::Test::HasFatalFailure()) return;
  world.Make("Ann", "Yard");
  using Game::Managers::GameManager::GameState;
  using Game::Managers::GameManager::Signals::GameStateChangedSignal;
  // Empties the journal, so notes made while the worker was created do not count.
  world.Take();
  world.Bus().Fire(GameStateChangedSignal{GameState::Victory, GameState::Gameplay});
  EXPECT_TRUE(world.TakeOf("worker CancelTask").empty());
  world.world.Game->Manager().ChangeState(GameState::GameOver);
  EXPECT_EQ(world.TakeOf("worker CancelTask"), (Journal{"worker CancelTask()"}));
}

}  // namespace
}  // namespace TasksTest
