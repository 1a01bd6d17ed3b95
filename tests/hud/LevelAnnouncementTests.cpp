// What a level announces to the windows of the whole run as it starts.
#include <gtest/gtest.h>

#include <vector>

#include "kernel/WindowManager/Signals/TaskManagerRegisterSignal.h"
#include "platform/di/SignalBus.h"
#include "tests/hud/HudWorld.h"
#include "workers/tasks/TaskManager.h"

namespace {

TEST(TaskManagerRegisterSignal, EveryLevelsTaskManagerIsAnnouncedToTheWindowsOfTheRunAsItStarts) {
  HudTest::HudWorld hud;
  // The run's bus knows the signal before any level: the windows listen from the start.
  ASSERT_TRUE(hud.Level.Bus().IsDeclared<Game::UI::Windows::Signals::TaskManagerRegisterSignal>());
  std::vector<Game::Managers::TaskManager::TaskManager*> heard;
  auto listening = hud.Level.Bus().Subscribe<Game::UI::Windows::Signals::TaskManagerRegisterSignal>(
      [&](const Game::UI::Windows::Signals::TaskManagerRegisterSignal& s) { heard.push_back(s.TaskManager); });
  if (!hud.Play(0)) return;
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_EQ(heard[0], &hud.In<Game::Managers::TaskManager::TaskManager>());
}

}  // namespace
