/*
 * Runs the building controllers through their stages without a level scene, each controller
 * standing over a row of simple test stages whose flags, clocks and settings a test can change at
 * will. The fixture makes a building, sets its cap and state access, and counts the finish signals
 * heard on that building's own bus; the test then calls Initialize itself, since the cap and
 * access have to be in place by then. A table takes four kinds of building through the same steps,
 * and further tests cover boosters, forecasts, goals and the choice of foundation. The
 * foundation's progress steps are tested by themselves at the end.
 */
#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "kernel/BoosterManager/BoosterType.h"
#include "kernel/Interactable/IPathSettingsProvider.h"
#include "kernel/Settings/BalanceSettings.h"
#include "kernel/Settings/PathSettings.h"
#include "objects/Foundation/Foundation.h"
#include "objects/ProducingBuilding/ProducingBuildingStateController.h"
#include "objects/ResourceBuilding/IBuildingStateAccess.h"
#include "objects/ResourceBuilding/ProducingBuilding.h"
#include "objects/ResourceBuilding/ResourceBuilding.h"
#include "objects/ResourceBuilding/ResourceBuildingWithWorker.h"
#include "platform/core/World.h"
#include "tests/kernel/ContractDefaults.h"
#include "tests/objects/ObjectWorld.h"

namespace ObjectsTest {
namespace {

using Game::Entities::Foundation;
using Game::Entities::ResourceStack;
using Game::Entities::Enums::EResourceType;
using Game::Entities::Interactable::IBuildingStateAccess;
using Game::Entities::Interactable::ProducingBuilding;
using Game::Entities::Interactable::ProducingBuildingStateController;
using Game::Entities::Interactable::ResourceBuilding;
using Game::Entities::Interactable::ResourceBuildingWithWorker;
using Game::Managers::BoosterManager::BoosterType;

// A building stage: it takes orders while its flag says so, may count down a production, and
// says whether it blocks its waypoint.
class Stage : public Engine::Component,
              public IState,
              public KernelTest::InteractableDefaults<>,
              public Game::Entities::Interactable::Interfaces::IBalanceSettingsProvider,
              public Game::Entities::Interactable::Interfaces::IPathSettingsProvider {
 public:
  // Starts true, and a building may rewrite it through the state access during Initialize and when
  // it finishes an order.
  bool Interactable = true;
  // Empty means the stage is no producer. The largest float stands for a frozen production, and
  // any other value is the seconds left.
  std::optional<float> ProducerSecondsLeft;
  Game::Entities::Settings::PathSettings Path;
  Game::Entities::Settings::BalanceSettings Balance;
  // Counts the finishes passed on to this stage, so a test can tell that a booster did not reach
  // it.
  int Finished = 0;

  // The interface wants a pointer where the component's own method of the same name returns a
  // reference, so the call is qualified to reach the component's version.
  Engine::GameObject* GetGameObject() const override { return &Component::GetGameObject(); }
  Engine::GameObject& GetSceneObject() override { return Component::GetGameObject(); }
  bool IsInteractable() const override { return Interactable; }
  void OnInteractionFinished(int) override { ++Finished; }
  const Game::Entities::Settings::BalanceSettings* GetBalanceSettings() const override { return &Balance; }
  const Game::Entities::Settings::PathSettings& GetPathSettings() const override { return Path; }
};

// Gives a building its way to a stage's order flag and production clock. The casts are unchecked,
// so every state handed in must be a Stage.
class StageAccess final : public IBuildingStateAccess {
 public:
  bool SetInteractable(IState& state, bool interactable) const override {
    static_cast<Stage&>(state).Interactable = interactable;
    return true;
  }
  std::optional<float> GetProducerLastTime(const IState& state) const override {
    return static_cast<const Stage&>(state).ProducerSecondsLeft;
  }
};

enum class Kind { Resource, Producing, WithWorker, ProducingController };

struct CapRow {
  ObjectsTest::Kind Building;
  // Index of the highest stage allowed. Zero, or a number beyond the stages, leaves the last stage
  // as the cap: with four stages both 0 and 7 give 3.
  int MaximumState;
  // How many orders are finished in the run. It may exceed the cap, to see that the surplus moves
  // no stage.
  int Finishes;
  int Cap;
  std::vector<bool> Flags;  // the stages' "takes orders" flags after initialisation
  int EndState;
  bool OrderableAtEnd;
  // Signals heard on the building's bus. Kinds that go on taking orders at the cap signal there
  // too, so four finishes with a cap of 2 give four signals.
  int FinishSignals;
};

class ResourceBuildingTest : public testing::Test {
 protected:
  // Makes a building of kind C ready for Initialize but does not call it, so a test can still
  // alter the stages first.
  template <typename C>
  Built<Stage> Make(int states, int maximumState) {
    auto built = w.Make<Stage, C>("Farm", "Road_1", states, 0, nullptr);
    auto& building = static_cast<C&>(*built.Controller);
    building.MaximumState = maximumState;
    // Decided at compile time, so a kind that does not derive from ResourceBuilding compiles
    // without having this setter.
    if constexpr (std::is_base_of_v<ResourceBuilding, C>) building.SetStateAccess(&_access);
    // The counter is shared by all buildings of a test, so each new one starts it from zero.
    // Earlier subscriptions stay in place, and a building made before must not finish orders while
    // a later one is being counted.
    _finishes = 0;
    _subs.push_back(built.Bus->template Subscribe<ObjectSignals::InteractionFinishedSignal>([this] { ++_finishes; }));
    return built;
  }

