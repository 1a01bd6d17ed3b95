/*
 * Checks a house whose workers are heroes: one placed on the level beforehand and one the house
 * makes itself. Both tests start it in stage 2, call Initialize to gather the workers, then send
 * them through the house and read worker counts, states and the signals noted by the world. The
 * second test goes the same way without worker signals.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "objects/WorkerBuilding/HeroBuilding.h"
#include "platform/core/Log.h"
#include "tests/objects/WorkerBuildingTestsWorld.h"

namespace HouseTest {
namespace {

using Game::Entities::Interactable::HeroBuilding;

class HeroBuildingTest : public testing::Test {
 protected:
  HouseWorld w;
};

TEST_F(HeroBuildingTest, TheHeroIsLetOutAsSoonAsItComesInAndItsSignalsFollow) {
  if (HasFatalFailure()) return;
  // Placed before Initialize, which adopts this hero and so makes only one more to reach the two
  // workers expected below.
  WorkerFacade& placed = w.Placed(EWorkerType::MainHero);
  HouseShape shape;
  shape.StartState = 2;
  shape.Type = EWorkerType::MainHero;
  shape.Starts = {Start(0, EStart::Inside), Start(0.3f, EStart::Inside)};
  auto house = w.MakeHouse<HeroBuilding>(shape);
  HeroBuilding& building = *house.Building;
  building.Initialize();
  ASSERT_EQ(building.WorkerCount(), 2);
  // The placed hero is adopted as any worker is; the made one is a hero by name.
  EXPECT_EQ(placed.GetGameObject().Name(), "Worker0");
  IWorker* hero = building.GetWorkers()[1];
  EXPECT_EQ(hero->GetSceneObject().Name(), "Hero1");
  EXPECT_EQ(hero->GetWorkerState(), EWorkerState::Free) << "its Inside start position is not read";
  EXPECT_EQ(building.WorkerInBuildingCount(), 0);
  // The order counts too: the adopted hero is only announced, while the made one also enters and
  // exits within Initialize.
  EXPECT_EQ(w.Signals, (std::vector<std::string>{"created Worker0", "created Hero1", "enter Hero1", "exit Hero1",
                                                 "exit Hero1"}));
  w.Signals.clear();
  // No frame runs between this call and the checks, so the hero must be out again by the time
  // WorkerEnter returns.
  building.WorkerEnter(*hero);
  EXPECT_EQ(hero->GetWorkerState(), EWorkerState::Free);
  EXPECT_EQ(building.WorkerInBuildingCount(), 0);
  EXPECT_EQ(w.Signals, (std::vector<std::string>{"enter Hero1", "exit Hero1"}));
}

TEST_F(HeroBuildingTest, AHeroHouseWithoutWorkerSignalsIsBuiltAndWorks) {
  if (HasFatalFailure()) return;
  WorkerFacade& placed = w.Placed(EWorkerType::MainHero);
  HouseShape shape;
  shape.StartState = 2;
  shape.Type = EWorkerType::MainHero;
  shape.WorkerSignals = false;
  shape.Starts = {Start(0, EStart::Inside), Start(0.3f, EStart::Inside)};
  auto house = w.MakeHouse<HeroBuilding>(shape);
  HeroBuilding& building = *house.Building;
  building.Initialize();
  EXPECT_TRUE(building.IsAlive());
  ASSERT_EQ(building.WorkerCount(), 2);
  EXPECT_EQ(placed.GetWorkerProviderBuilding(), &building);
  building.WorkerEnter(*building.GetWorkers()[1]);
  building.UnregisteredWorker(placed);
  // The count falls from 2 to 1, yet the house stays registered for its worker type.
  EXPECT_EQ(building.WorkerCount(), 1);
  EXPECT_EQ(w.BuildingRegistry().GetBuildingForWorkerType(EWorkerType::MainHero), &building);
}

}  // namespace
}  // namespace HouseTest
