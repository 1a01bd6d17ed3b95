/*
 * Fires spell signals on the bus of a running world and checks that one worker's speed multiplier
 * follows the acceleration spell and no other kind used here.
 */
#include <gtest/gtest.h>

#include "kernel/SpellManager/Signals/SpellStartedSignal.h"
#include "kernel/SpellManager/Signals/SpellStopedSignal.h"
#include "tests/workers/HandledWorkers.h"

namespace TasksTest {
namespace {

using Game::Managers::SpellManager::ESpellType;
using Game::Managers::SpellManager::Signals::SpellStartedSignal;
using Game::Managers::SpellManager::Signals::SpellStopedSignal;

TEST(WorkerBonusHandler, TheAccelerationSpellSetsTheSpeedAndItsEndPutsItBackToOne) {
  HandledWorld world;
  if (testing::Test::HasFatalFailure()) return;
  auto& worker = world.Make("Ann", "Yard");
  // A booster factor set by the house is not restored when the spell ends.
  worker.SetSpeedMultiplier(1.25f);
  // A different spell type must leave 1.25 in place, although its own value is 3.
  world.Bus().Fire(SpellStartedSignal{ESpellType::AdditionalResources, 3});
  EXPECT_EQ(worker.SpeedMultiplier, 1.25f);
  // The signal's 2 replaces the multiplier outright; scaling the 1.25 would give 2.5.
  world.Bus().Fire(SpellStartedSignal{ESpellType::Acceleration, 2});
  EXPECT_EQ(worker.SpeedMultiplier, 2);
  world.Bus().Fire(SpellStopedSignal{ESpellType::AdditionalWorker});
  EXPECT_EQ(worker.SpeedMultiplier, 2);
  world.Bus().Fire(SpellStopedSignal{ESpellType::Acceleration});
  EXPECT_EQ(worker.SpeedMultiplier, 1);
}

}  // namespace
}  // namespace TasksTest
