/*
 * Checks a feeding building that waits until all its dinosaurs are hungry, can then be ordered,
 * feeds them when the work finishes and goes back to waiting. The dinosaurs are placed in the
 * level before the building is made, and Initialize lets it adopt them. Making a dinosaur hungry
 * changes nothing by itself: the next Tick is where the building notices. Finished and
 * StateChanges count signals on the house's own bus, so they are set to zero just before a stretch
 * that is to be measured.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kernel/BoosterManager/BoosterType.h"
#include "objects/WorkerBuilding/DinosaurHungryBuilding.h"
#include "platform/core/Log.h"
#include "tests/objects/WorkerBuildingTestsWorld.h"

namespace HouseTest {
namespace {

using Game::Entities::Interactable::DinosaurHungryBuilding;
using Game::Managers::BoosterManager::BoosterType;

class DinosaurHungryBuildingTest : public testing::Test {
 protected:
  // Figures are given by name, the sleeping one first and the active one second; an empty list
  // makes a house without them.
  TestHouse<DinosaurHungryBuilding> Make(std::vector<std::string> figures) {
    HouseShape shape;
    shape.Name = "Dinos";
    shape.States = 2;
    // The dinosaurs stand in the level; the house adopts them.
    shape.StartState = 0;
    shape.Type = EWorkerType::DinosaurHungry;
    shape.Figures = std::move(figures);
    // One place inside and one outside, so that gathering both dinosaurs at a single place after a
    // feed can be told from leaving them where they were.
    shape.Starts = {Start(-0.4f, EStart::Inside), Start(0.4f, EStart::Outside)};
    auto house = w.MakeHouse<DinosaurHungryBuilding>(shape);
    _subscriptions.push_back(house.Bus->Subscribe<ObjectSignals::InteractionFinishedSignal>([this] { ++Finished; }));
    _subscriptions.push_back(house.Bus->Subscribe<ObjectSignals::StateChangedSignal>([this] { ++StateChanges; }));
    return house;
  }
  // Two dinosaurs of the house, placed in the level.
  std::vector<WorkerFacade*> Dinosaurs() { return {&w.Placed(EWorkerType::DinosaurHungry), &w.Placed(EWorkerType::DinosaurHungry)}; }
  bool Active(Engine::GameObject* figure) { return figure->ActiveSelf(); }

  HouseWorld w;
  int Finished = 0;
  int StateChanges = 0;
  // Declared last and so destroyed first, while the counters its handlers write to still exist.
  std::vector<DI::Subscription> _subscriptions;
};

TEST_F(DinosaurHungryBuildingTest, OnceAllAreHungryTheSleepingFigureShowsAndFeedingGathersThemFed) {
  if (HasFatalFailure()) return;
  auto dinosaurs = Dinosaurs();
  auto house = Make({"Sleep", "Active"});
  DinosaurHungryBuilding& building = *house.Building;
  EXPECT_FALSE(Active(house.Figures[0]));
  EXPECT_FALSE(Active(house.Figures[1]));
  EXPECT_EQ(building.GetDinoSleepObject(), house.Figures[0]);
  EXPECT_EQ(building.GetDinoActivateObject(), house.Figures[1]);
  building.Initialize();
  ASSERT_EQ(building.WorkerCount(), 2);
  // Drops whatever was counted during Initialize, so that the checks below see the waiting alone.
  Finished = 0;

  // Waiting: the fed dinosaurs make the house neither orderable nor hinting.
  building.Tick();
  EXPECT_FALSE(building.IsInteractable());
  EXPECT_FALSE(building.IsShowingHint());
  EXPECT_EQ(Finished, 0);
  w.ViewOf(dinosaurs[0]).Hungry();
  building.Tick();
  EXPECT_EQ(Finished, 0) << "one of two";
  EXPECT_FALSE(Active(house.Figures[0]));
  w.ViewOf(dinosaurs[1]).Hungry();
  building.Tick();
  // The second Tick sees the same hungry dinosaurs; the signal must come from the change and not
  // from the condition still holding.
  building.Tick();
  EXPECT_EQ(Finished, 1) << "the last one became hungry: once";
  EXPECT_TRUE(Active(house.Figures[0]));
  EXPECT_TRUE(building.IsInteractable());
  EXPECT_TRUE(building.IsShowingHint());
  EXPECT_FALSE(building.IsShowingOutline()) << "the outline also wants the frozen flag of the availability";

  building.OnInteractionStarted();
  EXPECT_FALSE(Active(house.Figures[0]));
  EXPECT_TRUE(Active(house.Figures[1]));
  // Cancelling brings the sleeping figure back and feeds nobody, so the order has to be started
  // again before it can finish.
  building.OnInteractionCancelled();
  EXPECT_TRUE(Active(house.Figures[0]));
  EXPECT_FALSE(Active(house.Figures[1]));
  building.OnInteractionStarted();

  Finished = 0;
  StateChanges = 0;
  building.OnInteractionFinished(1);
  EXPECT_EQ(house.States[0]->Finished, 1);
  EXPECT_EQ(building.GetCurrentStateIndex(), 0) << "feeding is no upgrade";
  EXPECT_EQ(building.WorkerCount(), 2);
  for (WorkerFacade* dinosaur : dinosaurs) {
    EXPECT_EQ(w.ViewOf(dinosaur).Fed, 1);
    // Both stand at the first start's offset: with the root at (5, 3, 0) each would be at (4.6, 2,
    // 0).
    EXPECT_TRUE(Near(dinosaur->GetGameObject().Position(), house.Root->Position() + Engine::Vec3{-0.4f, -1, 0}));
  }
  EXPECT_EQ(Finished, 1);
  EXPECT_EQ(StateChanges, 1);
  EXPECT_FALSE(Active(house.Figures[0]));
  EXPECT_FALSE(Active(house.Figures[1]));
  EXPECT_FALSE(building.IsInteractable());
  // Fed dinosaurs no longer count as hungry, so this Tick must not announce a second round.
  building.Tick();
  EXPECT_EQ(Finished, 1) << "waiting again";

  // Boosters leave it alone; a dinosaur leaving hides the sleeping figure.
  building.AppliedBooster(BoosterType::UpgradeBuildings, {});
  EXPECT_EQ(building.WorkerCount(), 2);
  // Feeding has already hidden the figure. It is switched on by hand, or the check after the exit
  // would pass without the exit doing anything.
  house.Figures[0]->SetActive(true);
  dinosaurs[0]->WorkerExit();
  EXPECT_FALSE(Active(house.Figures[0]));
}

TEST_F(DinosaurHungryBuildingTest, WithoutItsFiguresItSaysSoAndStillFeeds) {
  if (HasFatalFailure()) return;
  auto dinosaurs = Dinosaurs();
  auto house = Make({});
  DinosaurHungryBuilding& building = *house.Building;
  // Logged while the house is being made, before Initialize.
  EXPECT_TRUE(w.Logged(Engine::LogLevel::Error,
                       "DinosaurHungryBuilding: the object Dinos needs two figures (skeletal animations without a "
                       "state) and has 0; it works without them"));
  building.Initialize();
  for (WorkerFacade* dinosaur : dinosaurs) w.ViewOf(dinosaur).Hungry();
  building.Tick();
  EXPECT_EQ(Finished, 1);
  // Start, finish and cancel each switch figures when there are any; here all three run without
  // them, and the feed must still reach both dinosaurs.
  building.OnInteractionStarted();
  building.OnInteractionFinished(1);
  building.OnInteractionCancelled();
  for (WorkerFacade* dinosaur : dinosaurs) EXPECT_EQ(w.ViewOf(dinosaur).Fed, 1);
}

}  // namespace
}  // namespace HouseTest
