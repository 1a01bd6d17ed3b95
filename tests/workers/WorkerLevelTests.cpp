#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "effects/FXDropResourcesManager/FXDropResourcesManager.h"
#include "effects/FXFloatingResourcesManager/FXFloatingResourcesManager.h"
#include "kernel/FXDropResourcesManager/IFXDropResourcesManager.h"
#include "kernel/FXFloatingResourcesManager/IFXFloatingResourcesManager.h"
#include "kernel/GameManager/IGameManager.h"
#include "tests/workers/WorkerLevelWorld.h"
#include "workers/worker/WorkerModel.h"
#include "workers/worker/WorkerView.h"

namespace WorkerLevelTest {
namespace {

using Game::Entities::Enums::EResourceType;
using Game::Managers::GameManager::GameState;

// Lines of `notes` that start with `prefix`, in order.
Journal Starting(const Journal& notes, const std::string& prefix) {
  Journal out;
  for (const auto& line : notes)
    if (line.rfind(prefix, 0) == 0) out.push_back(line);
  return out;
}

TEST(WorkerLevel, AWorkerFromTheLevelsTemplateWorksAnObjectAndCarriesItsYieldHome) {
  WorkerLevelWorld w(TasksTest::TaskWorld::Stage::PreGameplay);
  auto& house = w.House();
  WorkerFacade& worker = w.HomeWorker(house);
  EXPECT_EQ(worker.GetWorkerState(), EWorkerState::InBuilding);
  EXPECT_EQ(worker.WorkerProviderBuilding(), &house);
  // It joins the registry once the level plays and its way home is open.
  w.Frame(3);
  w.world.StartGameplay();
  ASSERT_GT(w.RunUntil([&] { return w.IsRegistered(worker); }, 60), 0) << "the worker never joined the registry";

  auto& bush = w.Target<YieldingTarget>("Bush_1", "Bush_1");
  const int food = w.Stock().GetResourceCount(EResourceType::Food);
  w.Take();
  ASSERT_TRUE(w.Tasks().TryPushTask(bush, false));
  // The task manager's tick gives it the order: it leaves the house and walks.
  ASSERT_GT(w.RunUntil([&] { return worker.GetWorkerState() == EWorkerState::Busy; }, 10), 0);
  EXPECT_EQ(Starting(house.Notes, "exit"), (Journal{"exit Worker(Clone)"}));
  EXPECT_FALSE(w.Part<Game::Entities::Workers::WorkerView>(worker).IsInvisible());
  // It works the bush, carries the food home and goes in.
  ASSERT_GT(w.RunUntil([&] { return worker.GetWorkerState() == EWorkerState::InBuilding; }, 900), 0)
      << "the worker never came home";
  const Journal notes = w.Take();
  const Journal onBush = Starting(notes, "started Bush_1");
  EXPECT_EQ(onBush.size(), 1u);
  const auto finished = std::find(notes.begin(), notes.end(), "finished Bush_1 1");
  ASSERT_NE(finished, notes.end());
  EXPECT_LT(std::find(notes.begin(), notes.end(), "started Bush_1"), finished);
  EXPECT_EQ(w.Stock().GetResourceCount(EResourceType::Food), food + 3);
  auto& drops = dynamic_cast<Game::FX::FXDropResourcesManager&>(w.world.InLevel<Game::FX::IFXDropResourcesManager>());
  ASSERT_FALSE(drops.Flights().empty());
  EXPECT_EQ(drops.Flights().back().Resources.front().ResourceCount, 3);
  EXPECT_EQ(Starting(house.Notes, "enter"), (Journal{"enter Worker(Clone)", "enter Worker(Clone)"}));
  EXPECT_TRUE(w.Part<Game::Entities::Workers::WorkerView>(worker).IsInvisible());
}

}  // namespace
}  // namespace WorkerLevelTest
