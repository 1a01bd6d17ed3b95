/*
 * Checks the timed producer on level 3's farm: its cycle, pause, rate, frost, booster and exit,
 * and the refusal of a zero cycle. The fixture enters the level, finds the farm's state and
 * empties the journal, so each test starts from a fresh world with the entry's 2 food in stock.
 * Tests then change one condition, step time just past an expected yield, and compare the stock
 * with the bar lines.
 */
#include <gtest/gtest.h>

#include <limits>

#include <nlohmann/json.hpp>

#include "kernel/BoosterManager/BoosterType.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/ObjectBuilder.h"
#include "platform/core/SceneData.h"
#include "states/ResourceProviderState/ResourceProviderState.h"
#include "tests/states/ProducersWorld.h"
#include "workers/InteractableManager/Signals/FrozenStateChangedSignal.h"

namespace ProducersTest {
namespace {

using Game::Entities::Interactable::Signals::FrozenStateChangedSignal;
using Game::Entities::Interactable::States::ResourceProviderState;
using Game::Managers::BoosterManager::BoosterType;

constexpr float Largest = std::numeric_limits<float>::max();

// The farm: 2 food every 10 s.
struct ResourceProviderStateInLevel : ::testing::Test {
  // Built with the fixture, before SetUp runs; googletest makes a new fixture for each test, so no
  // time or rate carries over.
  ProducersWorld world;
  ResourceProviderState* farm = nullptr;
  void SetUp() override {
    // If the level failed to load, farm stays null; googletest does not run the test body after a
    // fatal failure.
    if (HasFatalFailure()) return;
    farm = &world.StateOf<ResourceProviderState>("Farm");
    world.Take();
  }
  // The signal names a waypoint, not a producer, so it is up to each listener to recognise its
  // own.
  void Freeze(const std::string& point, bool flag) {
    world.Bus().Fire(FrozenStateChangedSignal{&world.Point(point), flag});
  }
};

TEST_F(ResourceProviderStateInLevel, ItYieldsOnEntryAndThenEveryCycleOfGameplay) {
  EXPECT_EQ(world.Count(EResourceType::Food), 2) << "the yield of the entry, at the level's load";
  EXPECT_NEAR(farm->GetLastTime(), 10, 0.1);
  // 198 frames, just short of the 200 in a cycle. The 4 frames that follow bring the total to 202,
  // one yield, with about 9.9 s left of the new cycle.
  world.Seconds(9.9);
  EXPECT_EQ(world.Count(EResourceType::Food), 2);
  EXPECT_TRUE(world.Take().empty());
  world.Seconds(0.2);
  EXPECT_EQ(world.Count(EResourceType::Food), 4);
  EXPECT_EQ(world.Take(), (Journal{"producing stop Farm", "producing start Farm 10s x1"}));
  EXPECT_NEAR(farm->GetLastTime(), 9.9, 0.11);
  EXPECT_TRUE(farm->IsInteractableOrWorking()) << "a producer always counts as working for the deadlock test";
  EXPECT_TRUE(farm->TrySetSpeedMultiplier(1));
}

TEST_F(ResourceProviderStateInLevel, PausedOrOutsideGameplayTheClockStandsStill) {
  world.world.Game->Pause().SetGamePaused(true);
  // Longer than a whole cycle. Had the paused time counted, the 22.1 s in total would have brought
  // two yields and a stock of 6 instead of 4.
  world.Seconds(12);
  EXPECT_EQ(world.Count(EResourceType::Food), 2);
  world.world.Game->Pause().SetGamePaused(false);
  world.Seconds(10.1);
  EXPECT_EQ(world.Count(EResourceType::Food), 4);
}

TEST_F(ResourceProviderStateInLevel, RateTwoHalvesTheCycleAndTheBarHearsIt) {
  world.Facade("Farm").SetSpeedMultiplier(2);
  EXPECT_EQ(world.Take(), (Journal{"producing speed Farm x2"}));
  // At rate 2 the 10 s cycle takes 5 s. The start line still says 10s, because the length is told
  // unscaled with the rate beside it.
  world.Seconds(5.1);
  EXPECT_EQ(world.Count(EResourceType::Food), 4);
  EXPECT_EQ(world.Take(), (Journal{"producing stop Farm", "producing start Farm 10s x2"}));
}

TEST_F(ResourceProviderStateInLevel, FrostOnItsOwnWaypointStopsItAndAnotherWaypointsDoesNot) {
  Freeze("Bush", true);
  EXPECT_TRUE(world.Take().empty()) << "another object's waypoint";
  EXPECT_NEAR(farm->GetLastTime(), 10, 0.1);

  // A rate other than 1 is set first, so the test shows that frost overrides a requested rate.
  farm->SetSpeedMultiplier(2);
  world.Take();
  Freeze("Farm", true);
  EXPECT_EQ(world.Take(), (Journal{"producing speed Farm x0"}));
  // At rate 0 the next yield never comes, which is reported as the largest float.
  EXPECT_EQ(farm->GetLastTime(), Largest);
  world.Seconds(30);
  EXPECT_EQ(world.Count(EResourceType::Food), 2);
  farm->SetSpeedMultiplier(3);  // asked for while frozen: kept, not in force
  EXPECT_EQ(world.Take(), (Journal{"producing speed Farm x0"}));

  Freeze("Farm", false);
  EXPECT_EQ(world.Take(), (Journal{"producing speed Farm x3"})) << "the requested rate comes back";
  // No time ran before the frost, so the full 10 s remain and take 3.33 s at rate 3. At the
  // earlier rate of 2 they would need 5 s and this check would fail.
  world.Seconds(3.4);
  EXPECT_EQ(world.Count(EResourceType::Food), 4);
}

TEST_F(ResourceProviderStateInLevel, TheAccelerationBoosterSetsTheRateAndItsEndPutsItBack) {
  world.Facade("Farm").AppliedBooster(BoosterType::Acceleration, {2.5f});
  EXPECT_EQ(world.Take(), (Journal{"producing speed Farm x2.5"}));
  // 10 s at rate 2.5 take 4 s, so one yield falls inside this wait.
  world.Seconds(4.1);
  EXPECT_EQ(world.Count(EResourceType::Food), 4);
  // The booster's end arrives as the same call with a rate of 1. The next journal therefore holds
  // the restart from the yield, still at x2.5, followed by the change to x1.
  world.Facade("Farm").AppliedBooster(BoosterType::Acceleration, {1.0f});
  EXPECT_EQ(world.Take(), (Journal{"producing stop Farm", "producing start Farm 10s x2.5", "producing speed Farm x1"}));
  world.Facade("Farm").AppliedBooster(BoosterType::StartPack, {});
  EXPECT_TRUE(world.Take().empty()) << "other boosters leave the rate";
}

TEST_F(ResourceProviderStateInLevel, ItsExitStopsTheBarAndItsFrostSubscription) {
  auto& facade = world.Facade("Farm");
  // From here on the test uses only the bus, the waypoint and the journal, not facade or farm,
  // because their object is leaving. Freeze still finds the farm's waypoint, which is an object of
  // its own.
  facade.NextState();  // its only state: the farm leaves the level
  EXPECT_EQ(world.Take(), (Journal{"producing stop Farm"}));
  world.Frame();
  Freeze("Farm", true);  // nobody left to hear it
  EXPECT_TRUE(world.Take().empty());
}

// A producer authored with a cycle of 0 s (the builder refuses it; a template made at run time
// gets here anyway) would yield every frame: it is refused naming the object and the level goes on.
TEST_F(ResourceProviderStateInLevel, ACycleOfZeroIsRefusedAtLoadNamingTheObjectAndTheLevelGoesOn) {
  // The template is parsed and instantiated at run time, bypassing the level scene. Its settings
  // entry is the one with the zero cycle.
  constexpr const char* Template = R"({"root": {
    "name": "Mill",
    "context": {"installers": ["InteractableInstaller"]},
    "components": [{"type": "StateController"}],
    "children": [{"name": "Producing", "components": [{"type": "ResourceProviderState",
      "fields": {"BalanceSettings": "collectables.tap", "Interactable": false}}]}]
  }})";
  auto& engine = *world.world.Game->engine;
  const auto prefab = Engine::ParsePrefabData(nlohmann::json::parse(Template), "tests/states/mill");
  Engine::GameObject& mill = engine.Builder().Instantiate(prefab, engine.GetWorld().FindByName("Level"));
  mill.SetName("Mill");
  const std::string path = mill.Path();
  // The refusal shows only after frames have run, so the lookup by name waits for two of them.
  world.Frame(2);
  EXPECT_EQ(engine.GetWorld().FindByName("Mill"), nullptr) << "not built";
  bool named = false;
  // One error entry must contain the state, the field and the settings key together; pieces spread
  // over several entries do not count.
  for (const auto& entry : world.world.Game->Log->Entries())
    named = named || (entry.Level == Engine::LogLevel::Error &&
                      entry.Text.find("ResourceProviderState: the object ") != std::string::npos &&
                      entry.Text.find("field \"BalanceSettings\"") != std::string::npos &&
                      entry.Text.find("collectables.tap") != std::string::npos);
  EXPECT_TRUE(named);
  // These 2 are the farm's own entry yield; a mill yielding every frame would already have added
  // to them.
  EXPECT_EQ(world.Count(EResourceType::Food), 2) << "it yielded nothing";
  // With the two frames above this makes 10.2 s, one farm cycle, so the farm alone explains the
  // rise to 4.
  world.Seconds(10.1);
  EXPECT_EQ(world.Count(EResourceType::Food), 4) << "the level goes on";
}

}  // namespace
}  // namespace ProducersTest
