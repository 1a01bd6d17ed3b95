/*
 * Fixes how a worker house fills itself: Initialize adopts the workers of its kind already
 * standing in the scene and makes the rest, and each upgrade below the cap makes one more. A test
 * describes a house in a HouseShape, lets the HouseWorld construct it, calls Initialize and then
 * reads the building, the stage doubles, the registries, the log and the noted signals. Placed
 * workers, the buildings asset and the game state must be in place before Initialize, because that
 * is when the house acts on them. Signal lists are compared whole or from their start, so the
 * order of create, enter and exit is part of what is checked.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "kernel/BoosterManager/BoosterType.h"
#include "platform/core/Log.h"
#include "tests/objects/WorkerBuildingTestsWorld.h"

namespace HouseTest {
namespace {

using Game::Managers::BoosterManager::BoosterType;

// Matches a whole entry exactly; its place in the list and repeats of it do not matter.
bool Has(const std::vector<std::string>& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}
// Reads the flags from the stage doubles themselves, in stage order, so a test sees what the
// building wrote to every stage and not just the answer for the current one.
std::vector<bool> Flags(const TestHouse<WorkerBuilding>& house) {
  std::vector<bool> flags;
  for (HouseStage* stage : house.States) flags.push_back(stage->Interactable);
  return flags;
}

class WorkerBuildingTest : public testing::Test {
 protected:
  // Built anew with the fixture for each test, so workers, houses and signals of one test never
  // reach another.
  HouseWorld w;
};

TEST_F(WorkerBuildingTest, TheLevelSetsCapAndStartNumberThenPlacedWorkersAreAdoptedAndTheRestAreMade) {
  if (HasFatalFailure()) return;
  // The level's entry raises the start number to 3 and caps the upgrades at 2.
  w.Asset({{"Home", 3, 2}});
  // Two workers of the house's kind and one of another. With a start number of 3, the two are
  // adopted and 3 - 2 = 1 is left to make. The cloud must be passed over.
  WorkerFacade& first = w.Placed(EWorkerType::Worker);
  WorkerFacade& second = w.Placed(EWorkerType::Worker);
  WorkerFacade& cloud = w.Placed(EWorkerType::Cloud);
  HouseShape shape;
  shape.GoalTag = "Home";
  // One entry per worker slot. Slots 0 and 1 go to the adopted workers, whose Inside or Outside is
  // not acted on; slot 2 decides where the made worker starts.
  shape.Starts = {Start(-0.5f, EStart::Inside), Start(0, EStart::Outside), Start(0.5f, EStart::Inside)};
  auto house = w.MakeHouse(shape);
  WorkerBuilding& building = *house.Building;
  building.Initialize();

  // The shape leaves both its numbers at 0, so the 2 and the 3 come from the asset's entry for the
  // tag "Home".
  EXPECT_EQ(building.GetMaxState(), 2);
  EXPECT_EQ(building.StartState, 3);
  EXPECT_EQ(building.GetCurrentStateIndex(), 0) << "the stage shown was taken before the level's number";
  // A cap of 2 leaves stages 0 and 1 open for orders: finishing stage 1 leads to stage 2, which is
  // the last one allowed and therefore closed. The doubles begin with true, so each false was
  // written by the building.
  EXPECT_EQ(Flags(house), (std::vector<bool>{true, true, false, false}));
  for (int i = 0; i < 4; ++i) EXPECT_EQ(house.States[i]->GetGameObject()->ActiveSelf(), i == 0) << i;

  // Fatal on purpose: the lines below index the worker list and would read past its end if it were
  // shorter.
  ASSERT_EQ(building.WorkerCount(), 3);
  EXPECT_EQ(building.GetWorkers()[0], &first);
  EXPECT_EQ(building.GetWorkers()[1], &second);
  // Names go by slot, whether the worker was adopted or made, so the made one continues the count
  // as Worker2.
  EXPECT_EQ(first.GetGameObject().Name(), "Worker0");
  EXPECT_EQ(second.GetGameObject().Name(), "Worker1");
  // Adopted: registered whatever the game state, homed, not entered.
  for (WorkerFacade* adopted : {&first, &second}) {
    EXPECT_TRUE(w.IsInRegistry(*adopted));
    EXPECT_EQ(adopted->GetWorkerState(), EWorkerState::Waiting);
    EXPECT_EQ(adopted->GetWorkerProviderBuilding(), &building);
  }
  IWorker* made = building.GetWorkers()[2];
  EXPECT_EQ(made->GetSceneObject().Name(), "Worker2");
  EXPECT_TRUE(Near(made->GetSceneObject().Position(), house.Root->Position() + Engine::Vec3{0.5f, -1, 0}));
  EXPECT_TRUE(made->IsWorkerInBuilding());
  EXPECT_TRUE(w.IsInRegistry(*made)) << "made in Gameplay";
  // Counts the workers that have entered, not those that belong to the house: 1 of the 3 here, as
  // the adopted ones wait outside.
  EXPECT_EQ(building.WorkerInBuildingCount(), 1);
  // Adopted workers are announced as created too, but no enter follows for them, although slot 0
  // says Inside.
  EXPECT_EQ(w.Signals, (std::vector<std::string>{"created Worker0", "created Worker1", "created Worker2", "enter Worker2"}));

  // Another kind stays out of it.
  EXPECT_FALSE(w.IsInRegistry(cloud));
  EXPECT_EQ(cloud.GetWorkerProviderBuilding(), nullptr);
  EXPECT_EQ(w.BuildingRegistry().GetBuildingForWorkerType(EWorkerType::Worker), &building);
  EXPECT_EQ(w.BuildingRegistry().GetBuildingForWorkerType(EWorkerType::Cloud), nullptr);

  // Stand positions: by slot, by worker, the building itself past them or for a stranger.
  const Engine::Vec3 at = house.Root->Position();
  // One position per start entry. In the lines below, worker second sits in slot 1, whose x is 0,
  // so only the -1 on y is added to the house's position.
  EXPECT_EQ(building.GetWorkerPositions().size(), 3u);
  EXPECT_TRUE(Near(building.GetWorkerPosition(second), at + Engine::Vec3{0, -1, 0}));
  EXPECT_TRUE(Near(building.GetWorkerPosition(3), at));
  EXPECT_TRUE(Near(building.GetWorkerPosition(-1), at));
  EXPECT_TRUE(Near(building.GetWorkerPosition(cloud), at));
}

TEST_F(WorkerBuildingTest, AHouseWhoseTagTheLevelDoesNotListKeepsItsOwnStatesAndTheLogNamesTheTag) {
  if (HasFatalFailure()) return;
  // Farm's cap is 1 and the hut's own is 2, so the cap read below shows whose number was used.
  w.Asset({{"Farm", 0, 1}});
  HouseShape shape;
  shape.GoalTag = "Hut";
  shape.StartState = 1;
  shape.MaximumState = 2;
  shape.Starts = {Start(0, EStart::Inside)};
  auto house = w.MakeHouse(shape);
  house.Building->Initialize();
  EXPECT_TRUE(w.Logged(Engine::LogLevel::Error,
                       "BuildingManager: the level's buildings asset has no entry for the goal tag \"Hut\" of the "
                       "building Home; it keeps its own states"));
  EXPECT_EQ(house.Building->GetMaxState(), 2);
  EXPECT_EQ(house.Building->WorkerCount(), 1);
}

TEST_F(WorkerBuildingTest, AWorkerMadeToStartOutsideEntersAndLeavesAtOnceAndAWorkerComesAndGoes) {
  if (HasFatalFailure()) return;
  HouseShape shape;
  shape.StartState = 1;
  // StartState 1 makes a single worker, which takes the first entry and starts Outside; the second
  // entry stays unused.
  shape.Starts = {Start(0.3f, EStart::Outside), Start(0, EStart::Inside)};
  auto house = w.MakeHouse(shape);
  WorkerBuilding& building = *house.Building;
  building.Initialize();
  ASSERT_EQ(building.WorkerCount(), 1);
  IWorker* worker = building.GetWorkers()[0];
  // Even a worker that starts outside passes through the house first. The exit is what leaves it
  // Free and brings the inside count back to 0.
  EXPECT_EQ(w.Signals, (std::vector<std::string>{"created Worker0", "enter Worker0", "exit Worker0"}));
  EXPECT_EQ(worker->GetWorkerState(), EWorkerState::Free);
  EXPECT_FALSE(worker->IsWorkerInBuilding());
  EXPECT_EQ(building.WorkerInBuildingCount(), 0);

  // Home again, twice: inside once. Out by its own WorkerExit. Then taken away.
  w.Signals.clear();
  // Entering twice fires the signal twice but counts the worker once, so a repeated arrival cannot
  // push the inside count above the number of workers.
  building.WorkerEnter(*worker);
  building.WorkerEnter(*worker);
  EXPECT_EQ(building.WorkerInBuildingCount(), 1);
  EXPECT_TRUE(worker->IsWorkerInBuilding());
  // The exit is asked of the worker and not of the building, yet the building's count must still
  // fall.
  worker->WorkerExit();
  EXPECT_EQ(building.WorkerInBuildingCount(), 0);
  building.WorkerEnter(*worker);
  // Taken away while inside: the inside count drops along with the worker count, and the signals
  // end with "removed" and no exit before it.
  building.UnregisteredWorker(*worker);
  EXPECT_EQ(building.WorkerCount(), 0);
  EXPECT_EQ(building.WorkerInBuildingCount(), 0);
  EXPECT_EQ(w.Signals, (std::vector<std::string>{"enter Worker0", "enter Worker0", "exit Worker0", "enter Worker0",
                                                 "removed Worker0"}));
}

// A number of stages, the authored MaximumState, and the cap expected from them, which is the
// index of the last stage that can be reached.
struct CapRow {
  int States;
  int MaximumState;
  int Cap;
};

TEST_F(WorkerBuildingTest, UpgradesStopAtTheCapEachMakingAWorkerThatEndsInside) {
  if (HasFatalFailure()) return;
  // 0 and anything past the last stage stand for the last stage.
  const std::vector<CapRow> rows = {{4, 0, 3}, {4, 4, 3}, {4, 2, 2}, {1, 0, 0}};
  // With 4 stages the last index is 3, so MaximumState 0 and 4 both give 3, while 2 is kept as it
  // is. A single stage gives a cap of 0: that house is finished from the start and the upgrade
  // loop below does not run.
  for (const CapRow& row : rows) {
    SCOPED_TRACE(testing::Message() << row.States << " states, MaximumState " << row.MaximumState);
    // A world of its own: a house adopts every worker of its kind that stands in the scene.
    HouseWorld w;
    // This world hides the fixture's own w. A fatal failure inside its constructor only ends the
    // constructor and comes back here, so the test has to leave by itself.
    if (HasFatalFailure()) return;
    HouseShape shape;
    shape.Name = "Home" + std::to_string(row.MaximumState) + "_" + std::to_string(row.States);
    shape.States = row.States;
    shape.MaximumState = row.MaximumState;
    // Three entries cover the largest cap, 3. All say Outside, so a worker found inside at the end
    // was brought back in by the upgrade.
    shape.Starts = {Start(0, EStart::Outside), Start(0.2f, EStart::Outside), Start(0.4f, EStart::Outside)};
    auto house = w.MakeHouse(shape);
    WorkerBuilding& building = *house.Building;
    building.Initialize();
    EXPECT_EQ(building.GetMaxState(), row.Cap);
    EXPECT_EQ(building.WorkerCount(), 0) << "StartState 0 makes no worker";
    // Each pass begins on stage number stage and finishes one order, which moves the house one
    // stage on and adds one worker: after the pass with stage 1 there are 2 workers.
    for (int stage = 0; stage < row.Cap; ++stage) {
      ASSERT_EQ(building.GetCurrentStateIndex(), stage);
      EXPECT_TRUE(building.IsInteractable());
      EXPECT_FALSE(building.IsLastState());
      EXPECT_TRUE(building.IsShowingHint());
      EXPECT_TRUE(building.IsAvailableBonus());
      building.OnInteractionFinished(1);
      // The finish is handed on to the stage being left, exactly once, before the next stage takes
      // over.
      EXPECT_EQ(house.States[stage]->Finished, 1);
      EXPECT_EQ(building.WorkerCount(), stage + 1);
    }
    // For {4, 2, 2} the house rests on stage 2 although a stage 3 exists, and it must behave as
    // finished there.
    EXPECT_EQ(building.GetCurrentStateIndex(), row.Cap);
    EXPECT_FALSE(building.IsInteractable());
    EXPECT_TRUE(building.IsLastState());
    EXPECT_FALSE(building.IsShowingHint());
    EXPECT_FALSE(building.IsAvailableBonus());
    // Every upgrade's worker ends inside, though its start position says Outside.
    EXPECT_EQ(building.WorkerInBuildingCount(), row.Cap);
    // The first upgrade gives four signals: the creation, the enter and exit of the Outside start,
    // then the enter that brings the worker home. Later upgrades add more, so only the first four
    // are compared; with a cap of 0 there are none to take.
    if (row.Cap > 0) {
      EXPECT_EQ(std::vector<std::string>(w.Signals.begin(), w.Signals.begin() + 4),
                (std::vector<std::string>{"created Worker0", "enter Worker0", "exit Worker0", "enter Worker0"}));
    }
  }
}

// A game state, and whether a worker made in it is put in the worker registry at once: one made by
// Initialize, and one made by an upgrade.
struct StateRow {
  GameState State;
  bool RegisteredAtStart;
  bool RegisteredByUpgrade;
};

TEST_F(WorkerBuildingTest, TheHouseRegistersItsNewWorkersOnlyInTheGameStatesOfTheirMaking) {
  if (HasFatalFailure()) return;
  // The two columns differ in PreGameplay only: the house's first workers are registered there, an
  // upgrade's worker is not.
  const std::vector<StateRow> rows = {
      {GameState::LevelLoading, false, false},
      {GameState::PreGameplay, true, false},
      {GameState::BoosterApplying, true, true},
      {GameState::Gameplay, true, true},
  };
  for (const StateRow& row : rows) {
    SCOPED_TRACE(Game::Managers::GameManager::ToString(row.State));
    HouseWorld w;
    if (HasFatalFailure()) return;
    // Set before the house exists, and left unchanged, so that both the first worker and the
    // upgrade's worker are made in this state.
    w.GameStates.State = row.State;
    HouseShape shape;
    shape.Name = "Home" + Game::Managers::GameManager::ToString(row.State);
    shape.StartState = 1;
    shape.Starts = {Start(0, EStart::Inside), Start(0.2f, EStart::Inside)};
    auto house = w.MakeHouse(shape);
    house.Building->Initialize();
    house.Building->OnInteractionFinished(1);
    ASSERT_EQ(house.Building->WorkerCount(), 2);
    EXPECT_EQ(w.IsInRegistry(*house.Building->GetWorkers()[0]), row.RegisteredAtStart);
    EXPECT_EQ(w.IsInRegistry(*house.Building->GetWorkers()[1]), row.RegisteredByUpgrade);
    // It is homed in any case; it registers itself once play begins.
    EXPECT_EQ(w.Facade(house.Building->GetWorkers()[1]).GetWorkerProviderBuilding(), house.Building);
  }
}

TEST_F(WorkerBuildingTest, TheUpgradeBoosterUpgradesOnceBelowTheCapAndTheAccelerationSpeedsLaterWorkers) {
  if (HasFatalFailure()) return;
  HouseShape shape;
  shape.States = 3;
  // An authored start number sets the stage as well as the worker count, so the house begins on
  // stage 1 with 1 worker and is one upgrade short of its cap.
  shape.StartState = 1;
  shape.MaximumState = 2;
  shape.Starts = {Start(0, EStart::Inside), Start(0.2f, EStart::Inside), Start(0.4f, EStart::Inside)};
  auto house = w.MakeHouse(shape);
  WorkerBuilding& building = *house.Building;
  building.Initialize();
  building.AppliedBooster(BoosterType::UpgradeBuildings, {});
  EXPECT_EQ(building.GetCurrentStateIndex(), 2);
  EXPECT_EQ(building.WorkerCount(), 2);
  building.AppliedBooster(BoosterType::UpgradeBuildings, {});
  EXPECT_EQ(building.GetCurrentStateIndex(), 2) << "at the cap";
  EXPECT_EQ(building.WorkerCount(), 2);
  // A booster that is no concern of the house changes nothing.
  building.AppliedBooster(BoosterType::StartPack, {});
  EXPECT_EQ(building.WorkerCount(), 2);

  IWorker* before = building.GetWorkers()[0];
  building.AppliedBooster(BoosterType::Acceleration, {1.5f});
  // Made after Initialize, so it is not adopted by itself; RegisteredWorker hands it to the house.
  // It takes the next free slot, 2, and receives the 1.5 the house has kept from the booster.
  WorkerFacade& added = w.Placed(EWorkerType::Worker);
  building.RegisteredWorker(added);
  EXPECT_TRUE(Has(w.Calls(&added), "SetSpeedMultiplier 1.5"));
  EXPECT_FALSE(Has(w.Calls(before), "SetSpeedMultiplier 1.5")) << "the booster speeds those itself";
  EXPECT_EQ(added.GetGameObject().Name(), "Worker2");
}

TEST_F(WorkerBuildingTest, AHeroHouseMakesItsFirstHeroFromTheOtherTemplateAndThenHousesMainHeroes) {
  if (HasFatalFailure()) return;
  HouseShape shape;
  shape.StartState = 2;
  shape.Type = EWorkerType::MainHeroZarozido;
  shape.Starts = {Start(0, EStart::Inside), Start(0.2f, EStart::Inside)};
  auto house = w.MakeHouse(shape);
  house.Building->Initialize();
  ASSERT_EQ(house.Building->WorkerCount(), 2);
  WorkerFacade& first = w.Facade(house.Building->GetWorkers()[0]);
  WorkerFacade& second = w.Facade(house.Building->GetWorkers()[1]);
  // The collider is the mark of origin: the world gives every template one except that of
  // MainHeroZarozido. The type cannot tell the two apart, since both heroes report MainHero.
  EXPECT_EQ(first.GetCollider(), nullptr) << "from the MainHeroZarozido template";
  EXPECT_NE(second.GetCollider(), nullptr) << "from the MainHero template";
  EXPECT_EQ(first.GetWorkerType(), EWorkerType::MainHero);
  EXPECT_EQ(second.GetWorkerType(), EWorkerType::MainHero);
  // The house's own kind changes too, so the registry finds it under MainHero and not under the
  // kind it was authored with.
  EXPECT_EQ(house.Building->GetProvidedWorkerType(), EWorkerType::MainHero);
  EXPECT_EQ(w.BuildingRegistry().GetBuildingForWorkerType(EWorkerType::MainHero), house.Building);
}

TEST_F(WorkerBuildingTest, AMirroredHouseMirrorsItsIconsOnceButNotItsStandPositions) {
  if (HasFatalFailure()) return;
  HouseShape shape;
  shape.Scale = {-1, 1, 1};
  shape.Icons = {{0.5f, 1, 0}, {-0.2f, 1.2f, 0}};
  shape.Starts = {Start(0.7f, EStart::Inside)};
  auto house = w.MakeHouse(shape);
  WorkerBuilding& building = *house.Building;
  // Already true before Initialize, so it follows from the negative x scale alone.
  EXPECT_TRUE(building.IsReverseIcon());
  building.Initialize();
  const Engine::Vec3 at = house.Root->Position();
  // Only x changes sign: 0.5 becomes -0.5 and -0.2 becomes 0.2. Index 2 is past the two icons and
  // gives the house's own position.
  EXPECT_TRUE(Near(building.GetPositionWorkerIcon(0), at + Engine::Vec3{-0.5f, 1, 0}));
  EXPECT_TRUE(Near(building.GetPositionWorkerIcon(1), at + Engine::Vec3{0.2f, 1.2f, 0}));
  EXPECT_TRUE(Near(building.GetPositionWorkerIcon(2), at));
  ASSERT_EQ(building.GetPositionWorkerIcons().size(), 2u);
  // Asked for after the single lookups, this would read +0.5 if the icons were mirrored a second
  // time. The stand position keeps its authored 0.7.
  EXPECT_TRUE(Near(building.GetPositionWorkerIcons()[0], at + Engine::Vec3{-0.5f, 1, 0}));
  EXPECT_TRUE(Near(building.GetWorkerPosition(0), at + Engine::Vec3{0.7f, -1, 0}));
}

TEST_F(WorkerBuildingTest, AWorkerSlotPastTheStartPositionsStartsInsideAtTheHouseWithAWarning) {
  if (HasFatalFailure()) return;
  HouseShape shape;
  shape.StartState = 2;
  // One entry for two workers: slot 0 starts outside as authored, slot 1 has nothing to go by.
  shape.Starts = {Start(0.4f, EStart::Outside)};
  auto house = w.MakeHouse(shape);
  WorkerBuilding& building = *house.Building;
  building.Initialize();
  ASSERT_EQ(building.WorkerCount(), 2);
  IWorker* beyond = building.GetWorkers()[1];
  // Exactly the house's position, without the -1 on y that an authored start position would add.
  EXPECT_TRUE(Near(beyond->GetSceneObject().Position(), house.Root->Position()));
  EXPECT_TRUE(beyond->IsWorkerInBuilding());
  EXPECT_TRUE(w.Logged(Engine::LogLevel::Warning,
                       "WorkerBuilding: the object Home has no start position for its worker 1; the worker starts inside"));
  // An upgrade beyond them as well.
  building.OnInteractionFinished(1);
  ASSERT_EQ(building.WorkerCount(), 3);
  EXPECT_TRUE(building.GetWorkers()[2]->IsWorkerInBuilding());
  // Workers 1 and 2 are inside; worker 0 had its Outside entry and is not counted.
  EXPECT_EQ(building.WorkerInBuildingCount(), 2);
  EXPECT_TRUE(w.Logged(Engine::LogLevel::Warning,
                       "WorkerBuilding: the object Home has no start position for its worker 2; the worker starts inside"));
}

TEST_F(WorkerBuildingTest, AHouseWithoutItsWorkerSignalsIsNotBuiltAndSaysWhich) {
  if (HasFatalFailure()) return;
  WorkerFacade& placed = w.Placed(EWorkerType::Worker);
  HouseShape shape;
  shape.StartState = 2;
  shape.WorkerSignals = false;
  shape.Starts = {Start(0, EStart::Inside), Start(0.2f, EStart::Inside)};
  auto house = w.MakeHouse(shape);
  // Taken while the object still lives. The house is destroyed further down, and Root is a plain
  // pointer that could not tell.
  Engine::Handle<Engine::GameObject> object(house.Root);
  house.Building->Initialize();
  EXPECT_TRUE(w.Logged(Engine::LogLevel::Error,
                       "WorkerBuilding: the object Home has no worker signals (its scope needs "
                       "WorkerIconControllerInstaller); it is not built"));
  // The refusal comes before any other work: nothing is made, the placed worker is not adopted,
  // and no house is entered for the kind.
  EXPECT_EQ(house.Building->WorkerCount(), 0);
  EXPECT_TRUE(w.Workers->GetAllWorkers().empty());
  EXPECT_EQ(placed.GetWorkerProviderBuilding(), nullptr);
  EXPECT_EQ(w.BuildingRegistry().GetBuildingForWorkerType(EWorkerType::Worker), nullptr);
  // The object goes only with the next frame, so the checks that read the building have to come
  // before this.
  w.Frame();
  EXPECT_FALSE(object.IsAlive());
}

}  // namespace
}  // namespace HouseTest
