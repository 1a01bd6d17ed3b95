// The level's worker registry on level 0: registration order, the two notions of free, the searches.
#include <gtest/gtest.h>

#include "kernel/Workers/Signals/WorkerCreatedSignal.h"
#include "tests/workers/TaskWorld.h"

namespace TasksTest {
namespace {

// Each Worker call of the world registers the worker it makes: two of them and one explicit
// RegisterWorker give the three signals counted here.
TEST(WorkerManager, KeepsRegistrationOrderListsATwiceRegisteredWorkerTwiceAndRemovesOneEntry) {
  TaskWorld w;
  if (testing::Test::HasFatalFailure()) return;
  int created = 0;
  auto heard = w.Bus().Subscribe<Game::Managers::WorkerManager::Signals::WorkerCreatedSignal>([&] { ++created; });
  auto& ann = w.Worker("Ann", "Yard");
  auto& bob = w.Worker("Bob", "Yard", EWorkerType::Villager);
  // No check for duplicates: Ann gets a second entry and another signal, and GetWorkerCount, which
  // goes by entries, then reports two workers of her type.
  w.Registry().RegisterWorker(ann);
  EXPECT_EQ(created, 3);
  using Workers = std::vector<Game::Entities::Workers::IWorker*>;
  EXPECT_EQ(w.Registry().GetAllWorkers(), (Workers{&ann, &bob, &ann}));
  EXPECT_EQ(w.Registry().GetWorkerCount(EWorkerType::Worker), 2);
  w.Registry().RemoveWorker(ann);
  // Only the earliest entry goes, so Ann, Bob, Ann becomes Bob, Ann and she still counts as
  // registered.
  EXPECT_EQ(w.Registry().GetAllWorkers(), (Workers{&bob, &ann}));
  EXPECT_EQ(created, 3) << "removing fires nothing";
  // Asking for zero workers holds even for a type with none registered, while HasWorker needs at
  // least one.
  EXPECT_TRUE(w.Registry().HasWorkers(EWorkerType::Cloud, 0));
  EXPECT_FALSE(w.Registry().HasWorker(EWorkerType::Cloud));
  EXPECT_EQ(w.Registry().GetWorker(EWorkerType::Villager, EWorkerState::Free), &bob);
  EXPECT_EQ(w.Registry().GetWorker(EWorkerType::Villager, EWorkerState::Busy), nullptr);
}

TEST(WorkerManager, AWaitingWorkerIsFreeForGetFreeWorkerButNotForTheTaskSearches) {
  TaskWorld w;
  if (testing::Test::HasFatalFailure()) return;
  auto& ann = w.Worker("Ann", "Yard");
  auto& bob = w.Worker("Bob", "Road_1");
  ann.State = EWorkerState::Waiting;
  bob.State = EWorkerState::Busy;
  bob.Remaining = 2;
  const Engine::Vec3 bush = w.Point("Bush_1").GetGameObject().Position();
  EXPECT_EQ(w.Registry().GetFreeWorker(EWorkerType::Worker), &ann);
  EXPECT_FALSE(w.Registry().HasFreeWorkers(EWorkerType::Worker, 1));
  EXPECT_EQ(w.Registry().GetNearestWorker(EWorkerType::Worker, bush), nullptr) << "everyone busy";
  // With a time given, a busy worker counts if its remaining time is no longer than that: Bob's 2
  // passes at 2.0 and fails at 1.9.
  EXPECT_TRUE(w.Registry().HasWorkers(EWorkerType::Worker, 2, 2.0f)) << "Waiting is no Busy; Bob is done in time";
  EXPECT_FALSE(w.Registry().HasWorkers(EWorkerType::Worker, 2, 1.9f));
  EXPECT_TRUE(w.Registry().HasWorkers(EWorkerType::Worker, EWorkerState::Busy, 1));

  // Two free at the same path length: the one registered first.
  ann.State = EWorkerState::Free;
  bob.State = EWorkerState::Free;
  auto& cid = w.Worker("Cid", "Yard");
  // Ann was registered before Bob, so he wins by his shorter path from Road_1; order decides only
  // between equals such as Ann and Cid, both in the Yard.
  EXPECT_EQ(w.Registry().GetNearestWorker(EWorkerType::Worker, bush), &bob);
  bob.State = EWorkerState::Busy;
  EXPECT_EQ(w.Registry().GetNearestWorker(EWorkerType::Worker, bush), &ann);
  EXPECT_EQ(w.Registry().GetPriorityWorker(EWorkerType::Worker, 0, bush), &ann);
  // A busy worker with nothing left to do ranks level with a free one, so Ann ties with Cid and
  // wins by order. At 0.1 remaining she falls behind him, though both stand in the same place.
  ann.State = EWorkerState::Busy;
  ann.Remaining = 0;
  EXPECT_EQ(w.Registry().GetPriorityWorker(EWorkerType::Worker, 0, bush), &ann) << "done now, and first";
  ann.Remaining = 0.1f;
  EXPECT_EQ(w.Registry().GetPriorityWorker(EWorkerType::Worker, 0, bush), &cid);
}

}  // namespace
}  // namespace TasksTest
