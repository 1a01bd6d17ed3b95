/*
 * Pushes a real task onto level 0's Bush_1 and follows its bar from the first running frame until
 * the bar manager no longer finds it, then checks the fill arithmetic on bare timeout records. The
 * bar and its timeout are both looked up by the task object, so the task manager must accept the
 * push before anything can be asked about the bar.
 */
#include <gtest/gtest.h>

#include "hud/InteractionBar/InteractionBarManager.h"
#include "kernel/Settings/BalanceSettings.h"
#include "kernel/Tasks/Task.h"
#include "objects/Interactable/StateController.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/Image.h"
#include "tests/hud/HudWorld.h"
#include "workers/tasks/TaskManager.h"

namespace {

using Game::Managers::TaskManager::ETaskStatus;
using Game::UI::InteractionBar::InteractionBarManager;

TEST(InteractionBar, AWorkedBushShowsABarThatFillsOverItsWorkAndGoesWhenItEnds) {
  HudTest::HudWorld w;
  if (!w.Play(0)) return;
  auto* object = w.Level.Game->engine->GetWorld().FindByName("Bush_1");
  ASSERT_NE(object, nullptr);
  auto& bush = *object->Get<Game::Entities::Interactable::StateController>();
  auto& tasks = w.In<Game::Managers::TaskManager::TaskManager>();
  auto& bars = w.In<InteractionBarManager>();
  ASSERT_TRUE(tasks.TryPushTask(bush, false));
  auto task = tasks.GetTaskForTarget(bush);
  ASSERT_NE(task, nullptr);
  // Bounded at 600 steps, so a task that never gets to Running fails the assertion after the loop
  // instead of hanging the run.
  for (int frame = 0; frame < 600 && task->GetStatus() != ETaskStatus::Running; ++frame) {
    EXPECT_EQ(bars.Find(*task), nullptr) << "no bar before the work runs";
    w.Step();
  }
  ASSERT_EQ(task->GetStatus(), ETaskStatus::Running);
  auto* bar = bars.Find(*task);
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->GetGameObject().Parent(), &w.Node("InteractionBar"));
  const auto* data = bars.TimeoutOf(*task);
  ASSERT_NE(data, nullptr);
  EXPECT_FLOAT_EQ(data->MaxTimeout, bush.GetBalanceSettings()->InteractionTime);
  w.Step(5);
  const float early = bar->Fill()->FillAmount();
  EXPECT_GT(early, 0);
  w.Step(5);
  EXPECT_GT(bar->Fill()->FillAmount(), early);
  for (int frame = 0; frame < 600 && bars.Find(*task); ++frame) w.Step();
  EXPECT_EQ(bars.Find(*task), nullptr) << "the finished work takes its bar away";
  // The view is still read after the manager has let go of it: an ended bar is switched off, not
  // destroyed.
  EXPECT_FALSE(bar->GetGameObject().ActiveSelf());
}

TEST(InteractionBar, AFullLengthOfNothingIsAFullBar) {
  // Timeout counts down to zero: 2 left of 4 is 1 - 2/4 = 0.5, and -3 of 4 would be 1.75 but is
  // held at 1. With a length of 0 there is nothing to divide by, and the answer is 1 whatever the
  // timeout.
  const InteractionBarManager::TimeoutData cases[] = {{0, 0, {}}, {-1, 0, {}}, {2, 4, {}}, {-3, 4, {}}};
  const float expected[] = {1, 1, 0.5f, 1};
  for (size_t i = 0; i < std::size(cases); ++i) EXPECT_FLOAT_EQ(cases[i].GetProgress(), expected[i]) << i;
}

}  // namespace
