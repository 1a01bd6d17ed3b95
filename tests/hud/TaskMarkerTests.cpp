/*
 * Plays a real level and follows the marker that hangs over an ordered object. An order pushed to
 * the task manager is looked up again by its target, and that task is then the key for finding its
 * marker. One test lets a worker walk to the object until the task runs, the other ends the level
 * with the order still waiting. Both expect the marker count to return to zero.
 */
#include <gtest/gtest.h>

#include <memory>

#include "hud/TaskMarker/TaskMarkerManager.h"
#include "kernel/GameManager/GameState.h"
#include "kernel/Interactable/ITaskMarkerPositionProvider.h"
#include "kernel/Tasks/Task.h"
#include "objects/Interactable/StateController.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "tests/hud/HudWorld.h"
#include "workers/tasks/TaskManager.h"

namespace {

using Game::Entities::Interactable::StateController;
using Game::Managers::TaskManager::ETaskStatus;
using Game::Managers::TaskManager::TaskManager;
using Game::UI::TaskMarkerManager;

StateController& Bush(HudTest::HudWorld& w, const char* name) {
  Engine::GameObject* object = w.Level.Game->engine->GetWorld().FindByName(name);
  // Throwing with the name makes a renamed level object fail the test clearly instead of
  // dereferencing null.
  if (!object || !object->Get<StateController>()) throw std::logic_error(std::string("no object ") + name);
  return *object->Get<StateController>();
}

TEST(TaskMarkers, AnOrderIsMarkedOverItsObjectUntilItsWorkerStarts) {
  HudTest::HudWorld w;
  if (!w.Play(0)) return;
  auto& markers = w.In<TaskMarkerManager>();
  auto& tasks = w.In<TaskManager>();
  StateController& bush = Bush(w, "Bush_1");
  ASSERT_TRUE(tasks.TryPushTask(bush, false));
  auto task = tasks.GetTaskForTarget(bush);
  ASSERT_NE(task, nullptr);
  // No frame is stepped after the push, so the marker has to exist as soon as the order is
  // accepted.
  Game::UI::TaskMarker* marker = markers.Find(*task);
  ASSERT_NE(marker, nullptr);
  EXPECT_TRUE(marker->GetGameObject().ActiveSelf());
  const auto& provider = static_cast<const Game::Entities::Interactable::Interfaces::ITaskMarkerPositionProvider&>(bush);
  EXPECT_EQ(marker->GetGameObject().Position(), provider.GetTaskMarkerPosition());

  // The marker stays while the worker walks, and goes when the work starts.
  bool sawWaiting = false;
  // Bounded to 600 frames, so a worker that never arrives ends in the failed assertion below
  // instead of an endless loop.
  for (int frame = 0; frame < 30 * 20 && task->GetStatus() != ETaskStatus::Running; ++frame) {
    if (task->GetStatus() != ETaskStatus::Running) sawWaiting = sawWaiting || markers.Find(*task) != nullptr;
    w.Step();
  }
  ASSERT_EQ(task->GetStatus(), ETaskStatus::Running);
  EXPECT_TRUE(sawWaiting);
  EXPECT_EQ(markers.Find(*task), nullptr);
  // The old pointer is read after the manager has dropped the task, which relies on the marker
  // object being switched off and not destroyed.
  EXPECT_FALSE(marker->GetGameObject().ActiveSelf());
  EXPECT_EQ(markers.MarkerCount(), 0);
}

TEST(TaskMarkers, TheLevelsEndTakesEveryMarkerBack) {
  HudTest::HudWorld w;
  if (!w.Play(0)) return;
  auto& markers = w.In<TaskMarkerManager>();
  auto& tasks = w.In<TaskManager>();
  ASSERT_TRUE(tasks.TryPushTask(Bush(w, "Bush_2"), false));
  EXPECT_EQ(markers.MarkerCount(), 1);
  w.Level.Game->Manager().ChangeState(Game::Managers::GameManager::GameState::GameOver);
  w.Step();
  EXPECT_EQ(markers.MarkerCount(), 0);
}

}  // namespace
