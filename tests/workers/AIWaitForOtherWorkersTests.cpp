// Workers of one task waiting for each other at the object, in level 0 over the real task manager.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/workers/StepWorkerFakes.h"
#include "tests/workers/TaskWorld.h"
#include "workers/ai/AIWaitForOtherWorkers.h"

namespace WorkersTest {
namespace {

using namespace Game::AI;
using Lines = std::vector<std::string>;

struct WaitFixture : ::testing::Test {
  TasksTest::TaskWorld level;
  Journal journal;
  std::unique_ptr<DI::Container> scope;
  TasksTest::TestTarget* rock = nullptr;
  StepWorker* ann = nullptr;
  StepWorker* bob = nullptr;
  std::shared_ptr<Game::Managers::TaskManager::Task> task;

  void SetUp() override {
    ASSERT_FALSE(HasFatalFailure());
    scope = level.world.Level().CreateChild();
    AIWaitForOtherWorkers::BindFactory(*scope);
    rock = &level.Target("Rock", "Road_1");
    rock->Count = 2;
    ann = &level.world.Game->engine->GetWorld().Create("Ann").Add<StepWorker>(journal);
    bob = &level.world.Game->engine->GetWorld().Create("Bob").Add<StepWorker>(journal);
    task = std::make_shared<Game::Managers::TaskManager::Task>(*rock, std::vector<Game::Entities::ResourceStack>{}, 0.f,
                                                               false, Game::Managers::TaskManager::ETaskType::Sync);
    task->AssignWorker(*ann);
    task->AssignWorker(*bob);
  }
  std::unique_ptr<AIWaitForOtherWorkers> Wait() { return scope->Resolve<AIWaitForOtherWorkers::Factory>().Create(task); }
};

using AIWaitForOtherWorkersTests = WaitFixture;

// Each worker marks itself ready as it starts waiting; they go on together once the object has as
// many workers as it needs, all of them ready.
TEST_F(AIWaitForOtherWorkersTests, GoesOnWhenTheTeamIsCompleteAndReady) {
  level.Home();
  auto annWaits = Wait(), bobWaits = Wait();
  annWaits->Start(*ann);
  EXPECT_FALSE(annWaits->Tick(*ann)) << "one of two ready";
  bobWaits->Start(*bob);
  EXPECT_TRUE(annWaits->Tick(*ann));
  EXPECT_TRUE(bobWaits->Tick(*bob));
  EXPECT_EQ(annWaits->LastTime(), 10);

  rock->Count = 3;
  EXPECT_FALSE(annWaits->Tick(*ann)) << "the object needs a third worker, and the way home is open: wait";
  EXPECT_TRUE(journal.Take().empty());
}

// Cut off from home while the team is short: every worker of the team that is a worker made of
// parts is teleported home (a plain IWorker on the task is left to its own controller). With the
// team complete the cut-off changes nothing.
TEST_F(AIWaitForOtherWorkersTests, ATeamCutOffFromHomeWhileShortIsTeleportedHome) {
  level.Home(EWorkerType::Villager);
  auto& carl = level.Worker("Carl", "Yard");
  task->AssignWorker(carl);
  rock->Count = 4;
  auto annWaits = Wait();
  annWaits->Start(*ann);
  EXPECT_FALSE(annWaits->Tick(*ann));
  EXPECT_EQ(journal.Take(), (Lines{"Ann.TeleportationToHome(true)", "Bob.TeleportationToHome(true)"}));

  rock->Count = 3;
  auto bobWaits = Wait();
  bobWaits->Start(*bob);
  task->SetWorkerReady(carl);
  EXPECT_TRUE(annWaits->Tick(*ann));
  EXPECT_TRUE(journal.Take().empty());
}

}  // namespace
}  // namespace WorkersTest