  ObjectWorld w;
  StageAccess _access;
  int _finishes = 0;
  std::vector<DI::Subscription> _subs;
  // Members are destroyed in reverse order of declaration, so the kept buildings and the
  // subscriptions go before the world they were made in.
  std::vector<Built<Stage>> _kept;
};

TEST_F(ResourceBuildingTest, EachKindCapsItsUpgradesSetsItsStagesAndFinishesOrdersItsOwnWay) {
  // In the first row the cap is 2 of four stages: stages 0 and 1 take orders, 2 and 3 do not, and
  // two finishes end on stage 2, which refuses more. In each row the end stage is the smaller of
  // finishes and cap, as with five finishes and a cap of 3 ending on 3.
  const std::vector<CapRow> rows = {
      // The plain building stops taking orders at its cap.
      {Kind::Resource, 2, 2, 2, {true, true, false, false}, 2, false, 2},
      {Kind::Resource, 0, 0, 3, {true, true, true, false}, 0, true, 0},
      {Kind::Resource, 7, 3, 3, {true, true, true, false}, 3, false, 3},
      // The producing one stays orderable there and no longer steps.
      {Kind::Producing, 2, 4, 2, {true, true, true, true}, 2, true, 4},
      // The one with a worker keeps the authored flags and tells nobody.
      {Kind::WithWorker, 2, 4, 2, {true, true, true, true}, 2, true, 0},
      {Kind::ProducingController, 2, 4, 2, {true, true, true, true}, 2, true, 4},
      {Kind::ProducingController, 0, 5, 3, {true, true, true, true}, 3, true, 5},
  };
  for (const CapRow& row : rows) {
    SCOPED_TRACE(testing::Message() << "kind " << static_cast<int>(row.Building) << " max " << row.MaximumState);
    // The null pointer only carries the building's type into the lambda and is not dereferenced.
    auto run = [&](auto* type) {
      using C = std::remove_pointer_t<decltype(type)>;
      auto o = Make<C>(4, row.MaximumState);
      auto& building = static_cast<C&>(*o.Controller);
      building.Initialize();
      EXPECT_EQ(building.GetMaxState(), row.Cap);
      std::vector<bool> flags;
      // The flags are gathered before any order is finished, so they show what Initialize alone
      // did to the stages.
      for (Stage* stage : o.States) flags.push_back(stage->Interactable);
      EXPECT_EQ(flags, row.Flags);
      for (int i = 0; i < row.Finishes; ++i) building.OnInteractionFinished(1);
      EXPECT_EQ(building.GetCurrentStateIndex(), row.EndState);
      EXPECT_EQ(building.IsLastState(), row.EndState == row.Cap);
      EXPECT_EQ(building.IsInteractable(), row.OrderableAtEnd);
      EXPECT_EQ(_finishes, row.FinishSignals);
      // Only the current stage shows.
      for (int i = 0; i < 4; ++i) EXPECT_EQ(o.States[i]->GetGameObject()->ActiveSelf(), i == row.EndState) << i;
      // The level still asks every building it has seen: each stays whole to the end.
      _kept.push_back(std::move(o));
    };
    switch (row.Building) {
      case Kind::Resource: run(static_cast<ResourceBuilding*>(nullptr)); break;
      case Kind::Producing: run(static_cast<ProducingBuilding*>(nullptr)); break;
      case Kind::WithWorker: run(static_cast<ResourceBuildingWithWorker*>(nullptr)); break;
      case Kind::ProducingController: run(static_cast<ProducingBuildingStateController*>(nullptr)); break;
    }
  }
}

TEST_F(ResourceBuildingTest, OnlyTheUpgradeBoosterReachesItAndOnlyBelowTheCap) {
  auto o = Make<ResourceBuilding>(4, 2);
  auto& building = static_cast<ResourceBuilding&>(*o.Controller);
  building.Initialize();
  // Another kind of booster neither moves the stage nor reaches the stages as a finish.
  building.AppliedBooster(BoosterType::Acceleration, {{1.5f}});
  EXPECT_EQ(building.GetCurrentStateIndex(), 0);
  for (Stage* stage : o.States) EXPECT_EQ(stage->Finished, 0);
  building.AppliedBooster(BoosterType::UpgradeBuildings, {});
  building.AppliedBooster(BoosterType::UpgradeBuildings, {});
  // The first two boosters go from stage 0 to 2, which is the cap. This third one is dropped
  // without a finish signal, so the count stays at two.
  building.AppliedBooster(BoosterType::UpgradeBuildings, {});
  EXPECT_EQ(building.GetCurrentStateIndex(), 2);
  EXPECT_EQ(_finishes, 2);
  EXPECT_FALSE(building.IsAvailableBonus());
}

TEST_F(ResourceBuildingTest, TheForecastSeesTheProducersClockAndGiveOnly) {
  // The largest float is the answer for "no end known", given both for a stage that produces
  // nothing and for a frozen one. The list of resources tells the two apart.
  constexpr float none = std::numeric_limits<float>::max();
  auto o = Make<ResourceBuilding>(2, 0);
  auto& building = static_cast<ResourceBuilding&>(*o.Controller);
  o.States[0]->Balance.Give = {ResourceStack{3, EResourceType::Food}};
  building.Initialize();
  // Not a producer: nothing to forecast.
  EXPECT_EQ(building.GetLastTime(), none);
  // The stage has three food authored from the start, yet none is forecast while it has no
  // production clock.
  EXPECT_TRUE(building.GetGiveResources().empty());
  o.States[0]->ProducerSecondsLeft = 4.5f;
  EXPECT_EQ(building.GetLastTime(), 4.5f);
  ASSERT_EQ(building.GetGiveResources().size(), 1u);
  EXPECT_EQ(building.GetGiveResources()[0].ResourceCount, 3);
  // Frozen: no end in sight, but the yield is still known.
  o.States[0]->ProducerSecondsLeft = none;
  EXPECT_EQ(building.GetLastTime(), none);
  EXPECT_EQ(building.GetGiveResources().size(), 1u);
}

TEST_F(ResourceBuildingTest, TheProducingControllerCountsGoalsForecastsItsPathAndJumpsToItsEnd) {
  auto o = Make<ProducingBuildingStateController>(3, 0);
  auto& building = static_cast<ProducingBuildingStateController&>(*o.Controller);
  // Construct looks for a foundation in the world and fails without one, so it is made first.
  w.world.Game->engine->GetWorld().Create("Foundation").Add<Foundation>();
  ASSERT_TRUE(building.Construct());
  // The path forecast reads the settings of the stage after the current one, so from stage 0 it is
  // stage 1 that matters.
  o.States[1]->Path.Attached = true;
  building.Initialize();
  // An orderable stage that shows does not count; hidden, or not orderable, it does.
  EXPECT_FALSE(building.IsCountGoals());
  o.States[0]->GetGameObject()->SetActive(false);
  // The goal counts unless the current stage both shows and takes orders, so switching off either
  // one is enough.
  EXPECT_TRUE(building.IsCountGoals());
  o.States[0]->GetGameObject()->SetActive(true);
  o.States[0]->Interactable = false;
  EXPECT_TRUE(building.IsCountGoals());
  // The next stage still blocks its waypoint, the one after does not, the last stage always frees.
  EXPECT_FALSE(building.IsPathWillUnblocked());
  o.States[2]->Path.Attached = false;
  // From stage 1 the forecast looks at stage 2, which was just set not to block.
  building.NextState();
  EXPECT_TRUE(building.IsPathWillUnblocked());
  building.SetState(0);
  // Goes from stage 0 straight to 2, the last of three. No stage follows it, and the way counts as
  // freed.
  building.ToEndState();
  EXPECT_EQ(building.GetCurrentStateIndex(), 2);
  EXPECT_TRUE(building.IsPathWillUnblocked());
  EXPECT_TRUE(building.IsAlive());
}

TEST_F(ResourceBuildingTest, TheProducingControllerTakesTheNearestFoundationInThePlaneOrRefusesWithout) {
  auto o = Make<ProducingBuildingStateController>(2, 0);
  auto& building = static_cast<ProducingBuildingStateController&>(*o.Controller);
  auto& world = w.world.Game->engine->GetWorld();
  // With no foundation in the world the call fails and logs the building's name. The failure is
  // not lasting: the same building succeeds below once there is one.
  EXPECT_FALSE(building.Construct());
  EXPECT_TRUE(w.world.Game->Log->Contains(Engine::LogLevel::Error, "Foundation can't be found for building: Farm"));
  const Engine::Vec3 at = o.Root->Position();
  auto& far = world.Create("Far");
  far.SetPosition(at + Engine::Vec3{3, 0, 0});
  far.Add<Foundation>();
  auto& near = world.Create("Near");
  // Far away in depth, 2 in the plane.
  near.SetPosition(at + Engine::Vec3{0, 2, 50});
  auto& nearFoundation = near.Add<Foundation>();
  EXPECT_TRUE(building.Construct());
  EXPECT_EQ(building.GetFoundation(), &nearFoundation);
}

TEST(FoundationTest, ShowsOneStepForTheProgressAndNothingWithoutSteps) {
  ObjectWorld w;
  auto& world = w.world.Game->engine->GetWorld();
  auto& root = world.Create("Foundation");
  auto& foundation = root.Add<Foundation>();
  std::vector<Engine::GameObject*> steps;
  for (int i = 0; i < 5; ++i) steps.push_back(&world.Create("Step" + std::to_string(i), &root));
  // Nothing happens before the steps are collected.
  foundation.SetProgress(0.5f);
  for (auto* step : steps) EXPECT_TRUE(step->ActiveSelf());
  // Collects the children as steps and hides them all. Until then the progress set above has
  // nothing to act on and the children stay visible.
  foundation.Initialize();
  for (auto* step : steps) EXPECT_FALSE(step->ActiveSelf());
  struct Row {
    float Progress;
    int Shown;
  };
  // The results fit progress held between 0 and 1, times the last index 4, rounded down: 0.5 gives
  // 2, 0.99 gives 3.96 and so 3, and 1.7 is held to 1 and gives 4.
  for (const Row& row : {Row{0, 0}, Row{0.5f, 2}, Row{0.99f, 3}, Row{1, 4}, Row{1.7f, 4}, Row{-0.5f, 0}}) {
    foundation.SetProgress(row.Progress);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(steps[i]->ActiveSelf(), i == row.Shown) << row.Progress << " step " << i;
  }
  EXPECT_EQ(foundation.GetBounds().Size, (Engine::Vec3{1, 1, 1}));

  // With no children the list of steps stays empty, and setting progress has to cope without a
  // step to show.
  auto& bare = world.Create("Bare").Add<Foundation>();
  bare.Initialize();
  bare.SetProgress(0.5f);
  EXPECT_TRUE(bare.GetProgressSteps().empty());
}

}  // namespace
}  // namespace ObjectsTest
