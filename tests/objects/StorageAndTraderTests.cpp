/*
 * Runs a storage and a trader on scripted stages and checks how finished interactions use up their
 * counters. ObjectWorld.Make builds the controller together with its Stage objects; a test then
 * sets the counters and calls Initialize before the first interaction. From there the tests drive
 * the controllers directly and read back the count, the state index and, for the trader, its place
 * in the path graph. Costs and yields live in the stages, so a test changes a price by writing to
 * a stage's Balance.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kernel/Interactable/IBalanceSettingsProvider.h"
#include "kernel/Interactable/IWinProvider.h"
#include "kernel/Path/IPathGraph.h"
#include "kernel/Settings/BalanceSettings.h"
#include "objects/Storage/StorageStateController.h"
#include "objects/Trader/TraderHammerHandler.h"
#include "objects/Trader/TraderStateController.h"
#include "rules/BonusManager/Signals/HammerBonusApplied.h"
#include "tests/kernel/ContractDefaults.h"
#include "tests/objects/ObjectWorld.h"

namespace ObjectsTest {
namespace {

using Game::Entities::ResourceStack;
using Game::Entities::Enums::EResourceType;
using Game::Entities::Interactable::StorageStateController;
using Game::Entities::Interactable::TraderStateController;
using Game::Entities::Interactable::Handlers::TraderHammerHandler;

// A stage with a cost and a yield that counts the jumps to its end.
class Stage : public Engine::Component,
              public IState,
              public KernelTest::InteractableDefaults<>,
              public Game::Entities::Interactable::Interfaces::IBalanceSettingsProvider,
              public Game::Entities::Interactable::Interfaces::IWinProvider {
 public:
  Game::Entities::Settings::BalanceSettings Balance;
  int Ended = 0;

  // Component:: is needed here because this override hides the base getter of the same name, which
  // returns a reference rather than a pointer.
  Engine::GameObject* GetGameObject() const override { return &Component::GetGameObject(); }
  Engine::GameObject& GetSceneObject() override { return Component::GetGameObject(); }
  // Hands out the address of the live field, so a Balance edited after Initialize is what the next
  // query sees.
  const Game::Entities::Settings::BalanceSettings* GetBalanceSettings() const override { return &Balance; }
  std::vector<ResourceStack> GetGiveResources() override { return Balance.Give; }
  // Only counts the call, which lets a test tell a stage that was left by a jump from one the jump
  // arrived at.
  void ToEndState() override { ++Ended; }
};

// With 5 loads and a mark of 2 the counts run 4, 3, 2, 1, 0: the step to stage 1 comes when the
// count reaches 2, and the step at 0 has no stage left to go to, so the store is destroyed.
TEST(StorageStateController, StepsAtItsHalfMarkAndWhenEmptyAndHoldsWhatIsLeft) {
  struct Row {
    int Count;
    int HalfEmptyCount;
    std::vector<int> StateAfterEachLoad;  // -1: the store is gone
  };
  const std::vector<Row> rows = {
      {5, 2, {0, 0, 1, 1, -1}},
      // A mark equal to the count moves one down: the first load steps.
      {3, 3, {1, 1, -1}},
      // A count below the mark never shows the half-empty stage.
      {1, 2, {1}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << row.Count << "/" << row.HalfEmptyCount);
    ObjectWorld w;
    auto store = w.Make<Stage, StorageStateController>("Bush", "Road_1", 2, 0, nullptr);
    auto& bush = static_cast<StorageStateController&>(*store.Controller);
    // Both stages give the same 2 Food, so the total checked below depends on the count alone.
    for (Stage* stage : store.States) stage->Balance.Give = {ResourceStack{2, EResourceType::Food}};
    bush.Count = row.Count;
    bush.HalfEmptyCount = row.HalfEmptyCount;
    // The counters are written before Construct and Initialize, so both calls run with this row's
    // numbers.
    bush.Construct(std::vector<IState*>(store.States.begin(), store.States.end()), &w.Graph(), nullptr, nullptr,
                   store.Bus.get(), &w.Tasks(), nullptr);
    bush.Initialize();
    ASSERT_EQ(bush.GetGiveResources().size(), 1u);
    // The yield covers all remaining loads in one stack: 2 Food times 5 loads is 10 for the first
    // row, not the 2 of a single load.
    EXPECT_EQ(bush.GetGiveResources()[0].ResourceCount, 2 * row.Count);
    for (size_t i = 0; i < row.StateAfterEachLoad.size(); ++i) {
      bush.OnInteractionFinished(1);
      // The index starts at 0, so after load i the count has dropped by i + 1; for the first row,
      // load 0 leaves 4.
      EXPECT_EQ(bush.Count, row.Count - static_cast<int>(i) - 1);
      const int expected = row.StateAfterEachLoad[i];
      if (expected < 0)
        EXPECT_FALSE(bush.IsAlive()) << "load " << i;
      else
        EXPECT_EQ(bush.GetCurrentStateIndex(), expected) << "load " << i;
    }
  }
}

// Starting in stage 0 of three, the jump ends stages 0 and 1 once each and stops in stage 2, which
// is reached but not ended itself.
TEST(StorageStateController, ToEndStateEmptiesItAndEndsEveryStageOnTheWay) {
  ObjectWorld w;
  auto store = w.Make<Stage, StorageStateController>("Bush", "Road_1", 3, 0, nullptr);
  auto& bush = static_cast<StorageStateController&>(*store.Controller);
  bush.Initialize();
  bush.ToEndState();
  EXPECT_EQ(bush.Count, 0);
  EXPECT_EQ(bush.GetCurrentStateIndex(), 2);
  EXPECT_EQ(store.States[0]->Ended, 1);
  EXPECT_EQ(store.States[1]->Ended, 1);
  EXPECT_EQ(store.States[2]->Ended, 0);
}

// Keeps the current trader in the fixture so that Attached() can look up its root object after the
// test has changed the trader.
class TraderTest : public testing::Test {
 protected:
  // Replaces the stored trader on every call. The fields are set before Initialize, and the trader
  // joins the graph last, through AttachToPath.
  TraderStateController& MakeTrader(int count, bool stepAfter, int states = 2) {
    _trader = w.Make<Stage, TraderStateController>("Stall", "Road_1", states, 0, nullptr);
    auto& stall = static_cast<TraderStateController&>(*_trader.Controller);
    stall.CountTrading = count;
    stall.SwitchToNextStateAfterFinish = stepAfter;
    stall.Initialize();
    stall.AttachToPath();
    return stall;
  }
  // Asks the graph rather than the trader, so it shows what path finding would meet.
  bool Attached() { return !w.Graph().GetWayPoints(*_trader.Root).empty(); }

  // Members are destroyed in reverse order, so the world outlives the trader built in it.
  ObjectWorld w;
  Built<Stage> _trader;
};

TEST_F(TraderTest, AfterItsLastTradeItLeavesTheGraphOrStepsOn) {
  for (bool stepAfter : {false, true}) {
    SCOPED_TRACE(stepAfter);
    auto& stall = MakeTrader(3, stepAfter);
    // Two of the three trades leave one over, and the trader must still be on the path at that
    // point.
    for (int i = 0; i < 2; ++i) stall.OnInteractionFinished(1);
    EXPECT_TRUE(Attached());
    stall.OnInteractionFinished(1);
    EXPECT_EQ(stall.CountTrading, 0);
    // Stepping on and leaving the graph are alternatives: with stepAfter false the trader stays in
    // state 0 and detaches.
    EXPECT_EQ(stall.GetCurrentStateIndex(), stepAfter ? 1 : 0);
    if (!stepAfter) {
      EXPECT_FALSE(Attached());
    }
    // The second pass builds another "Stall" on the same waypoint, so the first one is destroyed
    // and a step is run before that.
    _trader.Root->GetWorld().Destroy(*_trader.Root);
    w.world.Step(1);
  }
}

TEST_F(TraderTest, ForceDecreaseCountWaitsForItsOrderAndNeverGoesBelowZero) {
  w.Home();
  w.Worker("Worker", "House");
  auto& stall = MakeTrader(2, false);
  ASSERT_TRUE(w.Tasks().TryPushTask(stall, false));
  // The order pushed above is still open, so this call must leave the count at 2.
  stall.ForceDecreaseCount();
  EXPECT_EQ(stall.CountTrading, 2);
  ASSERT_TRUE(w.Tasks().TryCancelTask(stall, false));
  w.world.Step(1);
  stall.ForceDecreaseCount();
  // Two calls have been made by now, yet the count has gone down by one only, from 2 to 1.
  EXPECT_EQ(stall.CountTrading, 1);
  EXPECT_TRUE(Attached());
  stall.ForceDecreaseCount();
  EXPECT_EQ(stall.CountTrading, 0);
  EXPECT_FALSE(Attached());
  // A further call at zero changes nothing; the count does not become -1.
  stall.ForceDecreaseCount();
  EXPECT_EQ(stall.CountTrading, 0);
}

// Two remaining trades, each passing through both stages, cost 2 * (2 + 1) = 6 Food, merged into
// one stack because the type is the same.
TEST_F(TraderTest, RemainingTradesCostTheirStagesCostsEach) {
  auto& stall = MakeTrader(2, false);
  _trader.States[0]->Balance.Cost = {ResourceStack{2, EResourceType::Food}};
  _trader.States[1]->Balance.Cost = {ResourceStack{1, EResourceType::Food}};
  const auto all = stall.GetAllConsumedResources();
  ASSERT_EQ(all.size(), 1u);
  EXPECT_EQ(all[0].ResourceType, EResourceType::Food);
  EXPECT_EQ(all[0].ResourceCount, 6);
}

TEST_F(TraderTest, AHammerOnAnObjectCostingOnlyWhatItSellsTakesOneTrade) {
  auto& stall = MakeTrader(3, false);
  _trader.States[0]->Balance.Give = {ResourceStack{1, EResourceType::Gold}};
  // The handler listens on the world's bus, the same one the hammer lambda fires on, and reacts
  // from Initialize until Dispose.
  TraderHammerHandler handler(stall, w.Bus());
  handler.Initialize();
  auto target = w.Make<Stage>("Rock", "Road_2", 1, 0, nullptr);
  target.Controller->Initialize();
  auto hammer = [&] {
    w.Bus().Fire(Game::Managers::BonusManager::Signals::HammerBonusApplied{target.Controller});
  };
  struct Row {
    std::vector<ResourceStack> Cost;
    // The count carries over from row to row, 3 to 2 to 2 to 2 to 1. The amount does not matter,
    // as 4 Gold still takes one trade, while any Wood in the cost rules the object out.
    int CountAfter;
  };
  const std::vector<Row> rows = {
      {{ResourceStack{4, EResourceType::Gold}}, 2},
      {{ResourceStack{1, EResourceType::Gold}, ResourceStack{1, EResourceType::Wood}}, 2},
      {{ResourceStack{1, EResourceType::Wood}}, 2},
      {{ResourceStack{1, EResourceType::Gold}}, 1},
  };
  for (const Row& row : rows) {
    target.States[0]->Balance.Cost = row.Cost;
    hammer();
    EXPECT_EQ(stall.CountTrading, row.CountAfter);
  }
  handler.Dispose();
  hammer();
  EXPECT_EQ(stall.CountTrading, 1);
}

}  // namespace
}  // namespace ObjectsTest
